// The state following its data folder while it runs: what another hand (a file-syncing tool)
// adds, changes or removes is taken in, never under a screen's hold, and never overwritten.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "app_state/app_state.h"
#include "app_state/debug_log.h"
#include "app_state/templates_document.h"
#include "models/futures.h"
#include "support/printers.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::readAll;
using testing::TempDir;
using testing::writeAll;
using Kind = StateChange::Kind;

// Each test runs one AppState that follows a temporary folder and records every changed signal in
// changes. SetUp adds "Pump base" as job and then clears changes, so a test sees only the changes
// it causes.
class FolderFollowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        debugLog::setFile(dir.file("debug.log"));
        store = std::make_shared<FileStore>(dir.path());
        state = AppState::load(store, {});
        // The lambda captures this. TearDown therefore resets state before the fixture's members
        // go, so no signal arrives after changes is destroyed.
        QObject::connect(state.get(), &AppState::changed,
                         [this](const StateChange& change) { changes.push_back(change); });
        job = &add("Pump base");
        changes.clear();
    }
    void TearDown() override {
        state.reset();
        debugLog::setFile({});
    }

    // The state takes ownership of the project. The reference returned is to the object the state
    // now holds, and the tests compare its address to show that a reload changes the project in
    // place.
    Project& add(const QString& name) {
        auto owned = std::make_unique<Project>();
        owned->name = name;
        owned->areas.append(Area{}).structures.append(Structure{}).name = "P1";
        Project& added = *owned;
        await(state->addProject(std::move(owned)));
        return added;
    }
    QString dataFile(const QString& fileName) const { return dir.path() + "/data/" + fileName; }
    QString docFile(const QString& id) const { return dataFile("project_" + id + ".json"); }
    // Written by another hand the way syncing tools write: a temporary file renamed over.
    void writeElsewhere(const QString& path, const Project& project) {
        // std::rename replaces the target in one step, so the watcher never sees a half-written
        // document. QFile::rename would refuse to overwrite an existing file.
        writeAll(path + ".syncing", QByteArray::fromStdString(projectDocumentText(project)));
        ASSERT_EQ(std::rename(QFile::encodeName(path + ".syncing").constData(),
                              QFile::encodeName(path).constData()),
                  0);
    }
    // This polls while processing Qt events for up to 20 seconds, because the state only takes in
    // file changes through the event loop.
    static bool waitFor(const std::function<bool()>& condition) {
        return QTest::qWaitFor(condition, 20000);
    }
    bool saw(const StateChange& change) const {
        return std::find(changes.begin(), changes.end(), change) != changes.end();
    }
    // It finds a project by its notes, for copies whose new id the test cannot know in advance.
    const Project* withNotes(const QString& notes) const {
        for (const Project& p : state->projects())
            if (p.notes == notes) return &p;
        return nullptr;
    }

    TempDir dir;
    std::shared_ptr<FileStore> store;
    std::unique_ptr<AppState> state;
    std::vector<StateChange> changes;
    Project* job = nullptr;
};

TEST_F(FolderFollowTest, AJobFromElsewhereAppearsAndAChangedOneIsReloadedInPlace) {
    Project stray;
    // A .tmp file next to a document is not a project document. The checks below show that it
    // never becomes a project.
    writeAll(docFile(stray.id) + ".tmp", QByteArray::fromStdString(projectDocumentText(stray)));
    Project arrived;
    arrived.name = "From the laptop";
    writeElsewhere(docFile(arrived.id), arrived);
    ASSERT_TRUE(waitFor([&] { return state->projectById(arrived.id) != nullptr; }));
    // A project arriving from elsewhere is placed first in projects().
    EXPECT_EQ(state->projects()[0], arrived);
    EXPECT_TRUE(saw({Kind::projectList, arrived.id}));

    Project changed = *job;
    changed.notes = "Added on the laptop";
    changed.areas[0].structures[0].name = "P1 (laptop)";
    const Project* before = job;
    writeElsewhere(docFile(job->id), changed);
    ASSERT_TRUE(waitFor([&] { return job->notes == "Added on the laptop"; }));
    // The reloaded project has the same address as before, so references that others hold to it
    // stay valid.
    EXPECT_EQ(state->projectById(changed.id), before);
    EXPECT_EQ(*job, changed);
    EXPECT_TRUE(saw({Kind::project, job->id}));
    EXPECT_EQ(state->projectById(stray.id), nullptr);
    EXPECT_EQ(state->projects().size(), 2u);

    // What this process writes itself is not taken for another hand's work.
    changes.clear();
    job->notes = "Typed here";
    await(state->saveProject(*job));
    await(state->checkDataFolder());
    // This process's own save brings exactly one project change. The following check finds nothing
    // new, and there are still only two documents, so no copy was made.
    EXPECT_EQ(changes, std::vector<StateChange>({{Kind::project, job->id}}));
    EXPECT_EQ(QDir(dir.path() + "/data").entryList({"*.json"}, QDir::Files).size(), 2);
}

