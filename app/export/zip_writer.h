#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSet>
#include <QString>
#include <cstdint>
#include <ctime>
#include <stdexcept>

#include "export/deflate.h"

namespace kestrova {

// A failure to write a zip, with the system's reason.
class ZipWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A new zip archive, written entry after entry into a temporary file beside the destination
// and renamed over it by commit(), so a failure leaves the destination as it was. An archive
// that is not committed is discarded. Every entry is a regular file (Unix mode 0644) of the
// Deflate method, its name in UTF-8; sizes, offsets and counts that do not fit the classic
// records go into Zip64 records.
class ZipWriter {
  public:
    struct EntryOptions {
        std::time_t modified = 0;
        // Deflate level, 1 (fastest) to 12; 0 for zlib's default (6).
        int level = 0;
    };
    // The largest value the classic records hold; from it on, Zip64 records take over.
    static constexpr std::uint64_t kClassicLimit = 0xffffffff;

    // zip64From: the value from which sizes, offsets and counts go into Zip64 records; tests
    // lower it to see those records without writing gigabytes.
    explicit ZipWriter(const QString& path, std::uint64_t zip64From = kClassicLimit);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds an entry of data deflated already. A name may be added once.
    void add(const QString& name, const Deflated& data, std::time_t modified);
    // Deflates the bytes and adds them.
    void addBytes(const QString& name, const QByteArray& bytes, const EntryOptions& options);
    // Writes the directory and puts the archive in place of the destination.
    void commit();

  private:
    void write(QByteArrayView bytes);
    void writeStoredBlocks(const QByteArray& data);
    [[noreturn]] void fail(const QString& what);

    QString path_;
    QFile file_;
    std::uint64_t zip64From_;
    std::uint64_t offset_ = 0;
    std::uint64_t count_ = 0;
    QByteArray directory_;
    QSet<QString> names_;
    bool committed_ = false;
};

}  // namespace kestrova
