// The photo's choice between stored blocks and compression, at its edge: a sample that packs
// to at most its length less a thirty-second is compressed; one byte more and the photo is
// stored. Each side of the edge comes back whole, from bytes and from files.
#include <gtest/gtest.h>

#include <libdeflate.h>

#include <QRandomGenerator>
#include <map>
#include <stop_token>
#include <vector>

#include "export/deflate.h"
#include "export/photo_deflater.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::TempDir;
using testing::writeAll;

constexpr qsizetype kSample = 64 * 1024;
constexpr qsizetype kLimit = kSample - kSample / 32;  // the most a sample may pack to

QByteArray noise(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char& c : bytes) c = static_cast<char>(random.bounded(256));
    return bytes;
}

// Noise whose first `flat` bytes are one repeated byte: the more, the smaller it packs.
QByteArray partlyFlat(qsizetype flat) {
    QByteArray bytes = noise(kSample, 11);
    for (qsizetype i = 0; i < flat; ++i) bytes[i] = 'a';
    return bytes;
}

qsizetype packedSize(const QByteArray& sample) {
    return static_cast<qsizetype>(deflateAt(sample, 1).data.size());
}

// Samples of one sample's length that pack to sizes around the limit, by packed size.
std::map<qsizetype, QByteArray> samplesAroundTheLimit() {
    qsizetype low = 0;
    qsizetype high = kSample;  // packs far below the limit
    while (high - low > 1) {
        const qsizetype mid = (low + high) / 2;
        (packedSize(partlyFlat(mid)) > kLimit ? low : high) = mid;
    }
    std::map<qsizetype, QByteArray> found;
    for (qsizetype flat = std::max<qsizetype>(0, low - 64); flat <= low + 64; ++flat) {
        QByteArray sample = partlyFlat(flat);
        found.emplace(packedSize(sample), std::move(sample));
    }
    return found;
}

QByteArray inflated(const Deflated& photo) {
    if (photo.stored) return photo.data;
    QByteArray out(static_cast<qsizetype>(photo.size), Qt::Uninitialized);
    std::size_t actual = 0;
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    const auto result = libdeflate_deflate_decompress(
        d, photo.data.constData(), static_cast<std::size_t>(photo.data.size()), out.data(),
        static_cast<std::size_t>(out.size()), &actual);
    libdeflate_free_decompressor(d);
    if (result != LIBDEFLATE_SUCCESS) return "inflate failed";
    out.truncate(static_cast<qsizetype>(actual));
    return out;
}

void expectWhole(const Deflated& photo, const QByteArray& original) {
    EXPECT_EQ(photo.size, static_cast<std::uint64_t>(original.size()));
    EXPECT_EQ(photo.crc32,
              libdeflate_crc32(0, original.constData(), static_cast<std::size_t>(original.size())));
    EXPECT_EQ(inflated(photo), original);
}

struct EdgeCase {
    const char* name;
    QByteArray photo;
    bool stored;
};

std::vector<EdgeCase> edgeCases() {
    const std::map<qsizetype, QByteArray> around = samplesAroundTheLimit();
    // The sizes just below, at and just above the limit; where packing skips one, the nearest.
    const auto atOrBelow = around.upper_bound(kLimit);
    const auto above = around.upper_bound(kLimit);
    std::vector<EdgeCase> cases;
    if (atOrBelow != around.begin()) {
        const auto at = std::prev(atOrBelow);
        cases.push_back({at->first == kLimit ? "packs to the limit" : "packs just below the limit",
                         at->second, false});
        if (at != around.begin())
            cases.push_back({"packs below the limit", std::prev(at)->second, false});
    }
    if (above != around.end()) cases.push_back({"packs just above the limit", above->second, true});
    // A photo larger than the sample is judged by the middle of it alone.
    const QByteArray edges = noise(kSample, 5);
    const QByteArray flat(kSample, 'a');
    cases.push_back({"flat middle between noise", edges + flat + edges, false});
    cases.push_back({"noise middle between flat ends", flat + noise(kSample, 6) + flat, true});
    cases.push_back({"small noise", noise(1000, 7), true});
    cases.push_back({"empty", QByteArray(), true});
    return cases;
}

// Every packed size met in a stretch of samples on both sides of the limit.
TEST(PhotoDeflateEdge, OnlyASampleThatPacksPastTheLimitIsStored) {
    const std::map<qsizetype, QByteArray> around = samplesAroundTheLimit();
    ASSERT_LE(around.begin()->first, kLimit - 1);
    ASSERT_GT(around.rbegin()->first, kLimit + 1);
    // Just below, at and just above the limit.
    for (const qsizetype edge : {kLimit - 1, kLimit, kLimit + 1})
        EXPECT_EQ(around.count(edge), 1u) << "no sample packs to " << edge;
    for (const auto& [packed, sample] : around)
        EXPECT_EQ(deflatePhoto(sample).stored, packed > kLimit) << packed;
}

TEST(PhotoDeflateEdge, EachSideOfTheLimitIsStoredOrCompressedAndComesBackWhole) {
    for (const EdgeCase& c : edgeCases()) {
        SCOPED_TRACE(c.name);
        const Deflated photo = deflatePhoto(c.photo);
        EXPECT_EQ(photo.stored, c.stored);
        expectWhole(photo, c.photo);
        if (photo.stored) {
            // Five bytes of header for each block of at most 65535 bytes; one block when empty.
            const auto size = static_cast<std::uint64_t>(c.photo.size());
            EXPECT_EQ(photo.streamSize(),
                      size + 5 * std::max<std::uint64_t>(1, (size + 65534) / 65535));
        }
    }
}

TEST(PhotoDeflateEdge, TheDeflaterReadingFilesMakesTheSameChoiceInOrder) {
    TempDir dir;
    const std::vector<EdgeCase> cases = edgeCases();
    std::vector<PhotoFile> files;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const QString path = dir.file(QString::number(i) + ".jpg");
        writeAll(path, cases[i].photo);
        files.push_back({"J/photos/" + QString::number(i) + ".jpg", path, cases[i].photo.size()});
    }
    std::stop_source stop;
    PhotoDeflater deflater(files, stop.get_token());
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Deflated photo = deflater.next();
        EXPECT_EQ(photo.stored, c.stored);
        expectWhole(photo, c.photo);
    }
}

}  // namespace
}  // namespace kestrova