TEST_F(FolderFollowTest, AHeldJobIsNotReloadedAndItsNextSaveKeepsTheOtherVersionAsACopy) {
    ProjectHold hold = state->holdProject(job->id);
    Structure& p1 = job->areas[0].structures[0];
    Project theirs = *job;
    theirs.notes = "Written on the laptop";
    theirs.areas[0].structures[0].name = "P1 (laptop)";
    writeElsewhere(docFile(job->id), theirs);
    // A job arriving at the same moment shows that the folder has been looked at.
    Project marker;
    writeElsewhere(docFile(marker.id), marker);
    ASSERT_TRUE(waitFor([&] { return state->projectById(marker.id) != nullptr; }));
    await(state->checkDataFolder());
    EXPECT_EQ(job->notes, "");
    // Under a hold, even the structure objects keep their addresses and contents.
    EXPECT_EQ(&job->areas[0].structures[0], &p1);
    EXPECT_EQ(p1.name, "P1");

    p1.name = "P1 (office)";
    // Saving a held job writes this process's version. The other version found on disk is kept as
    // a conflict copy with a new id, first in projects().
    await(state->saveProject(*job));
    EXPECT_EQ(projectFromDocument(readAll(docFile(job->id)).toStdString()), *job);
    ASSERT_TRUE(waitFor([&] { return withNotes("Written on the laptop") != nullptr; }));
    const Project& copy = state->projects()[0];
    EXPECT_EQ(copy.notes, "Written on the laptop");
    EXPECT_EQ(copy.name, "Pump base (conflict copy)");
    EXPECT_EQ(copy.areas[0].structures[0].name, "P1 (laptop)");
    EXPECT_NE(copy.id, job->id);
    EXPECT_TRUE(saw({Kind::projectList, copy.id}));
    const QStringList expected = {"project_" + copy.id + ".json", "project_" + job->id + ".json",
                                  "project_" + marker.id + ".json"};
    // The copy's document is written in the background, so the folder is polled until it holds
    // just the three expected documents.
    ASSERT_TRUE(waitFor([&] {
        QStringList files = QDir(dir.path() + "/data").entryList(QDir::Files);
        return QSet<QString>(files.begin(), files.end()) ==
               QSet<QString>(expected.begin(), expected.end());
    }));

    // Let go: what is on disk is ours, nothing to reload.
    hold.release();
    await(state->checkDataFolder());
    EXPECT_EQ(p1.name, "P1 (office)");
    EXPECT_EQ(state->projects().size(), 3u);
}

// Two holds on one job. Releasing the moved hold leaves the screen's hold, so the job is still
// held and not reloaded. The reload happens only when the scope ends and the last hold goes.
TEST_F(FolderFollowTest, AHeldJobLeftWithoutASaveIsReloadedWhenTheLastHoldGoes) {
    Project theirs = *job;
    theirs.notes = "Written on the laptop";
    {
        ProjectHold screen = state->holdProject(job->id);
        ProjectHold dialog = state->holdProject(job->id);
        writeElsewhere(docFile(job->id), theirs);
        await(state->checkDataFolder());
        EXPECT_EQ(job->notes, "");
        ProjectHold moved = std::move(dialog);
        moved.release();
        EXPECT_TRUE(state->isHeld(job->id));
        EXPECT_EQ(job->notes, "");
    }
    EXPECT_FALSE(state->isHeld(job->id));
    EXPECT_EQ(*job, theirs);
    EXPECT_TRUE(saw({Kind::project, job->id}));
}

TEST_F(FolderFollowTest, AJobRemovedElsewhereStaysWhileHeldAndASaveKeepsIt) {
    Project& other = add("Other job");
    Project& edited = add("Edited job");
    const QString jobId = job->id;
    const QString otherId = other.id;
    ProjectHold held = state->holdProject(jobId);
    ProjectHold editing = state->holdProject(edited.id);
    // All three documents are removed. Only other is unheld, so only it leaves the list at once.
    for (const QString& id : {jobId, otherId, edited.id}) QFile::remove(docFile(id));
    ASSERT_TRUE(waitFor([&] { return state->projectById(otherId) == nullptr; }));
    EXPECT_TRUE(saw({Kind::projectList, otherId}));
    EXPECT_NE(state->projectById(jobId), nullptr);

    edited.notes = "Still typing";
    // Saving the edited job writes its document again, so releasing its hold finds a document and
    // keeps the project.
    await(state->saveProject(edited));
    editing.release();
    EXPECT_EQ(state->projectById(edited.id), &edited);
    EXPECT_TRUE(QFile::exists(docFile(edited.id)));

    // job was held and never saved, so it leaves the list when its hold is released.
    held.release();
    EXPECT_EQ(state->projectById(jobId), nullptr);
    EXPECT_TRUE(saw({Kind::projectList, jobId}));
}

