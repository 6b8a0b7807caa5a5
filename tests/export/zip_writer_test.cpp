/*
 * Tests the deflate step for photo data and the ZIP writer that stores prepared entries. Deflate
 * is checked on incompressible and on repetitive input. The writer writes four entries, which are
 * read back through readZip and checked with the unzip tool. This runs once with classic records
 * and once with Zip64 records forced from the first value. A last test checks that a repeated name
 * throws and that an uncommitted writer leaves an existing destination untouched.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include "export/deflate.h"
#include "export/zip_writer.h"
#include "export_fixture.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::entryNames;
using testing::readZip;
using testing::TempDir;
using testing::ZipEntry;

// Makes words*4 bytes from a seeded generator, so the same seed always gives the same bytes. The
// fill writes 32-bit words straight into the array.
QByteArray randomBytes(qsizetype words, quint32 seed) {
    QByteArray bytes(words * 4, Qt::Uninitialized);
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32*>(bytes.data()), words);
    return bytes;
}

// The lines differ only in one digit, cycling through 0 to 6, so the text compresses very well.
QByteArray repetitiveText(qsizetype lines) {
    QByteArray text;
    for (qsizetype i = 0; i < lines; ++i)
        text += "Crack width " + QByteArray::number(i % 7) + " mm at grid line B/4\n";
    return text;
}

// Info-ZIP's unzip tests every entry (its CRC over the inflated bytes): its exit status and
// what it printed.
std::pair<int, QString> unzipTest(const QString& zip) {
    QProcess unzip;
    unzip.start("unzip", {"-t", zip});
    // Waits up to QProcess's default of 30 seconds.
    unzip.waitForFinished();
    return {unzip.exitCode(), QString::fromUtf8(unzip.readAllStandardOutput())};
}

TEST(Deflate, PhotosThatDoNotShrinkGoIntoStoredBlocksAndOthersAreCompressed) {
    // 250000 words are 1,000,000 bytes. At 65535 bytes per stored block that is 15 full blocks
    // plus one of 16,975 bytes, so the stream is 16 × 5 = 80 bytes larger than the data.
    const QByteArray noise = randomBytes(250000, 7);  // like JPEG data
    const Deflated stored = deflatePhoto(noise);
    // A stored result keeps the input bytes unchanged, and its size is their length.
    EXPECT_TRUE(stored.stored);
    EXPECT_EQ(stored.data, noise);
    EXPECT_EQ(stored.size, static_cast<std::uint64_t>(noise.size()));
    // Five bytes of block header for each block of 65535 bytes or less.
    EXPECT_EQ(stored.streamSize(), noise.size() + 5 * (noise.size() / 65535 + 1));

    const QByteArray text = repetitiveText(20000);
    const Deflated compressed = deflatePhoto(text);
    EXPECT_FALSE(compressed.stored);
    EXPECT_LT(compressed.streamSize(), static_cast<std::uint64_t>(text.size() / 10));
}

struct RecordsCase {
    const char* name;
    // The value from which sizes, offsets and counts are written as Zip64 records; kClassicLimit
    // keeps classic records for small archives.
    std::uint64_t zip64From;
};

class ZipWriterRecords : public ::testing::TestWithParam<RecordsCase> {};

// With Zip64 records from the value 1 on, every size, offset and count past the first goes
// into them, as for a job of more than 4 GiB.
INSTANTIATE_TEST_SUITE_P(Limits, ZipWriterRecords,
                         ::testing::Values(RecordsCase{"classic", ZipWriter::kClassicLimit},
                                           RecordsCase{"zip64", 1}),
                         [](const auto& param) { return std::string(param.param.name); });

// The first entry goes through addBytes and the rest are deflated first with deflatePhoto. All
// four must read back in order with the deflate method, mode 0100644 (a regular file, rw-r--r--)
// and the given time. This holds even for the noise entries, whose stored blocks are still deflate
// streams. The empty entry covers a zero-length stream.
TEST_P(ZipWriterRecords, EntriesReadBackInOrderWithTheirBytesModeAndTime) {
    TempDir dir;
    const QString path = dir.file("out.zip");
    const std::time_t modified = 1741170600;  // 2025-03-05, a time of even seconds
    const std::vector<std::pair<QString, QByteArray>> entries{
        {"J/summary.md", repetitiveText(500)},
        {QString::fromUtf8("J/photos/Süd · 2/01 General.jpg"), randomBytes(60000, 1)},
        {"J/empty.jpg", {}},
        {"J/photos/A/02 Crack.jpg", randomBytes(30000, 2)}};
    {
        // Scoped so the writer is destroyed after commit and before the archive is read.
        ZipWriter zip(path, GetParam().zip64From);
        zip.addBytes(entries[0].first, entries[0].second, {modified, 0});
        for (std::size_t i = 1; i < entries.size(); ++i)
            zip.add(entries[i].first, deflatePhoto(entries[i].second), modified);
        zip.commit();
    }

    const std::vector<ZipEntry> read = readZip(path);
    ASSERT_EQ(read.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(read[i].name, entries[i].first);
        EXPECT_EQ(read[i].bytes, entries[i].second) << i;
        EXPECT_EQ(read[i].method, ZIP_CM_DEFLATE);
        EXPECT_TRUE(read[i].unixAttributes);
        EXPECT_EQ(read[i].mode, 0100644u);
        EXPECT_EQ(read[i].mtime, modified);
    }
    const auto [status, said] = unzipTest(path);
    EXPECT_EQ(status, 0) << said.toStdString();
    EXPECT_TRUE(said.contains("No errors detected")) << said.toStdString();
    // After commit only out.zip is left; no temporary file remains.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"out.zip"}));
}

TEST(ZipWriter, ANameTwiceIsRefusedAndAZipNotCommittedLeavesTheDestinationAsItWas) {
    TempDir dir;
    const QString path = dir.file("out.zip");
    // The existing content is what must survive a writer that is destroyed without commit.
    testing::writeAll(path, "old content");
    {
        ZipWriter zip(path);
        zip.addBytes("J/a.md", "first", {0, 0});
        // Names must be unique within one archive, so adding J/a.md a second time throws
        // ZipWriteError.
        EXPECT_THROW(zip.addBytes("J/a.md", "second", {0, 0}), ZipWriteError);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // and its temporary file
    }
    EXPECT_EQ(testing::readAll(path), "old content");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"out.zip"}));
    // A destination in a folder that doesn't exist fails in the constructor, before any entry is
    // added.
    EXPECT_THROW(ZipWriter(dir.file("no/such/folder/out.zip")), ZipWriteError);
}

}  // namespace
}  // namespace kestrova
