// Kills a process that is saving a project at random moments and checks that what is on disk
// is always one whole save that the next start loads.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <csignal>
#include <random>
#include <thread>

#include "app_state/app_state.h"
#include "burst_text.h"
#include "support/temp_dir.h"
#include "templates/templates.h"

namespace kestrova {
namespace {

// The content save n must have: see crash_saver.
void expectWholeSave(const Project& project) {
    ASSERT_TRUE(project.name.startsWith("save ")) << project.name.toStdString();
    const int n = project.name.mid(5).toInt();
    EXPECT_EQ(project.notes, QString(n, QChar(u'a' + n % 26)));
    ASSERT_EQ(project.areas.size(), 1u);
    EXPECT_EQ(static_cast<int>(project.areas[0].structures.size()), n / 10);
}

TEST(CrashTest, AKilledSaverAlwaysLeavesAWholeSaveThatLoads) {
    const int kills = qEnvironmentVariableIntValue("KESTROVA_CRASH_KILLS") > 0
                          ? qEnvironmentVariableIntValue("KESTROVA_CRASH_KILLS")
                          : 25;
    testing::TempDir dir;
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<int> wait(0, 60);
    int lastSave = 0;
    int grew = 0;
    for (int i = 0; i < kills; ++i) {
        QProcess child;
        child.start(KESTROVA_CRASH_SAVER, {dir.path()});
        ASSERT_TRUE(child.waitForStarted());
        // Kill while it saves, not while it starts up (which takes long on a loaded machine).
        ASSERT_TRUE(child.waitForReadyRead(60000)) << "the saver did not start saving";
        std::this_thread::sleep_for(std::chrono::milliseconds(wait(rng)));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished();
        ASSERT_NE(child.exitCode(), 3) << "the folder was still locked";

        const QStringList docs = QDir(dir.path() + "/data").entryList({"project_*.json"});
        if (docs.isEmpty()) continue;  // killed before the first save finished
        ASSERT_EQ(docs.size(), 1);
        auto state = AppState::load(openStoreAt(dir.path()), builtInTemplates());
        ASSERT_EQ(state->projects().size(), 1u) << "kill " << i;
        expectWholeSave(state->projects()[0]);
        const int save = state->projects()[0].name.mid(5).toInt();
        EXPECT_GE(save, lastSave) << "an older save replaced a newer one";
        grew += save > lastSave;
        lastSave = save;
    }
    RecordProperty("kills", kills);
    RecordProperty("lastSave", lastSave);
    EXPECT_GT(grew, 0) << "the saver never got a save to disk";
}

// A burst of typing saved one structure at a time: killed during the burst, the job on disk is
// whole and holds the notes as typed up to some key, in order; killed once the store is idle
// after it, every key is there.
TEST(CrashTest, ABurstOfTypingIsKeptInOrderAndWholeOnceStored) {
    testing::TempDir dir;
    std::mt19937 rng(20261216);
    std::uniform_int_distribution<int> wait(0, 30);
    constexpr int kRuns = 8;
    for (int i = 0; i < kRuns; ++i) {
        const bool last = i == kRuns - 1;
        QProcess child;
        child.start(KESTROVA_CRASH_SAVER, {dir.path(), "burst"});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(child.waitForReadyRead(60000)) << "the saver did not start typing";
        if (last) {
            while (!child.readAll().contains("stored"))
                ASSERT_TRUE(child.waitForReadyRead(60000)) << "the burst was never stored";
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(wait(rng)));
        }
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished();

        auto state = AppState::load(openStoreAt(dir.path()), builtInTemplates());
        ASSERT_EQ(state->projects().size(), 1u) << "run " << i;
        const std::vector<Structure*> structures = state->projects()[0].structures();
        ASSERT_FALSE(structures.empty()) << "run " << i;
        const QString notes = structures[0]->notes;
        EXPECT_TRUE(kBurstText.startsWith(notes)) << "run " << i << ": " << notes.toStdString();
        if (last) {
            EXPECT_EQ(notes, kBurstText);
        }
    }
}

}  // namespace
}  // namespace kestrova