TEST_F(FolderFollowTest, APhotoThatArrivesAfterTheDocumentNamingItShows) {
    Photo& photo = job->areas[0].structures[0].photos.append(Photo{});
    photo.fileId = "arrives-late";
    await(state->saveProject(*job));
    // A photo asked for before its file exists comes back empty, and the state remembers that it
    // is missing.
    EXPECT_EQ(await(state->photoBytes(photo)), QByteArray());  // known missing from now on
    changes.clear();

    writeAll(dir.path() + "/photos/arrives-late.jpg", "jpeg bytes");
    // The file arriving brings a project change for the job that names the photo, and the next
    // read then gets the bytes.
    ASSERT_TRUE(waitFor([&] { return saw({Kind::project, job->id}); }));
    EXPECT_EQ(await(state->photoBytes(photo)), QByteArray("jpeg bytes"));
}

TEST_F(FolderFollowTest, ACopyArrivingWhileRunningBecomesAProjectOfItsOwn) {
    Project theirs = *job;
    theirs.notes = "Written on the laptop";
    const QString copyName = "project_" + job->id + " (Site laptop's conflicted copy 2026-12-16)";
    writeElsewhere(dataFile(copyName + ".json"), theirs);
    ASSERT_TRUE(waitFor([&] { return state->projects().size() == 2; }));
    const Project& copy = state->projects()[0];
    EXPECT_EQ(copy.notes, "Written on the laptop");
    EXPECT_EQ(copy.name, "Pump base (conflict copy)");
    // The copy's id comes from its file name without ".json" and the bytes of its document,
    // through the same conflictCopyId the start-up handling gives.
    EXPECT_EQ(copy.id,
              conflictCopyId(copyName, QByteArray::fromStdString(projectDocumentText(theirs))));
    EXPECT_TRUE(saw({Kind::projectList, copy.id}));
    // The log line follows the removal of the copy's file.
    ASSERT_TRUE(waitFor([&] {
        return QFile::exists(dir.file("debug.log")) &&
               QString(readAll(dir.file("debug.log"))).contains("Kept the copy " + copyName);
    }));
    EXPECT_FALSE(QFile::exists(dataFile(copyName + ".json")));
    EXPECT_EQ(projectFromDocument(readAll(docFile(copy.id)).toStdString()), copy);
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

// This builds a custom template with an id, a name and one text block; its version is left as
// TestTemplate sets it.
TestTemplate customTemplate(const QString& id, const QString& name) {
    TestTemplate t;
    t.id = id;
    t.name = name;
    t.blocks = {Block(BlockKind::text, "notes")};
    return t;
}

// A template saved on the other machine arrives with the templates document: it is offered
// here, and the next template saved here keeps it.
TEST_F(FolderFollowTest, TemplatesSavedElsewhereAreAddedAndKeptByTheNextSave) {
    await(state->saveTemplate(customTemplate("custom_here", "Saved here")));
    // The other machine's document holds everything held here plus one new template. It arrives by
    // rename, as a syncing tool would write it.
    TemplateVersions theirs;
    for (const auto& t : state->allTemplates())
        theirs.push_back(std::make_unique<const TestTemplate>(*t));
    theirs.push_back(
        std::make_unique<const TestTemplate>(customTemplate("custom_laptop", "Laptop")));
    writeAll(dataFile("templates.json.syncing"),
             QByteArray::fromStdString(templatesDocumentText(theirs)));
    ASSERT_EQ(std::rename(QFile::encodeName(dataFile("templates.json.syncing")).constData(),
                          QFile::encodeName(dataFile("templates.json")).constData()),
              0);
    ASSERT_TRUE(waitFor([&] { return state->templates().contains("custom_laptop"); }));
    EXPECT_TRUE(saw({Kind::templates, {}}));

    await(state->saveTemplate(customTemplate("custom_later", "Saved later")));
    TemplateVersions stored;
    readTemplatesDocument(readAll(dataFile("templates.json")).toStdString(), stored);
    // The later save keeps the template from elsewhere: three versions are stored, and only
    // templates.json exists, with no copy beside it.
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_TRUE(QDir(dir.path() + "/data").entryList({"templates*"}, QDir::Files) ==
                QStringList{"templates.json"});
}

}  // namespace
}  // namespace kestrova
