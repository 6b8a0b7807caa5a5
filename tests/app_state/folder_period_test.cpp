// The folder's periodic look: a file system that reports no event for a change (a network or
// synced drive; here a file rewritten in place, which tells no watcher of its folder) still
// has the change taken in.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <QTest>

#include "app_state/app_state.h"
#include "app_state/debug_log.h"
#include "app_state/folder_watcher.h"
#include "models/futures.h"
#include "support/printers.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::TempDir;

TEST(FolderPeriodTest, AChangeWithoutAFileSystemEventIsTakenInByThePeriodicLook) {
    TempDir dir;
    debugLog::setFile(dir.file("debug.log"));
    auto store = std::make_shared<FileStore>(dir.path());
    // On disk before the state watches the folder: no event of its writing is left to follow.
    Project saved;
    saved.name = "Pump base";
    await(store->writeDoc("project_" + saved.id,
                          QByteArray::fromStdString(projectDocumentText(saved))));
    std::unique_ptr<AppState> state = AppState::load(store, {});
    ASSERT_EQ(state->projects().size(), 1u);
    Project& job = state->projects()[0];

    // Watches the folders as the state's watcher does, from now on.
    QFileSystemWatcher events({dir.path() + "/data", dir.path() + "/photos"});
    QSignalSpy folderEvents(&events, &QFileSystemWatcher::directoryChanged);

    Project theirs = job;
    theirs.notes = "Changed on the network drive";
    QFile file(store->docPath("project_" + job.id));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(projectDocumentText(theirs)));
    file.close();

    EXPECT_TRUE(
        QTest::qWaitFor([&] { return job.notes == theirs.notes; }, 3 * FolderWatcher::kPeriodMs));
    EXPECT_EQ(job, theirs);
    EXPECT_EQ(state->projects().size(), 1u);
    // Otherwise the look above may have followed an event, not the period.
    EXPECT_EQ(folderEvents.count(), 0) << "the rewrite in place was reported as an event";

    state.reset();
    debugLog::setFile({});
}

}  // namespace
}  // namespace kestrova
