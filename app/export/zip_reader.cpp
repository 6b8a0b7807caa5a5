#include "export/zip_reader.h"

#include <zip.h>

#include <QCoreApplication>
#include <QFile>
#include <QThreadPool>
#include <algorithm>
#include <memory>

namespace kestrova {
namespace {

constexpr qint64 kEndRecordSize = 22;
constexpr qint64 kMaxCommentSize = 0xffff;
constexpr qint64 kZip64LocatorSize = 20;
constexpr qint64 kZip64EndRecordSize = 56;

std::uint64_t littleEndian(const char* bytes, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// The entry count of the Zip64 end record that the locator just before an end record at
// `at` points to, or none.
std::optional<std::uint64_t> zip64Count(QFile& file, const QByteArray& tail, qint64 tailStart,
                                        qint64 at) {
    const qint64 locator = at - kZip64LocatorSize;
    if (locator < tailStart || file.size() < kZip64EndRecordSize) return std::nullopt;
    const char* l = tail.constData() + (locator - tailStart);
    if (littleEndian(l, 4) != 0x07064b50) return std::nullopt;
    const std::uint64_t offset = littleEndian(l + 8, 8);
    if (offset > static_cast<std::uint64_t>(file.size() - kZip64EndRecordSize)) return std::nullopt;
    if (!file.seek(static_cast<qint64>(offset))) return std::nullopt;
    const QByteArray record = file.read(kZip64EndRecordSize);
    if (record.size() != kZip64EndRecordSize || littleEndian(record.constData(), 4) != 0x06064b50)
        return std::nullopt;
    return std::max(littleEndian(record.constData() + 24, 8),
                    littleEndian(record.constData() + 32, 8));
}

}  // namespace

QByteArray zipFileName(const QString& path) {
#ifdef Q_OS_WIN
    return path.toUtf8();  // libzip takes UTF-8 names on Windows
#else
    return QFile::encodeName(path);
#endif
}

void useZipLibrary() {
    static const bool registered = [] {
        qAddPostRoutine([] { QThreadPool::globalInstance()->waitForDone(); });
        return true;
    }();
    (void)registered;
}

std::optional<std::uint64_t> announcedEntryCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const qint64 size = file.size();
    if (size < kEndRecordSize) return std::nullopt;
    // The end record lies within the last 22 bytes plus the longest comment. A reader may
    // take any signature found there, so the largest count announced by any of them counts.
    const qint64 tailStart =
        std::max<qint64>(0, size - kEndRecordSize - kMaxCommentSize - kZip64LocatorSize);
    if (!file.seek(tailStart)) return std::nullopt;
    const QByteArray tail = file.read(size - tailStart);
    std::optional<std::uint64_t> most;
    for (qint64 i = tail.size() - kEndRecordSize; i >= 0; --i) {
        const char* r = tail.constData() + i;
        if (littleEndian(r, 4) != 0x06054b50) continue;
        std::uint64_t count = std::max(littleEndian(r + 8, 2), littleEndian(r + 10, 2));
        if (const auto wide = zip64Count(file, tail, tailStart, tailStart + i))
            count = std::max(count, *wide);
        most = std::max(most.value_or(0), count);
    }
    return most;
}

ZipReader::ZipReader(const QString& path, std::uint64_t maxEntries) {
    if (const auto announced = announcedEntryCount(path); announced && *announced > maxEntries)
        throw ZipLimitError("too many entries");
    useZipLibrary();
    int code = 0;
    archive_ = zip_open(zipFileName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive_) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipReadError(reason);
    }
    const zip_int64_t n = zip_get_num_entries(archive_, 0);
    count_ = n < 0 ? 0 : static_cast<std::uint64_t>(n);
    if (count_ > maxEntries) {
        zip_discard(archive_);
        archive_ = nullptr;
        throw ZipLimitError("too many entries");
    }
}

ZipReader::~ZipReader() {
    if (archive_) zip_discard(archive_);
}

QByteArray ZipReader::name(std::uint64_t index) const {
    const char* text = zip_get_name(archive_, index, ZIP_FL_ENC_GUESS);
    return text ? QByteArray(text) : QByteArray();
}

QByteArray ZipReader::read(std::uint64_t index, std::uint64_t maxBytes, QByteArray into) const {
    zip_stat_t st;
    if (zip_stat_index(archive_, index, 0, &st) < 0) throw ZipReadError(zip_strerror(archive_));
    const bool sized = (st.valid & ZIP_STAT_SIZE) != 0;
    if (sized && st.size > maxBytes) throw ZipLimitError("entry too large");

    zip_file_t* file = zip_fopen_index(archive_, index, 0);
    if (!file) throw ZipReadError(zip_strerror(archive_));
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closer(file, zip_fclose);

    constexpr zip_uint64_t kPiece = 256 * 1024;
    QByteArray bytes = std::move(into);
    bytes.truncate(0);  // keeps its memory
    // The size the header gives, and the byte past it that tells whether there is more.
    if (sized) bytes.reserve(static_cast<qsizetype>(st.size) + 1);
    std::uint64_t total = 0;
    for (;;) {
        // Ask for one byte past the limit so that an entry over it is noticed; at the size in
        // the header, for one byte only, which is there only when the header understates it.
        const zip_uint64_t piece = sized && total == st.size ? 1 : kPiece;
        const zip_uint64_t want = std::min<std::uint64_t>(piece, maxBytes - total + 1);
        const qsizetype at = bytes.size();
        bytes.resize(at + static_cast<qsizetype>(want));
        const zip_int64_t got = zip_fread(file, bytes.data() + at, want);
        if (got < 0) throw ZipReadError(zip_file_strerror(file));
        bytes.resize(at + static_cast<qsizetype>(got));
        total += static_cast<std::uint64_t>(got);
        if (total > maxBytes) throw ZipLimitError("entry too large");
        if (got == 0) break;
    }
    if (sized && total != st.size) throw ZipReadError("the entry's size does not match its header");
    return bytes;
}

}  // namespace kestrova
