// Copies of project documents met at start-up (left by file-syncing tools in a clash, or
// made by hand) become projects of their own: nothing is lost and no two jobs share a
// document.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <map>
#include <set>

#include "app_state/app_state.h"
#include "app_state/debug_log.h"
#include "app_state/templates_document.h"
#include "models/futures.h"
#include "support/faulty_file_layer.h"
#include "support/printers.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::FaultyFileLayer;
using testing::readAll;
using testing::TempDir;
using testing::writeAll;
using Call = FaultyFileLayer::Call;

// The file names that syncing tools and people give a second copy of project_<id>.json.
const char* const kCopyNames[] = {
    "project_%1.sync-conflict-20261216-120000-ABCDEFG.json",
    "project_%1-LAPTOP-7.json",
    "project_%1 (Site laptop's conflicted copy 2026-12-16).json",
    "project_%1 (conflicted copy 2026-12-16 120000).json",
    "project_%1 (2).json",
};

Project job(const QString& notes) {
    Project p;
    p.name = "Mill East";
    p.jobNumber = "J-12";
    p.notes = notes;
    p.areas.append(Area{}).structures.append(Structure{}).name = "P1";
    return p;
}

// Each test gets its own temporary folder with an empty data folder. Each call to load builds a
// new FileStore and keeps it in store, so store->whenIdle() always waits on the store of the most
// recent load.
class DocumentCopiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // put and writeAll write straight into data/, so the folder is made before any test puts a
        // document there.
        QDir().mkpath(dir.path() + "/data");
        // Load writes its messages to this log, so a test can check what was done with each copy.
        // TearDown sets the file back to empty so no later test writes into this folder after it
        // is gone.
        debugLog::setFile(dir.file("debug.log"));
    }
    void TearDown() override { debugLog::setFile({}); }

    // The default is a writing load through the real file system. FolderUse::read is used where a
    // test checks that nothing on disk changes, and a FaultyFileLayer is passed in to make chosen
    // file calls fail.
    std::unique_ptr<AppState> load(FolderUse use = FolderUse::write,
                                   std::shared_ptr<FileLayer> io = systemFileLayer()) {
        store = std::make_shared<FileStore>(dir.path(), std::move(io));
        return AppState::load(store, {}, use);
    }
    QString dataFile(const QString& name) const { return dir.path() + "/data/" + name; }
    void put(const QString& fileName, const Project& p) {
        writeAll(dataFile(fileName), QByteArray::fromStdString(projectDocumentText(p)));
    }
    // This is a snapshot of the data folder, name to bytes, ordered by name through std::map.
    // Comparing two snapshots shows that a load wrote, renamed and removed nothing.
    std::map<QString, QByteArray> files() const {
        std::map<QString, QByteArray> out;
        for (const QString& name : QDir(dir.path() + "/data").entryList(QDir::Files))
            out[name] = readAll(dataFile(name));
        return out;
    }
    // If nothing was logged there is no debug.log. In that case an empty string comes back, so
    // contains() checks fail instead of reading a missing file.
    QString log() const {
        return QFile::exists(dir.file("debug.log")) ? readAll(dir.file("debug.log")) : "";
    }

    TempDir dir;
    std::shared_ptr<FileStore> store;
};

// The ids go into a set so that comparisons between loads ignore the order of projects().
std::set<QString> idsOf(const AppState& state) {
    std::set<QString> ids;
    for (const Project& p : state.projects()) ids.insert(p.id);
    return ids;
}

