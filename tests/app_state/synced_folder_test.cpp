// Two machines working on one job in a folder kept in step by a file-syncing tool: after the
// syncs, every edit made on either side is in the job or in a conflict copy of it, on both.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "app_state/app_state.h"
#include "app_state/debug_log.h"
#include "models/futures.h"
#include "support/printers.h"
#include "support/temp_dir.h"
#include "synced_folders.h"

namespace kestrova {
namespace {

using testing::SyncedFolders;
using testing::TempDir;

// One machine: its data folder and the program's state on it.
struct Machine {
    TempDir dir;
    std::shared_ptr<FileStore> store = std::make_shared<FileStore>(dir.path());
    std::unique_ptr<AppState> state;

    void start() { state = AppState::load(store, {}); }
    // Everything asked of the disk is done, and the folder has been looked at.
    void settle() {
        await(store->whenIdle());
        await(state->checkDataFolder());
        await(store->whenIdle());
    }
    const Project* find(const std::function<bool(const Project&)>& matches) const {
        for (const Project& p : state->projects())
            if (matches(p)) return &p;
        return nullptr;
    }
};

bool waitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 20000);
}

TEST(SyncedFolder, EveryEditOfTwoMachinesSurvivesInTheJobOrInItsConflictCopy) {
    Machine office;
    Machine laptop;
    SyncedFolders tool(office.dir.path(), laptop.dir.path());
    office.start();
    laptop.start();

    auto owned = std::make_unique<Project>();
    owned->name = "Pump base";
    owned->areas.append(Area{}).structures.append(Structure{}).name = "P1";
    const QString id = owned->id;
    await(office.state->addProject(std::move(owned)));
    office.settle();
    tool.sync();
    ASSERT_TRUE(waitFor([&] { return laptop.state->projectById(id) != nullptr; }));

    // Both have the job's screen open and type at the same time.
    Project& atOffice = *office.state->projectById(id);
    Project& onLaptop = *laptop.state->projectById(id);
    ProjectHold officeScreen = office.state->holdProject(id);
    ProjectHold laptopScreen = laptop.state->holdProject(id);
    atOffice.client = "Edited at the office";
    await(office.state->saveProject(atOffice));
    onLaptop.notes = "Written on the laptop";
    await(laptop.state->saveProject(onLaptop));
    tool.sync();  // both changed: the laptop's version goes beside as a sync conflict

    // The laptop goes on typing into the job it shows; the office's version on its disk is
    // kept as a copy first.
    onLaptop.areas[0].structures[0].notes = "Second edit on the laptop";
    await(laptop.state->saveProject(onLaptop));
    ASSERT_TRUE(waitFor([&] { return laptop.state->projects().size() == 3; }));

    // The screens close; the tool syncs until nothing is left to do.
    officeScreen.release();
    laptopScreen.release();
    int rounds = 0;
    do {
        office.settle();
        laptop.settle();
        ASSERT_LT(++rounds, 10);
    } while (tool.sync() > 0);
    office.settle();
    laptop.settle();

    for (const Machine* machine : {&office, &laptop}) {
        SCOPED_TRACE(machine == &office ? "office" : "laptop");
        const AppState& state = *machine->state;
        EXPECT_EQ(state.projects().size(), 3u);
        EXPECT_NE(
            machine->find([](const Project& p) { return p.client == "Edited at the office"; }),
            nullptr);
        EXPECT_NE(
            machine->find([](const Project& p) { return p.notes == "Written on the laptop"; }),
            nullptr);
        EXPECT_NE(machine->find([](const Project& p) {
            return p.areas[0].structures[0].notes == "Second edit on the laptop";
        }),
                  nullptr);
        ASSERT_NE(state.projectById(id), nullptr);
        for (const Project& p : state.projects())
            EXPECT_EQ(p.name, p.id == id ? "Pump base" : "Pump base (conflict copy)");
    }
    // Both machines hold the same jobs.
    for (const Project& p : office.state->projects()) {
        const Project* same = laptop.state->projectById(p.id);
        ASSERT_NE(same, nullptr);
        EXPECT_EQ(*same, p);
    }
}

}  // namespace
}  // namespace kestrova
