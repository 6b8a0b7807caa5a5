#pragma once

#include <QByteArray>
#include <QString>
#include <ctime>
#include <stdexcept>

struct zip;
struct zip_source;

namespace kestrova {

// A failure to write a zip, with libzip's or the system's reason.
class ZipWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A new zip archive written to a file. Entries are compressed and written when commit()
// runs: libzip writes a temporary file beside the destination and renames it over the
// destination at the end, so a failure leaves the destination as it was. An archive that is
// not committed is discarded.
class ZipWriter {
  public:
    struct EntryOptions {
        std::time_t modified = 0;
        // Deflate level, 1 (fastest) to 9; 0 for zlib's default.
        int level = 0;
    };

    explicit ZipWriter(const QString& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds a regular file entry (mode 0644) holding these bytes, which must stay alive and
    // unchanged until commit(). A name already in the archive is replaced in its place.
    void addBytes(const QString& name, const QByteArray& bytes, const EntryOptions& options);
    // The same for the content of a file, which is opened and read, a piece at a time, only
    // while commit() compresses this entry.
    void addFile(const QString& name, const QString& filePath, const EntryOptions& options);
    void commit();

  private:
    void addSource(const QString& name, ::zip_source* source, const EntryOptions& options);
    [[noreturn]] void fail(const QString& what);

    ::zip* archive_ = nullptr;
    QString path_;
};

// A path in the form libzip's file functions take on this system.
QByteArray zipFileName(const QString& path);

// Called before libzip opens an archive. libzip draws on a crypto library that keeps state per
// thread and frees it at exit; a worker thread still alive then frees it a second time when it
// ends. From the first use on, the application's end (the destruction of the Qt application
// object) waits for the background work and ends the worker threads first.
void useZipLibrary();

}  // namespace kestrova
