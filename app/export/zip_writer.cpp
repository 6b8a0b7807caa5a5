/*
 * Builds a zip archive in a temporary file: each add() writes an entry's local header and data at
 * once and appends its central record to directory_, and commit() writes that directory and the
 * end records, then renames the file over the destination. write() alone advances offset_, which
 * gives every header and directory offset. Each size, offset and count is checked against
 * zip64From_ on its own.
 */
#include "export/zip_writer.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <algorithm>

#include "store/store_io.h"

namespace kestrova {
namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kZip64EndRecord = 0x06064b50;
constexpr std::uint32_t kZip64Locator = 0x07064b50;
constexpr std::uint32_t kEndRecord = 0x06054b50;
constexpr std::uint16_t kZip64Extra = 0x0001;
constexpr std::uint16_t kDeflate = 8;
// Set only for names with a byte of 0x80 or above, telling readers the name is UTF-8.
constexpr std::uint16_t kUtf8Name = 1 << 11;
constexpr std::uint16_t kVersionDeflate = 20;
constexpr std::uint16_t kVersionZip64 = 45;
constexpr std::uint16_t kMadeOnUnix = 3 << 8;
constexpr std::uint32_t kRegularFile0644 = 0100644;
// Counts sit in 16-bit fields, so they go wide at 0xffff whatever zip64From_ is.
constexpr std::uint64_t kClassicCountLimit = 0xffff;
constexpr int kDefaultLevel = 6;

// Little-endian: each appends the low 2, 4 or 8 bytes of value, lowest first, and drops any higher
// bits.
void put16(QByteArray& out, std::uint64_t value) {
    for (int i = 0; i < 2; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}
void put32(QByteArray& out, std::uint64_t value) {
    for (int i = 0; i < 4; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}
void put64(QByteArray& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A value of a classic record, or the mark that sends the reader to the Zip64 record.
std::uint64_t classic(std::uint64_t value, bool wide) {
    return wide ? ZipWriter::kClassicLimit : value;
}

struct DosTime {
    std::uint16_t time = 0;
    std::uint16_t date = 0;
};

// Local time in the two-second steps of the zip records, which span 1980 to 2107.
DosTime dosTime(std::time_t when) {
    const QDateTime local = QDateTime::fromSecsSinceEpoch(when, Qt::LocalTime);
    const QDate d = local.date();
    const QTime t = local.time();
    // Out-of-range years clamp: earlier times become midnight on the first day of 1980, later ones
    // the last moment the fields can hold.
    if (d.year() < 1980) return {0, (1 << 5) | 1};
    if (d.year() > 2107) return {(23 << 11) | (59 << 5) | 29, (127 << 9) | (12 << 5) | 31};
    // Seconds are halved into bits 0-4, minutes go in bits 5-10 and hours in 11-15, so 14:30:45
    // packs as (14<<11)|(30<<5)|22 = 29654 and reads back as 14:30:44.
    return {static_cast<std::uint16_t>((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2)),
            static_cast<std::uint16_t>(((d.year() - 1980) << 9) | (d.month() << 5) | d.day())};
}

bool isAscii(const QByteArray& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

ZipWriter::ZipWriter(const QString& path, std::uint64_t zip64From)
    : path_(path), zip64From_(zip64From) {
    // A name beside the destination that no other file has.
    for (int attempt = 0;; ++attempt) {
        file_.setFileName(path + ".tmp-" +
                          QString::number(QRandomGenerator::global()->generate(), 36));
        // NewOnly fails on an existing name, so a clash draws a new random name; any other
        // failure, or a 21st clash, throws.
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) break;
        if (attempt == 20 || !file_.exists())
            throw ZipWriteError(
                ("Could not create " + path + ": " + file_.errorString()).toStdString());
    }
}

ZipWriter::~ZipWriter() {
    // Without a commit the temporary file is deleted and the destination is left as it was.
    if (committed_) return;
    file_.close();
    file_.remove();
}

void ZipWriter::add(const QString& name, const Deflated& data, std::time_t modified) {
    if (names_.contains(name))
        throw ZipWriteError(("Could not add " + name + ": the zip holds it already").toStdString());
    const QByteArray utf8 = name.toUtf8();
    if (utf8.size() > 0xffff)
        throw ZipWriteError(("Could not add " + name + ": the name is too long").toStdString());
    names_.insert(name);

    const std::uint64_t size = data.size;
    const std::uint64_t packed = data.streamSize();
    const bool wideSize = size >= zip64From_;
    const bool widePacked = packed >= zip64From_;
    // Read before write(local), so it is the offset where this entry's local header starts.
    const bool wideOffset = offset_ >= zip64From_;
    const DosTime when = dosTime(modified);
    const std::uint16_t flags = isAscii(utf8) ? 0 : kUtf8Name;

    // The local header holds both sizes in its Zip64 field when either is too large.
    const bool localWide = wideSize || widePacked;
    QByteArray local;
    put32(local, kLocalHeader);
    put16(local, localWide ? kVersionZip64 : kVersionDeflate);
    put16(local, flags);
    put16(local, kDeflate);
    put16(local, when.time);
    put16(local, when.date);
    put32(local, data.crc32);
    // When localWide, both size fields hold 0xffffffff and the 20-byte extra carries the real
    // values: 4 bytes of id and length, then the uncompressed and compressed sizes.
    put32(local, classic(packed, localWide));
    put32(local, classic(size, localWide));
    put16(local, static_cast<std::uint64_t>(utf8.size()));
    put16(local, localWide ? 20 : 0);
    local += utf8;
    if (localWide) {
        put16(local, kZip64Extra);
        put16(local, 16);
        put64(local, size);
        put64(local, packed);
    }

    // The directory's Zip64 field holds only the values its header could not.
    QByteArray wide;
    // Only values whose header field holds the mark go in, in the order uncompressed, compressed,
    // offset; with only the offset wide the extra is 4 + 8 = 12 bytes.
    if (wideSize) put64(wide, size);
    if (widePacked) put64(wide, packed);
    if (wideOffset) put64(wide, offset_);
    const std::uint16_t needed = wide.isEmpty() ? kVersionDeflate : kVersionZip64;
    QByteArray& entry = directory_;
    put32(entry, kCentralHeader);
    put16(entry, kMadeOnUnix | needed);
    put16(entry, needed);
    put16(entry, flags);
    put16(entry, kDeflate);
    put16(entry, when.time);
    put16(entry, when.date);
    put32(entry, data.crc32);
    put32(entry, classic(packed, widePacked));
    put32(entry, classic(size, wideSize));
    put16(entry, static_cast<std::uint64_t>(utf8.size()));
    put16(entry, wide.isEmpty() ? 0 : 4 + static_cast<std::uint64_t>(wide.size()));
    put16(entry, 0);  // comment
    put16(entry, 0);  // disk
    put16(entry, 0);  // internal attributes
    // Unix readers take the mode from the high 16 bits of the external attributes.
    put32(entry, std::uint64_t{kRegularFile0644} << 16);
    put32(entry, classic(offset_, wideOffset));
    entry += utf8;
    if (!wide.isEmpty()) {
        put16(entry, kZip64Extra);
        put16(entry, static_cast<std::uint64_t>(wide.size()));
        entry += wide;
    }

    write(local);
    if (data.stored)
        writeStoredBlocks(data.data);
    else
        write(data.data);
    ++count_;
}

void ZipWriter::writeStoredBlocks(const QByteArray& data) {
    qsizetype at = 0;
    // Empty data still gets one block of length 0; only the last block is marked final.
    do {
        const qsizetype length = std::min(kStoredBlockBytes, data.size() - at);
        write(storedBlockHeader(length, at + length == data.size()));
        write(QByteArrayView(data).sliced(at, length));
        at += length;
    } while (at < data.size());
}

void ZipWriter::addBytes(const QString& name, const QByteArray& bytes,
                         const EntryOptions& options) {
    add(name, deflateAt(bytes, options.level == 0 ? kDefaultLevel : options.level),
        options.modified);
}

void ZipWriter::commit() {
    const std::uint64_t directoryOffset = offset_;
    const auto directorySize = static_cast<std::uint64_t>(directory_.size());
    write(directory_);
    directory_.clear();

    // With the default limit, counts go wide at 65535 entries and the directory's size or offset
    // at 0xffffffff bytes; any one of them makes the end Zip64.
    const bool wide = count_ >= std::min(zip64From_, kClassicCountLimit) ||
                      directorySize >= zip64From_ || directoryOffset >= zip64From_;
    QByteArray end;
    if (wide) {
        // offset_ now points past the directory, at this record, which the locator names.
        const std::uint64_t recordOffset = offset_;
        put32(end, kZip64EndRecord);
        // 44 = 2 + 2 + 4 + 4 + 8 + 8 + 8 + 8, the fields that follow this one.
        put64(end, 44);  // the size of the rest of the record
        put16(end, kMadeOnUnix | kVersionZip64);
        put16(end, kVersionZip64);
        put32(end, 0);  // this disk
        put32(end, 0);  // the disk of the directory
        put64(end, count_);
        put64(end, count_);
        put64(end, directorySize);
        put64(end, directoryOffset);
        put32(end, kZip64Locator);
        put32(end, 0);  // the disk of the Zip64 end record
        put64(end, recordOffset);
        put32(end, 1);  // disks
    }
    // Always written; when wide, its counts, size and offset hold marks that send readers to the
    // Zip64 record.
    put32(end, kEndRecord);
    put16(end, 0);
    put16(end, 0);
    put16(end, wide ? kClassicCountLimit : count_);
    put16(end, wide ? kClassicCountLimit : count_);
    put32(end, classic(directorySize, wide));
    put32(end, classic(directoryOffset, wide));
    put16(end, 0);  // comment
    write(end);

    file_.close();
    // close() flushes, so a write error that shows only then stops the rename.
    if (file_.error() != QFileDevice::NoError) fail("Could not write " + path_);
    try {
        // committed_ stays false on any throw here, so the destructor removes the temporary file.
        systemFileLayer()->rename(file_.fileName(), path_);
    } catch (const StoreError& e) {
        throw ZipWriteError(e.what());
    }
    committed_ = true;
}

void ZipWriter::write(QByteArrayView bytes) {
    // offset_ grows only after the whole buffer is written.
    if (file_.write(bytes.data(), bytes.size()) != bytes.size()) fail("Could not write " + path_);
    offset_ += static_cast<std::uint64_t>(bytes.size());
}

void ZipWriter::fail(const QString& what) {
    throw ZipWriteError((what + ": " + file_.errorString()).toStdString());
}

}  // namespace kestrova
