#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

struct zip;

namespace kestrova {

// The file cannot be read as a zip archive, or an entry's data is damaged.
class ZipReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An entry or archive over a limit the reader was given.
class ZipLimitError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A zip archive read from its file, one entry at a time. Not for use by two threads at once.
class ZipReader {
  public:
    // Opens the archive; ZipLimitError when its directory announces more than maxEntries
    // entries (checked before the directory is read into memory), ZipReadError when the file
    // is not a readable zip.
    ZipReader(const QString& path, std::uint64_t maxEntries);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    std::uint64_t count() const { return count_; }
    // The entry's name, in UTF-8 (names not marked as UTF-8 are read as such when they are
    // valid UTF-8, and as code page 437 otherwise).
    QByteArray name(std::uint64_t index) const;
    // The whole content of an entry. ZipLimitError when it is larger than maxBytes, judged
    // by its header and by the bytes really inflated; ZipReadError when it is damaged. Read
    // into the memory of `into` when it holds enough and is not shared.
    QByteArray read(std::uint64_t index, std::uint64_t maxBytes, QByteArray into = {}) const;

  private:
    ::zip* archive_ = nullptr;
    std::uint64_t count_ = 0;
};

// A path in the form libzip's file functions take on this system.
QByteArray zipFileName(const QString& path);

// Called before libzip opens an archive. libzip draws on a crypto library that keeps state per
// thread and frees it at exit; a worker thread still alive then frees it a second time when it
// ends. From the first use on, the application's end (the destruction of the Qt application
// object) waits for the background work and ends the worker threads first.
void useZipLibrary();

// The number of entries the end of the file announces, or none when it holds no end
// record of a zip directory.
std::optional<std::uint64_t> announcedEntryCount(const QString& path);

}  // namespace kestrova