// For each copy name pattern, the data folder is first emptied, so files left from the previous
// pattern are not counted in this one.
TEST_F(DocumentCopiesTest, EveryKindOfCopyBecomesAProjectOfItsOwnWithNothingLost) {
    for (const char* pattern : kCopyNames) {
        SCOPED_TRACE(pattern);
        for (const QString& name : QDir(dir.path() + "/data").entryList(QDir::Files))
            QFile::remove(dataFile(name));
        // ours sits in the proper document and theirs in the copy file. Both hold the same id but
        // differ in notes and in the structure name. The copy's file name comes from the pattern
        // with %1 replaced by ours.id.
        const Project ours = job("written on the office machine");
        Project theirs = ours;
        theirs.notes = "written on the site laptop";
        theirs.areas[0].structures[0].name = "P1 (moved)";
        const QString copyFile = QString(pattern).arg(ours.id);
        put("project_" + ours.id + ".json", ours);
        put(copyFile, theirs);
        const auto before = files();

        // A reading command shows the two apart and writes nothing.
        std::set<QString> shown;
        {
            // The reading load lives in its own scope, so it is gone before the writing load
            // starts. The snapshot that follows shows that it split the copy off only in memory.
            auto reader = load(FolderUse::read);
            shown = idsOf(*reader);
            EXPECT_EQ(reader->projects().size(), 2u);
        }
        EXPECT_EQ(files(), before);

        auto state = load();
        ASSERT_EQ(state->projects().size(), 2u);
        // The ids match between the reading and the writing load, so the copy's id is worked out
        // the same way each time from what is on disk.
        EXPECT_EQ(idsOf(*state), shown);
        ASSERT_NE(state->projectById(ours.id), nullptr);
        EXPECT_EQ(*state->projectById(ours.id), ours);
        const Project* copy = nullptr;
        for (const Project& p : state->projects())
            if (p.id != ours.id) copy = &p;
        ASSERT_NE(copy, nullptr);
        // The copy keeps all of theirs and gains three things: a new id, " (conflict copy)" added
        // to the name ("Mill East" becomes "Mill East (conflict copy)"), and conflictOf pointing
        // at the job it was copied from.
        Project expected = theirs;
        expected.id = copy->id;
        expected.name = "Mill East (conflict copy)";
        expected.conflictOf = ours.id;
        EXPECT_EQ(*copy, expected);

        // The copy's file has been replaced by the copy's own document.
        await(store->whenIdle());
        const QString copyDoc = "project_" + copy->id + ".json";
        EXPECT_EQ(files().size(), 2u);
        EXPECT_FALSE(QFile::exists(dataFile(copyFile)));
        EXPECT_EQ(projectFromDocument(readAll(dataFile(copyDoc)).toStdString()), *copy);
        EXPECT_TRUE(log().contains("Kept the copy " + copyFile + " apart as " + copyDoc));

        // The next start finds two plain documents.
        const auto mended = files();
        auto again = load();
        EXPECT_EQ(idsOf(*again), shown);
        EXPECT_EQ(files(), mended);
    }
}

// Three cases share one folder. The lone copy's job has no document, so the copy becomes its
// document. first and second are both copies with no document; by name "-LAPTOP-7" sorts before
// "-SITE-2", so first takes the id and second becomes a conflict copy. same's copy matches its
// document and is simply removed. That gives four projects.
TEST_F(DocumentCopiesTest, ACopyTakesThePlaceOfAMissingDocumentAndAnIdenticalOneGoes) {
    const Project lone = job("only the copy is left");
    put("project_" + lone.id + " (2).json", lone);
    // Two copies of one job without its document: the first by name takes its place.
    const Project first = job("first");
    Project second = first;
    second.notes = "second";
    put("project_" + first.id + "-LAPTOP-7.json", first);
    put("project_" + first.id + "-SITE-2.json", second);
    // A copy that holds what its document holds adds nothing.
    const Project same = job("same on both machines");
    put("project_" + same.id + ".json", same);
    put("project_" + same.id + " (conflicted copy 2026-12-16 120000).json", same);

    auto state = load();
    await(store->whenIdle());
    ASSERT_EQ(state->projects().size(), 4u);
    EXPECT_EQ(*state->projectById(lone.id), lone);
    EXPECT_EQ(*state->projectById(first.id), first);
    EXPECT_EQ(*state->projectById(same.id), same);
    std::set<QString> names;
    // Only the file names are compared. The expected set holds the three plain documents plus the
    // new document of the one conflict copy, added in the loop below.
    for (const auto& [name, bytes] : files()) names.insert(name);
    std::set<QString> expected{"project_" + lone.id + ".json", "project_" + first.id + ".json",
                               "project_" + same.id + ".json"};
    for (const Project& p : state->projects()) {
        // The only project that is none of the three known ids is the one made from second.
        if (p.id == lone.id || p.id == first.id || p.id == same.id) continue;
        EXPECT_EQ(p.notes, "second");
        EXPECT_EQ(p.name, "Mill East (conflict copy)");
        expected.insert("project_" + p.id + ".json");
    }
    EXPECT_EQ(names, expected);
}

