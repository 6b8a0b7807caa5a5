#pragma once

#include <QByteArray>
#include <cstdint>

namespace kestrova {

// An entry's data for the Deflate method, with what a zip records of the original.
struct Deflated {
    // The Deflate stream; or, when `stored`, the original data itself, which goes out in the
    // stream's stored blocks as it is written (no copy is made of it beforehand).
    QByteArray data;
    bool stored = false;
    std::uint32_t crc32 = 0;
    std::uint64_t size = 0;  // of the original data

    // The length of the Deflate stream.
    std::uint64_t streamSize() const;
};

// The most a stored block holds.
inline constexpr qsizetype kStoredBlockBytes = 0xffff;

// The header of a stored block of `length` bytes (at most kStoredBlockBytes), the stream's
// last block or not.
QByteArray storedBlockHeader(qsizetype length, bool last);

// Compressed at a level from 1 to 12; 6 is zlib's default.
Deflated deflateAt(const QByteArray& data, int level);

// A photo file's data. Photos are mostly compressed already (JPEG), and compressing them
// again costs far more time than it saves space: a sample from the middle of the data
// decides. When it does not shrink by at least a thirty-second, the photo goes into stored
// blocks (still the Deflate method); otherwise it is compressed at the fastest level.
Deflated deflatePhoto(QByteArray data);

}  // namespace kestrova
