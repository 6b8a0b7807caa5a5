/*
 * Exports a job of generated photos to a zip and checks both the entries and the progress
 * callback. Photo entries follow three leading entries in the structure's order, each with its
 * exact bytes, and the callback gets one call before each photo plus a closing one. A second test
 * stops the export, either before it starts or from the callback. It then checks that the existing
 * destination keeps its old bytes and that no other file is left in the folder. Projects are built
 * through job(), which hands the project to the fixture's state and keeps a reference to it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>
#include <mutex>

#include "models/futures.h"
#include "export/export_zip.h"
#include "export_fixture.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::readZip;
using testing::TempDir;
using testing::ZipEntry;

// Photos like JPEG files (random bytes, which do not shrink) and, every third, like files
// that do; of different sizes, so that they are not done in order on the workers.
QByteArray photoFile(int index) {
    // Sizes run from 4000 to 33999 words. Index 0 gives 4000 words, which is 16000 bytes, and
    // index 1 gives 4000 + 7919 = 11919 words, which is 47676 bytes.
    const qsizetype words = 4000 + (index * 7919) % 30000;
    QByteArray bytes(words * 4, Qt::Uninitialized);
    if (index % 3 == 2) {
        for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 5);
    } else {
        // Seeding with the index makes photoFile(i) return the same bytes on every call, which the
        // test relies on when it compares entries against a fresh call.
        QRandomGenerator(static_cast<quint32>(index))
            .fillRange(reinterpret_cast<quint32*>(bytes.data()), words);
    }
    return bytes;
}

class ExportProgressTest : public testing::StateFixture {
  protected:
    // One structure with photos 0 to count - 1, plus an example photo without a file.
    Project& job(int count) {
        auto project = std::make_unique<Project>();
        project->jobNumber = "J-7";
        Structure& s = project->areas.append(Area{}).structures.append(Structure{});
        s.name = "P1";
        s.photos.append(Photo{});
        for (int i = 0; i < count; ++i) addPhotoFile(s, photoFile(i));
        // The reference is taken before the move, because the unique_ptr is empty afterwards; the
        // reference stays usable while the state holds the project.
        Project& added = *project;
        await(state->addProject(std::move(project)));
        return added;
    }

    QString zipPath() const { return exportDir.file("out.zip"); }

    TempDir exportDir;
};

TEST_F(ExportProgressTest, PhotosComeInOrderWithTheirBytesAndProgressCountsThem) {
    constexpr int kPhotos = 14;
    Project& p = job(kPhotos);
    std::mutex mutex;
    std::vector<ExportProgress> calls;
    ExportOptions options;
    // The callback may run on worker threads, so calls are appended under the mutex.
    options.progress = [&](const ExportProgress& progress) {
        std::lock_guard lock(mutex);
        calls.push_back(progress);
    };
    await(exportZip(*state, p, zipPath(), options));

    const std::vector<ZipEntry> entries = readZip(zipPath());
    ASSERT_EQ(entries.size(), 3u + kPhotos);
    qint64 total = 0;
    for (int i = 0; i < kPhotos; ++i) {
        // The first three entries are not photos, so photo i sits at 3 + i. It is named with i + 1
        // padded to two digits, so photo 0 is "01 General.jpg", and the photo without a file gets
        // no entry.
        const ZipEntry& e = entries[3 + static_cast<std::size_t>(i)];
        EXPECT_EQ(e.name,
                  QString("J-7/photos/Untitled/P1/%1 General.jpg").arg(i + 1, 2, 10, QChar('0')));
        EXPECT_EQ(e.bytes, photoFile(i)) << i;
        total += photoFile(i).size();
    }

    std::lock_guard lock(mutex);
    ASSERT_EQ(calls.size(), kPhotos + 1u);
    qint64 written = 0;
    for (int i = 0; i < kPhotos; ++i) {
        const ExportProgress& call = calls[static_cast<std::size_t>(i)];
        EXPECT_EQ(call.photo, entries[3 + static_cast<std::size_t>(i)].name);
        // Each call reports the bytes of all earlier photos: 0 in the first call and 16000 (photo
        // 0) in the second.
        EXPECT_EQ(call.photoBytesWritten, written);
        EXPECT_EQ(call.photoBytesTotal, total);
        written += photoFile(i).size();
    }
    // The extra final call carries no photo name and the full total.
    EXPECT_EQ(calls.back().photoBytesWritten, total);
    EXPECT_EQ(calls.back().photoBytesTotal, total);
    EXPECT_TRUE(calls.back().photo.isEmpty());
}

TEST_F(ExportProgressTest, AStopEndsTheExportAndLeavesTheDestinationAsItWas) {
    Project& p = job(8);
    testing::writeAll(zipPath(), "old content");
    // With true, the token is stopped before the export starts. With false, the callback stops it
    // at the second call, which is the first one with bytes already written.
    for (bool stopAtOnce : {true, false}) {
        std::stop_source stop;
        if (stopAtOnce) stop.request_stop();
        ExportOptions options;
        options.stop = stop.get_token();
        options.progress = [&stop](const ExportProgress& progress) {
            if (progress.photoBytesWritten > 0) stop.request_stop();  // from the worker thread
        };
        EXPECT_THROW(await(exportZip(*state, p, zipPath(), options)), ExportStopped);
        EXPECT_EQ(testing::readAll(zipPath()), "old content");
        // Only out.zip remains in the folder, so no partial or temporary file is left next to it.
        EXPECT_EQ(QDir(exportDir.path()).entryList(QDir::Files), QStringList({"out.zip"}));
    }
}

}  // namespace
}  // namespace kestrova