// Neither document has a usable id, so each takes the part of its file name after "project_":
// "project_hand-made.json" gives "hand-made". Two loads and the unchanged snapshot show that this
// id is never written back into the file.
TEST_F(DocumentCopiesTest, ADocumentWithoutAnIdKeepsTheOneItsNameGives) {
    writeAll(dataFile("project_hand-made.json"), R"({"name":"Typed by hand"})");
    writeAll(dataFile("project_blank.json"), R"({"id":"","name":"Blank id"})");
    const auto before = files();
    for (int run = 0; run < 2; ++run) {
        auto state = load();
        EXPECT_EQ(idsOf(*state), (std::set<QString>{"hand-made", "blank"}));
        EXPECT_EQ(state->projectById("hand-made")->name, "Typed by hand");
    }
    EXPECT_EQ(files(), before);
}

// The copy's new document is written before its file is removed: a crash or a fault between
// the two leaves both, and the next start ends the work without making a third project.
TEST_F(DocumentCopiesTest, AFaultBetweenTheTwoStepsLeavesBothAndTheNextStartEndsTheWork) {
    // step names the case in the trace, and call is the FileLayer call made to fail.
    // newDocumentWritten tells whether the copy's new document was already in place when the fault
    // came. A failed rename leaves it out; a failed removal leaves it written next to the copy.
    struct Fault {
        const char* step;
        Call call;
        bool newDocumentWritten;
    };
    for (const Fault fault : {Fault{"the new document", Call::rename, false},
                              Fault{"the copy's removal", Call::removeFile, true}}) {
        SCOPED_TRACE(fault.step);
        for (const QString& name : QDir(dir.path() + "/data").entryList(QDir::Files))
            QFile::remove(dataFile(name));
        const Project ours = job("ours");
        Project theirs = ours;
        theirs.notes = "theirs";
        const QString copyFile = "project_" + ours.id + ".sync-conflict-20261216-120000-X.json";
        put("project_" + ours.id + ".json", ours);
        put(copyFile, theirs);

        auto io = std::make_shared<FaultyFileLayer>();
        // The next call of the chosen kind on a path under /data/ fails with EIO.
        io->failNext(fault.call, EIO, 1, -1, "/data/");
        std::set<QString> ids;
        {
            auto state = load(FolderUse::write, io);
            await(store->whenIdle());
            ids = idsOf(*state);
            EXPECT_EQ(ids.size(), 2u);
        }
        EXPECT_TRUE(QFile::exists(dataFile(copyFile)));
        // There are two files when the new document never landed: the document and the copy. There
        // are three when only the removal failed, because the copy's new document is there too.
        EXPECT_EQ(files().size(), fault.newDocumentWritten ? 3u : 2u);
        EXPECT_TRUE(log().contains("Could not keep the copy " + copyFile + " apart: "));

        // A clean start finishes the job. It gives the copy the same id as before, so no third
        // project appears, and it removes the copy's file.
        auto state = load();
        await(store->whenIdle());
        EXPECT_EQ(idsOf(*state), ids);
        EXPECT_FALSE(QFile::exists(dataFile(copyFile)));
        EXPECT_EQ(files().size(), 2u);
        // The notes check shows that the two contents were not swapped while the interrupted work
        // was finished.
        for (const Project& p : state->projects())
            EXPECT_EQ(p.notes, p.id == ours.id ? "ours" : "theirs");
    }
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

// A conflict copy shows its job's photo files: deleting the copy, as merging by hand ends,
// leaves them to the job.
TEST_F(DocumentCopiesTest, DeletingAConflictCopyLeavesTheJobItsPhotos) {
    Project ours = job("ours");
    // Both documents name the same photo file, because theirs is copied from ours after the photo
    // is added.
    Photo& photo = ours.areas[0].structures[0].photos.append(Photo{});
    photo.fileId = "shared-photo";
    Project theirs = ours;
    theirs.notes = "theirs";
    put("project_" + ours.id + ".json", ours);
    put("project_" + ours.id + "-LAPTOP-7.json", theirs);
    QDir().mkpath(dir.path() + "/photos");
    writeAll(dir.path() + "/photos/shared-photo.jpg", "jpeg");

    auto state = load();
    ASSERT_EQ(state->projects().size(), 2u);
    Project* copy = nullptr;
    for (Project& p : state->projects())
        if (p.id != ours.id) copy = &p;
    ASSERT_NE(copy, nullptr);
    // Deleting the copy must not delete the photo file, because the kept job still names it.
    await(state->deleteProject(*copy));
    EXPECT_TRUE(QFile::exists(dir.path() + "/photos/shared-photo.jpg"));

    Project& kept = *state->projectById(ours.id);
    Structure& structure = kept.areas[0].structures[0];
    // Once the kept job drops the photo, no project names the file any more, so it is removed from
    // photos/.
    await(state->deletePhoto(kept, structure, structure.photos[0]));
    EXPECT_FALSE(QFile::exists(dir.path() + "/photos/shared-photo.jpg"));
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

// This builds one version of a template: an id, a version number, a name and a single text block,
// so that two versions differ only where the test sets them.
TestTemplate version(const QString& id, int number, const QString& name) {
    TestTemplate t;
    t.id = id;
    t.version = number;
    t.name = name;
    t.blocks = {Block(BlockKind::text, "notes")};
    return t;
}

// The versions are serialised into the bytes of a templates document, each held as a unique_ptr to
// const the way TemplateVersions stores them.
QByteArray templatesText(const std::vector<TestTemplate>& versions) {
    TemplateVersions list;
    for (const TestTemplate& t : versions) list.push_back(std::make_unique<const TestTemplate>(t));
    return QByteArray::fromStdString(templatesDocumentText(list));
}

// A copy of the templates document adds the versions it holds that are not held; one whose
// version clashes with a held one (same id and version, other content) stays in place.
TEST_F(DocumentCopiesTest, CopiesOfTheTemplatesDocumentAddTheirVersions) {
    // The sync-conflict copy holds the held custom_a v1 plus a new v2, so it adds v2 and is
    // removed. The LAPTOP copy holds a custom_a v1 with another name, which clashes, so it stays
    // in place, yet its custom_b v1 is still added. The LAPTOP file sorts first ('-' before '.'),
    // which is why "Bolt torque" comes before "Anchor check v2".
    const TestTemplate shared = version("custom_a", 1, "Anchor check");
    writeAll(dataFile("templates.json"), templatesText({shared}));
    writeAll(dataFile("templates.sync-conflict-20261216-120000-ABCDEFG.json"),
             templatesText({shared, version("custom_a", 2, "Anchor check v2")}));
    writeAll(dataFile("templates-LAPTOP-7.json"),
             templatesText({version("custom_a", 1, "Anchor check (other)"),
                            version("custom_b", 1, "Bolt torque")}));

    auto reader = load(FolderUse::read);
    // A reading load shows the same three templates in memory. It is reset before the writing
    // load.
    EXPECT_EQ(reader->allTemplates().size(), 3u);
    reader.reset();
    auto state = load();
    std::vector<QString> held;
    for (const auto& t : state->allTemplates()) held.push_back(t->name);
    EXPECT_EQ(held, (std::vector<QString>{"Anchor check", "Bolt torque", "Anchor check v2"}));
    EXPECT_FALSE(QFile::exists(dataFile("templates.sync-conflict-20261216-120000-ABCDEFG.json")));
    EXPECT_TRUE(QFile::exists(dataFile("templates-LAPTOP-7.json")));
    EXPECT_TRUE(log().contains("Left templates-LAPTOP-7.json in place"));
    TemplateVersions stored;
    // The merged list is written back into templates.json, so all three versions are held there.
    readTemplatesDocument(readAll(dataFile("templates.json")).toStdString(), stored);
    EXPECT_EQ(stored.size(), 3u);
}

}  // namespace
}  // namespace kestrova
