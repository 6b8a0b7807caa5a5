#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kestrova {

// A file-system failure, with the path and the system's reason in its message.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What tells one content of a file from another without reading it: its size, when it was
// last modified (nanoseconds since the epoch) and which file it is (the inode where the system
// has one; 0 otherwise). A file replaced through a rename keeps the stamp it was written with.
struct FileStamp {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 fileId = 0;

    bool operator==(const FileStamp&) const = default;
};

// The file operations the store is built on. Every failure raises StoreError. Tests put a
// layer in between that makes chosen calls fail.
class FileLayer {
  public:
    virtual ~FileLayer() = default;

    // Creates the folder and any missing parents.
    virtual void makeDirs(const QString& path) = 0;
    // The whole file; none when it does not exist.
    virtual std::optional<QByteArray> readFile(const QString& path) = 0;
    // Creates or truncates the file, writes every byte and flushes it to the disk.
    virtual void writeFileDurably(const QString& path, const QByteArray& bytes) = 0;
    // Replaces whatever is at `to`.
    virtual void rename(const QString& from, const QString& to) = 0;
    // Flushes a folder's entries (a rename in it) to the disk.
    virtual void syncDir(const QString& path) = 0;
    // Deletes the file; false when there was none.
    virtual bool removeFile(const QString& path) = 0;
    // Names of the entries of a folder, in the order the system lists them.
    virtual QStringList listDir(const QString& path) = 0;
    // Whether the path is a regular file.
    virtual bool isFile(const QString& path) = 0;
    // The stamp of a regular file, or none when there is no such file. The default reads it
    // from the machine's file system.
    virtual std::optional<FileStamp> stat(const QString& path);
};

// The layer over the machine's own file system.
std::shared_ptr<FileLayer> systemFileLayer();

}  // namespace kestrova
