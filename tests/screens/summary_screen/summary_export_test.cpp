// The summary screen's export: the zip made into a temporary file, moved where the user saves
// it, and nothing left behind however the export ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QTest>

#include "demo/demo.h"
#include "export/zip_reader.h"
#include "fakes.h"
#include "models/futures.h"
#include "screens/summary_screen/file_move.h"
#include "screens/summary_screen/summary_screen.h"
#include "screens/summary_screen/zip_export.h"

namespace kestrova {
namespace {

using testing::Harness;

// Lists every entry in the folder, hidden ones included, without "." and "..". A leftover
// temporary file therefore shows up even if it is hidden.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Returns the name of every entry in the zip at path, decoded from UTF-8, in the reader's index
// order.
QStringList zipEntries(const QString& path) {
    useZipLibrary();
    ZipReader zip(path, 1000);
    QStringList names;
    for (std::uint64_t i = 0; i < zip.count(); ++i) names.append(QString::fromUtf8(zip.name(i)));
    return names;
}

// temp is the folder where the screen makes its zip, and out is where the fake save dialog points.
// The tests check that temp ends empty and that out holds nothing beyond the saved zip.
class SummaryExportTest : public ::testing::Test {
  protected:
    // An empty temporaryFolder means the fixture's temp. Passing another path lets a test give the
    // screen a folder that does not exist.
    SummaryScreen& show(Project& project, const QString& temporaryFolder = {}) {
        return h.show(std::make_unique<SummaryScreen>(
            *h.scope, project, temporaryFolder.isEmpty() ? temp.path() : temporaryFolder));
    }
    // The example job with three photo files of its own.
    Project& jobWithPhotos() {
        // The three photos are 300 000 bytes each, filled with 'a', 'b' and 'c', so their contents
        // differ. Each add is awaited, so all three are stored before the screen opens.
        Project& job = h.add(exampleProject());
        Structure& p1 = *job.structures().front();
        for (int i = 0; i < 3; ++i)
            await(h.state->addPhoto(job, p1, QByteArray(300'000, char('a' + i))));
        return job;
    }
    QString message() const { return h.scope->messages()->text(); }

    Harness h;
    testing::TempDir temp;
    testing::TempDir out;
};

TEST_F(SummaryExportTest, ZipIsMovedWhereChosenReplacingWhatWasThere) {
    SummaryScreen& screen = show(jobWithPhotos());
    const QString chosen = out.file("job.zip");
    // An older file already sits at the destination, so the test shows the export replaces it.
    testing::writeAll(chosen, "an older file");
    // saveAnswer is the path the fake save dialog returns.
    h.files->saveAnswer = chosen;

    screen.exportZip();
    // busy() is already true as exportZip returns. settle runs the export to its end.
    EXPECT_TRUE(screen.busy());
    h.settle(screen);

    // The fake records one suggested name each time the save dialog is asked. The name is the
    // job's number and name with ".zip" added.
    EXPECT_EQ(h.files->suggestedNames,
              std::vector<QString>{"EX-001 Pipe rack pedestals (example).zip"});
    const QStringList names = zipEntries(chosen);
    EXPECT_TRUE(names.contains("EX-001 Pipe rack pedestals (example)/summary.md"))
        << names.join(", ").toStdString();
    // Three ".jpg" entries, one for each photo jobWithPhotos added.
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const QString& n) { return n.endsWith(".jpg"); }),
              3);
    EXPECT_EQ(message(), "Zip ready. Drop it into any AI chat, or keep it as a backup.");
    EXPECT_FALSE(screen.busy());
    // temp ends empty and out holds only job.zip, so no working file is left beside the
    // destination.
    EXPECT_EQ(entriesOf(temp.path()), QStringList());
    EXPECT_EQ(entriesOf(out.path()), QStringList{"job.zip"});
}

// A job with an area but no structures or photos still gives a zip, with project.json under a
// folder named after the job.
TEST_F(SummaryExportTest, JobWithAreasOnlyStillExports) {
    Project job;
    job.name = "Tank farm";
    job.areas.append(Area{}).name = "Area 1";
    SummaryScreen& screen = show(h.add(std::move(job)));
    h.files->saveAnswer = out.file("tank.zip");
    screen.exportZip();
    h.settle(screen);
    EXPECT_TRUE(zipEntries(out.file("tank.zip")).contains("Tank farm/project.json"));
    EXPECT_EQ(entriesOf(temp.path()), QStringList());
}

TEST_F(SummaryExportTest, TwoQuickPressesMakeOneExport) {
    SummaryScreen& screen = show(jobWithPhotos());
    h.files->saveAnswer = out.file("job.zip");
    screen.exportZip();
    // The second call comes while the first export is busy and is ignored, so the dialog is asked
    // once. After the export ends, a third call asks again.
    screen.exportZip();
    h.settle(screen);
    EXPECT_EQ(h.files->suggestedNames.size(), 1u);
    EXPECT_FALSE(screen.busy());
    screen.exportZip();  // enabled again once it ended
    h.settle(screen);
    EXPECT_EQ(h.files->suggestedNames.size(), 2u);
}

TEST_F(SummaryExportTest, CancelledSaveDialogEndsQuietlyAndRemovesTheZip) {
    SummaryScreen& screen = show(jobWithPhotos());
    // nullopt is how the fake reports a cancelled dialog. The export then ends with no message,
    // and both folders are empty.
    h.files->saveAnswer = std::nullopt;
    screen.exportZip();
    h.settle(screen);
    EXPECT_EQ(h.files->suggestedNames.size(), 1u);
    EXPECT_EQ(message(), "");
    EXPECT_FALSE(screen.busy());
    EXPECT_EQ(entriesOf(temp.path()), QStringList());
    EXPECT_EQ(entriesOf(out.path()), QStringList());
}

TEST_F(SummaryExportTest, StoppedExportAsksNothingAndLeavesNothing) {
    SummaryScreen& screen = show(jobWithPhotos());
    h.files->saveAnswer = out.file("job.zip");
    screen.exportZip();
    // making() is true while the zip is being made. Stopping at that point ends the export before
    // the save dialog is ever asked.
    EXPECT_TRUE(screen.making());
    screen.stopExport();
    h.settle(screen);
    EXPECT_TRUE(h.files->suggestedNames.empty());
    EXPECT_EQ(message(), "");
    EXPECT_FALSE(screen.busy());
    EXPECT_FALSE(screen.making());
    EXPECT_EQ(entriesOf(temp.path()), QStringList());
    EXPECT_EQ(entriesOf(out.path()), QStringList());
}

TEST_F(SummaryExportTest, FailuresAreReportedAndLeaveNothing) {
    struct Case {
        const char* name;
        bool temporaryFolderMissing;
        QString destination;
    };
    // The first case names a temporary folder that does not exist, so the zip cannot be made. The
    // second names a destination inside a folder that does not exist, so the move fails. In both
    // cases the message starts with "Export failed: " and both folders end empty.
    const Case cases[] = {
        {"the zip cannot be made", true, out.file("job.zip")},
        {"the place chosen cannot be written", false, out.file("no such folder/job.zip")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // temp.file("gone") only builds a path inside temp; nothing creates it.
        const QString folder = c.temporaryFolderMissing ? temp.file("gone") : temp.path();
        SummaryScreen& screen = show(jobWithPhotos(), folder);
        h.files->saveAnswer = c.destination;
        screen.exportZip();
        h.settle(screen);
        EXPECT_TRUE(message().startsWith("Export failed: ")) << message().toStdString();
        EXPECT_FALSE(screen.busy());
        EXPECT_EQ(entriesOf(temp.path()), QStringList());
        EXPECT_EQ(entriesOf(out.path()), QStringList());
        // The screen is closed and the message dismissed, so the next case starts with a fresh
        // screen and an empty message.
        h.scope->navigator()->close(&screen);
        h.scope->messages()->dismiss();
    }
}

TEST_F(SummaryExportTest, ClosingTheScreenStopsTheExportAndRemovesItsZip) {
    SummaryScreen& screen = show(jobWithPhotos());
    h.files->saveAnswer = out.file("job.zip");
    screen.exportZip();
    h.scope->navigator()->close(&screen);
    // The zip is removed asynchronously after the close, so the test polls for up to 5000 ms. It
    // also waits for the store to go idle before checking that no dialog was asked and nothing
    // reached out.
    const bool cleared = QTest::qWaitFor([&] { return entriesOf(temp.path()).isEmpty(); }, 5000);
    await(h.store->whenIdle());
    EXPECT_TRUE(cleared) << entriesOf(temp.path()).join(", ").toStdString();
    EXPECT_TRUE(h.files->suggestedNames.empty());
    EXPECT_EQ(entriesOf(out.path()), QStringList());
}

TEST(ExportProgressText, SaysHowFarTheZipHasCome) {
    // nullopt means no byte is counted yet. Midway, 1 500 000 of 4 500 000 bytes reads "1.5 MB of
    // 4.5 MB" (1 MB = 1 000 000 bytes) and a fraction of 1/3. When done equals total, the text
    // switches to "Finishing". A total of 0 counts as complete, giving 1.0.
    EXPECT_EQ(exportProgressText(std::nullopt), "Preparing the zip…");
    EXPECT_EQ(exportFraction(std::nullopt), 0.0);
    const ExportProgress halfway{1'500'000, 4'500'000, "Job/Area 1/P1/photo.jpg"};
    EXPECT_EQ(exportProgressText(halfway), "Zipping photos: 1.5 MB of 4.5 MB");
    EXPECT_DOUBLE_EQ(exportFraction(halfway), 1.0 / 3.0);
    const ExportProgress done{4'500'000, 4'500'000, ""};
    EXPECT_EQ(exportProgressText(done), "Finishing the zip…");
    EXPECT_EQ(exportFraction(done), 1.0);
    EXPECT_EQ(exportFraction(ExportProgress{0, 0, ""}), 1.0);  // a job without photo files
}

// A temporary file in memory (/dev/shm) and a destination on the disk: no rename can cross
// that line, so the file is copied beside the destination and renamed over it.
TEST(MoveFileReplacing, CopiesAcrossFileSystemsAndReplaces) {
    testing::TempDir dest;
    QTemporaryFile source("/dev/shm/kestrova-move-XXXXXX.zip");
    // The test is skipped when /dev/shm cannot be opened, or when it shares a device with the
    // destination, since a plain rename would then work and nothing would be tested.
    if (!source.open()) GTEST_SKIP() << "no /dev/shm";
    if (QStorageInfo(source.fileName()).device() == QStorageInfo(dest.path()).device())
        GTEST_SKIP() << "/dev/shm is on the same file system";
    const QByteArray content(5'000'000, 'z');
    source.write(content);
    source.flush();
    // An older file at the destination proves it is replaced by the 5 000 000 bytes.
    testing::writeAll(dest.file("job.zip"), "older");

    moveFileReplacing(source.fileName(), dest.file("job.zip"));
    EXPECT_EQ(testing::readAll(dest.file("job.zip")), content);
    // Only job.zip is left, so the copy made beside the destination was renamed over it rather
    // than left behind.
    EXPECT_EQ(entriesOf(dest.path()), QStringList{"job.zip"});

    // A destination inside a missing folder throws FileMoveError and leaves the earlier job.zip as
    // it was, with no extra entry.
    EXPECT_THROW(moveFileReplacing(source.fileName(), dest.file("missing/job.zip")), FileMoveError);
    EXPECT_EQ(entriesOf(dest.path()), QStringList{"job.zip"});
}

}  // namespace
}  // namespace kestrova
