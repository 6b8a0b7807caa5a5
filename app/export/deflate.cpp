/*
 * Wraps libdeflate to make raw Deflate streams with the CRC-32 and original size a zip entry
 * records. deflateAt compresses a whole buffer. deflatePhoto first compresses a sample from the
 * middle at the fastest level and, when that barely shrinks, returns the data untouched and marked
 * stored. A writer then frames stored data with storedBlockHeader, and streamSize gives the
 * stream's length either way.
 */
#include "export/deflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <memory>
#include <new>

namespace kestrova {
namespace {

// libdeflate's lowest compression level.
constexpr int kFastest = 1;
constexpr qsizetype kSampleBytes = 64 * 1024;
constexpr std::uint64_t kStoredHeaderBytes = 5;

struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

QByteArray compress(int level, const char* data, std::size_t size) {
    const std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(
        libdeflate_alloc_compressor(level));
    // A null compressor is reported as bad_alloc; the unique_ptr frees it on every path out.
    if (!compressor) throw std::bad_alloc();
    const std::size_t bound = libdeflate_deflate_compress_bound(compressor.get(), size);
    QByteArray out(static_cast<qsizetype>(bound), Qt::Uninitialized);
    // The bound always holds the whole stream.
    const std::size_t written =
        libdeflate_deflate_compress(compressor.get(), data, size, out.data(), bound);
    // written is the stream's length, so the unused tail of the bound is dropped.
    out.truncate(static_cast<qsizetype>(written));
    return out;
}

std::uint32_t crcOf(const QByteArray& data) {
    return libdeflate_crc32(0, data.constData(), static_cast<std::size_t>(data.size()));
}

bool sampleShrinks(const QByteArray& data) {
    // Starting at (size − length) / 2 centres the sample: a 200 000-byte photo samples bytes 67
    // 232 to 132 767.
    const qsizetype length = std::min(kSampleBytes, data.size());
    const char* sample = data.constData() + (data.size() - length) / 2;
    const QByteArray packed = compress(kFastest, sample, static_cast<std::size_t>(length));
    // For a full 65 536-byte sample, shrinking means at most 63 488 bytes packed.
    return packed.size() <= length - length / 32;
}

}  // namespace

std::uint64_t Deflated::streamSize() const {
    // Stored data takes one 5-byte header per block of up to 65 535 bytes, with at least one block
    // even when empty: 100 000 bytes need two blocks, so 100 010 bytes.
    if (!stored) return static_cast<std::uint64_t>(data.size());
    const std::uint64_t blocks =
        std::max<std::uint64_t>(1, (size + kStoredBlockBytes - 1) / kStoredBlockBytes);
    return size + blocks * kStoredHeaderBytes;
}

QByteArray storedBlockHeader(qsizetype length, bool last) {
    // Cut to 16 bits; callers keep length within kStoredBlockBytes.
    const auto n = static_cast<std::uint16_t>(length);
    const auto complement = static_cast<std::uint16_t>(~n);
    // The final-block bit and block type 0, padded to the byte; the length and its complement.
    const char header[] = {static_cast<char>(last ? 1 : 0), static_cast<char>(n & 0xff),
                           static_cast<char>(n >> 8), static_cast<char>(complement & 0xff),
                           static_cast<char>(complement >> 8)};
    return QByteArray(header, sizeof header);
}

Deflated deflateAt(const QByteArray& data, int level) {
    return {compress(level, data.constData(), static_cast<std::size_t>(data.size())), false,
            crcOf(data), static_cast<std::uint64_t>(data.size())};
}

Deflated deflatePhoto(QByteArray data) {
    if (sampleShrinks(data)) return deflateAt(data, kFastest);
    // CRC and size are taken before the data is moved into the result.
    const std::uint32_t crc = crcOf(data);
    const auto size = static_cast<std::uint64_t>(data.size());
    return {std::move(data), true, crc, size};
}

}  // namespace kestrova
