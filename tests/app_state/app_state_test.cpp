/*
 * Tests AppState on a FileStore in a temporary folder, mostly through the system file layer and at
 * times through FaultyFileLayer. They cover loading, where stored template versions replace
 * built-ins, bad documents are logged and skipped, and projects are sorted latest first. They also
 * cover adding, saving and deleting projects, records and photos, with the files and changed
 * signals these produce, and template versions, listing and merging. The last test checks that
 * structure saves leave the whole job on disk. Each test loads a fresh state with the three
 * templates from builtIns().
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "app_state/app_state.h"
#include "app_state/debug_log.h"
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

// Every template made here is marked built-in, whether or not it is in builtIns(), and each has
// one number block.
TestTemplate makeTemplate(const QString& id, const QString& name, int version = 1,
                          bool repeatable = false, const QString& instanceLabel = {}) {
    TestTemplate t;
    t.id = id;
    t.name = name;
    t.version = version;
    t.repeatable = repeatable;
    t.instanceLabel = instanceLabel;
    t.builtIn = true;
    t.blocks = {Block(BlockKind::number, "width")};
    return t;
}

const std::vector<TestTemplate>& builtIns() {
    // Function-local static, so every load in every test gets the same list; cracking is the only
    // repeatable one, labelled with "Crack".
    static const std::vector<TestTemplate> list = {
        makeTemplate("safety", "Safety check"),
        makeTemplate("photos", "Photo set"),
        makeTemplate("cracking", "Check for cracking", 1, true, "Crack"),
    };
    return list;
}

class AppStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The data folder exists before load, so writeDoc can place documents for load to read.
        QDir().mkpath(dir.path() + "/data");
        debugLog::setFile(dir.file("debug.log"));
    }
    void TearDown() override { debugLog::setFile({}); }

    // Replaces store on each call; tests reach the files through the store passed to the state.
    std::unique_ptr<AppState> load(std::shared_ptr<FileLayer> io = systemFileLayer()) {
        store = std::make_shared<FileStore>(dir.path(), std::move(io));
        return AppState::load(store, builtIns());
    }
    QString log() const {
        return QFile::exists(dir.file("debug.log")) ? readAll(dir.file("debug.log")) : "";
    }
    // Built straight from the folder, so it works before load has made a store; documents live at
    // data/<name>.json.
    QString docPath(const QString& name) const { return dir.path() + "/data/" + name + ".json"; }
    void writeDoc(const QString& name, const QByteArray& text) { writeAll(docPath(name), text); }

    TempDir dir;
    std::shared_ptr<FileStore> store;
};

// Gives "id@version" for each entry in order, for example "cracking@2".
std::vector<QString> ids(const std::vector<std::unique_ptr<const TestTemplate>>& list) {
    std::vector<QString> out;
    for (const auto& t : list) out.push_back(t->id + "@" + QString::number(t->version));
    return out;
}

TEST_F(AppStateTest, WithoutATemplatesDocumentTheBuiltInsAreHeldInOrder) {
    auto state = load();
    EXPECT_EQ(ids(state->allTemplates()),
              (std::vector<QString>{"safety@1", "photos@1", "cracking@1"}));
    EXPECT_TRUE(state->projects().empty());
}

TEST_F(AppStateTest, StoredVersionsOfABuiltInIdReplaceTheBuiltIn) {
    // Two stored versions of cracking and none of the other templates.
    Json doc = Json::array();
    doc.push_back(makeTemplate("cracking", "Old cracking", 1).toJson());
    doc.push_back(makeTemplate("cracking", "New cracking", 2).toJson());
    writeDoc("templates", QByteArray::fromStdString(doc.dump()));
    auto state = load();
    // The stored versions come first, then the built-ins the document does not name; the built-in
    // cracking@1 is no longer held as such.
    EXPECT_EQ(ids(state->allTemplates()),
              (std::vector<QString>{"cracking@1", "cracking@2", "safety@1", "photos@1"}));
    EXPECT_EQ(state->templates().value("cracking")->name, "New cracking");
    TestRecord record;
    record.templateId = "cracking";
    record.templateVersion = 1;
    // templateFor picks the record's exact version when that version is held.
    EXPECT_EQ(state->templateFor(record)->name, "Old cracking");
    record.templateVersion = 9;  // not held: the latest
    EXPECT_EQ(state->templateFor(record)->name, "New cracking");
    record.templateId = "unknown";
    EXPECT_EQ(state->templateFor(record), nullptr);
}

TEST_F(AppStateTest, BadTemplatesDocumentsAreLoggedAndTheBuiltInsStillLoad) {
    struct Case {
        QByteArray document;
        std::vector<QString> held;
    };
    const QByteArray first =
        QByteArray::fromStdString(makeTemplate("custom_a", "A").toJson().dump());
    // The first two documents are not read at all, which leaves only the built-ins. The last two
    // hold good and bad entries, and custom_a@1 is held once, ahead of the built-ins.
    const Case cases[] = {
        {"{\"not\":\"an array\"}", {"safety@1", "photos@1", "cracking@1"}},
        {"[", {"safety@1", "photos@1", "cracking@1"}},
        {"[" + first + ",{\"name\":5}," + first + "]",
         {"custom_a@1", "safety@1", "photos@1", "cracking@1"}},
        {"[" + first + ",7]", {"custom_a@1", "safety@1", "photos@1", "cracking@1"}},
    };
    for (const Case& c : cases) {
        // Cleared on each pass, so the log check sees only this load's message.
        QFile::remove(dir.file("debug.log"));
        writeDoc("templates", c.document);
        auto state = load();
        EXPECT_EQ(ids(state->allTemplates()), c.held) << c.document.toStdString();
        EXPECT_TRUE(log().contains("Could not read templates: ")) << c.document.toStdString();
    }
}

TEST_F(AppStateTest, UnreadableProjectsAreSkippedAndTheRestSortedLatestFirst) {
    // Written out of order; updatedAt alone decides the sort.
    for (const auto& [id, updated] :
         {std::pair{"old", "2024-01-01T00:00:00.000"}, std::pair{"new", "2024-03-01T00:00:00.000"},
          std::pair{"mid", "2024-02-01T00:00:00.000"}}) {
        writeDoc(QString("project_") + id,
                 QString(R"({"id":"%1","updatedAt":"%2"})").arg(id, updated).toUtf8());
    }
    // A wrong field type, text that is not JSON, and an array where an object belongs.
    writeDoc("project_bad", R"({"name":42})");
    writeDoc("project_notjson", "{{{");
    writeDoc("project_array", "[]");
    auto state = load();
    std::vector<QString> order;
    for (const Project& p : state->projects()) order.push_back(p.id);
    EXPECT_EQ(order, (std::vector<QString>{"new", "mid", "old"}));
    EXPECT_TRUE(log().contains("Could not read project_bad: \"name\" should be a text"));
    EXPECT_TRUE(log().contains("Could not read project_notjson: "));
    EXPECT_TRUE(log().contains("Could not read project_array: "));
}

TEST_F(AppStateTest, AStoreErrorOnOneDocumentSkipsItButAFailedListingFailsTheLoad) {
    writeDoc("project_a", R"({"id":"a"})");
    writeDoc("project_b", R"({"id":"b"})");
    auto io = std::make_shared<FaultyFileLayer>();
    io->failNext(FaultyFileLayer::Call::readFile, EACCES, 2);  // templates and the first project
    auto state = load(io);
    // Only one project survives: a failed read of one document skips it rather than failing the
    // load.
    EXPECT_EQ(state->projects().size(), 1u);
    EXPECT_TRUE(log().contains("Could not read project_"));

    // A failed folder listing instead makes load throw.
    io->failNext(FaultyFileLayer::Call::listDir, EIO);
    EXPECT_THROW(load(io), StoreError);
}

TEST_F(AppStateTest, AddSaveAndDeleteProjects) {
    auto state = load();
    std::vector<StateChange> changes;
    // Records each change in the order the signals arrive.
    QObject::connect(state.get(), &AppState::changed,
                     [&](const StateChange& change) { changes.push_back(change); });
    auto first = std::make_unique<Project>();
    Project& a = *first;
    await(state->addProject(std::move(first)));
    auto second = std::make_unique<Project>();
    Project& b = *second;
    await(state->addProject(std::move(second)));
    // The project added last is listed first.
    EXPECT_EQ(&state->projects()[0], &b);
    using Kind = StateChange::Kind;
    // Each add sends projectList and then project, both with the new id.
    EXPECT_EQ(changes, std::vector<StateChange>({{Kind::projectList, a.id},
                                                 {Kind::project, a.id},
                                                 {Kind::projectList, b.id},
                                                 {Kind::project, b.id}}));

    a.name = "Renamed";
    const DateTime before = a.updatedAt;
    await(state->saveProject(a));
    // The save stamps a new updatedAt, and the document it writes reads back equal to the project.
    EXPECT_NE(a.updatedAt, before);
    EXPECT_EQ(projectFromDocument(readAll(docPath("project_" + a.id)).toStdString()), a);

    // Added straight to the project, with no signal or save of its own.
    Structure& s = a.areas.append(Area{}).structures.append(Structure{});
    Photo* photo = await(state->addPhoto(a, s, "jpeg bytes"));
    // Photos are stored as photos/<fileId>.jpg.
    const QString photoFile = dir.path() + "/photos/" + *photo->fileId + ".jpg";
    EXPECT_EQ(readAll(photoFile), "jpeg bytes");
    const QString id = a.id;
    // Deleting the project removes its photo files and its document.
    await(state->deleteProject(a));
    EXPECT_FALSE(QFile::exists(photoFile));
    EXPECT_FALSE(QFile::exists(docPath("project_" + id)));
    EXPECT_EQ(state->projects().size(), 1u);
    // The save, the photo's save, then the delete: each names the project.
    EXPECT_EQ(std::vector<StateChange>(changes.begin() + 4, changes.end()),
              std::vector<StateChange>(
                  {{Kind::project, id}, {Kind::project, id}, {Kind::projectList, id}}));
}

TEST_F(AppStateTest, DeletingAJobDeletesItsApprovedReportsAndNoOtherJobsFiles) {
    auto state = load();
    auto owned = std::make_unique<Project>();
    Project& job = *owned;
    await(state->addProject(std::move(owned)));
    // Another job whose id begins with this one's, as if it were a version.
    auto other = std::make_unique<Project>();
    // An id made by adding "_v2", so this job's reports look like versions of the other job's.
    other->id = job.id + "_v2";
    await(state->addProject(std::move(other)));
    const QString id = job.id;

    // Only report_<id>_v followed by digits and nothing more belongs to this job; for example _v1
    // and _v2 go, but _v, _v1b and _v2_v1 stay.
    const QStringList deleted = {"report_" + id + "_v1", "report_" + id + "_v2"};
    const QStringList kept = {
        "report_" + id + "_v2_v1",  // version 1 of the other job
        "report_" + id + "_v",      // no version
        "report_" + id + "_v1b",    // not a version
        "report_" + id + "x_v1",    // a job whose id is longer
        "report_other_v1",
    };
    // Reports are written through writePhoto, so they live beside the photos and photoPath finds
    // them.
    for (const QString& file : deleted + kept) await(store->writePhoto(file, "%PDF"));
    await(state->deleteProject(job));

    for (const QString& file : deleted)
        EXPECT_FALSE(QFile::exists(store->photoPath(file))) << file.toStdString();
    for (const QString& file : kept)
        EXPECT_TRUE(QFile::exists(store->photoPath(file))) << file.toStdString();
    EXPECT_FALSE(QFile::exists(docPath("project_" + id)));
    // The other job's document is untouched.
    EXPECT_TRUE(QFile::exists(docPath("project_" + id + "_v2")));
}

TEST_F(AppStateTest, RepeatedBlockIdsAndOptionsInTheTemplatesDocumentAreMendedAndLogged) {
    TestTemplate repeated = makeTemplate("custom_r", "Repeats");
    // The choice block repeats the id "b1" and lists "Minor" twice, once more as its flag answer.
    Block pick(BlockKind::choice, "b1");
    pick.options = {"Minor", "Major", "Minor"};
    pick.flagAnswer = "Minor";
    Block grid(BlockKind::table, "b1-2");
    // Two columns with the same id "c".
    grid.columns = {ColumnDef(CellKind::text, "c"), ColumnDef(CellKind::text, "c")};
    repeated.blocks = {Block(BlockKind::number, "b1"), pick, grid};
    const TestTemplate after = makeTemplate("custom_after", "After");
    writeDoc("templates",
             QByteArray::fromStdString(Json::array({repeated.toJson(), after.toJson()}).dump()));

    for (int run = 0; run < 2; ++run) {  // the same ids every time the document is read
        SCOPED_TRACE(run);
        auto state = load();
        const TestTemplate* mended = state->templates().value("custom_r");
        ASSERT_TRUE(mended);
        QStringList blockIds;
        for (const Block& b : mended->blocks) blockIds.append(b.id);
        // "b1-2" is taken by the table, so the second "b1" becomes "b1-3".
        EXPECT_EQ(blockIds, QStringList({"b1", "b1-3", "b1-2"}));
        // The repeated option is dropped and the first kept; the flag answer still names it.
        EXPECT_EQ(mended->blocks[1].options, QStringList({"Minor", "Major"}));
        EXPECT_EQ(mended->blocks[1].flagAnswer, "Minor");
        // The second "c" becomes "c-2".
        EXPECT_EQ(mended->blocks[2].columns[1].id, "c-2");
        // The rest of the document is read.
        EXPECT_TRUE(state->templates().contains("custom_after"));
        // The store is dropped before the next pass loads with a new one.
        store.reset();
    }
    // The log names the template with its id and version and gives the block's old and new ids.
    EXPECT_TRUE(
        log().contains("Mended templates.json: Template \"Repeats\" (custom_r, version 1): "
                       "a second block with the id \"b1\" is now \"b1-3\""))
        << log().toStdString();
    // The option message uses the block's mended id.
    EXPECT_TRUE(log().contains("the option \"Minor\" of the block \"b1-3\" was listed again"));
}

TEST_F(AppStateTest, StructuresAndRecordsFollowThePlanAndLabelRules) {
    auto state = load();
    auto owned = std::make_unique<Project>();
    Project& p = *owned;
    // Both plan entries should appear on every new structure.
    p.plan = {"safety", "cracking"};
    Area& area = p.areas.append(Area{});
    await(state->addProject(std::move(owned)));

    Structure& s = state->addStructure(p, area, "P1", "Concrete pedestal");
    ASSERT_EQ(s.plan.size(), 2u);
    EXPECT_EQ(s.plan[1].templateId, "cracking");
    EXPECT_EQ(s.plan[1].decision, PlanDecision::todo);

    const TestTemplate& cracking = builtIns()[2];
    // A repeatable template with a label word numbers its records after that word.
    EXPECT_EQ(state->newRecord(p, s, cracking).label, "Crack 1");
    TestRecord& second = state->newRecord(p, s, cracking);
    EXPECT_EQ(second.label, "Crack 2");
    await(state->deleteRecord(p, s, s.records[0]));
    // With one cracking record left, the next is numbered 2 again, while the kept record keeps its
    // label "Crack 2".
    EXPECT_EQ(state->newRecord(p, s, cracking).label, "Crack 2");  // labels are not renumbered

    const TestTemplate noWord = makeTemplate("custom_r", "R", 3, true, "");
    const TestRecord& hashed = state->newRecord(p, s, noWord);
    // No label word gives "#" followed by the number.
    EXPECT_EQ(hashed.label, "# 1");
    // The record stores the version of the template it was made from.
    EXPECT_EQ(hashed.templateVersion, 3);
    // photos is not repeatable, so its record has no label.
    EXPECT_EQ(state->newRecord(p, s, builtIns()[1]).label, "");
    // A record of a template outside the plan adds a plan entry for that template.
    EXPECT_NE(s.entryFor("custom_r"), nullptr);

    s.entryFor("safety")->decision = PlanDecision::skipped;
    s.entryFor("safety")->reason = "No access";
    state->newRecord(p, s, builtIns()[0]);
    EXPECT_EQ(s.entryFor("safety")->decision, PlanDecision::todo);
    EXPECT_EQ(s.entryFor("safety")->reason, "No access");

    // Static; it changes only the structure, and the record made for photos stays.
    AppState::setPlanned(s, "photos", false);
    EXPECT_EQ(s.entryFor("photos"), nullptr);
    EXPECT_EQ(s.recordsFor("photos").size(), 1u);
    AppState::unawaited(state->saveProject(p));  // the caller saves

    // The unawaited saves end with the latest content on disk.
    await(store->whenIdle());
    // The document written last matches the project with every change above.
    EXPECT_EQ(projectFromDocument(readAll(docPath("project_" + p.id)).toStdString()), p);
}

TEST_F(AppStateTest, DeletingARecordDeletesItsPhotosButNotTheGeneralOnes) {
    auto state = load();
    auto owned = std::make_unique<Project>();
    Project& p = *owned;
    Structure& s = p.areas.append(Area{}).structures.append(Structure{});
    await(state->addProject(std::move(owned)));
    TestRecord& record = state->newRecord(p, s, builtIns()[0]);
    const QString recordId = record.id;
    // Tied to the record through its id; the other photo is general.
    Photo* tied = await(state->addPhoto(p, s, "tied", QString("photo1"), recordId));
    Photo* general = await(state->addPhoto(p, s, "general"));
    const QString tiedFile = *tied->fileId;
    const QString generalFile = *general->fileId;

    // The tied photo leaves the structure, the photos folder and the cache, while the general one
    // stays.
    await(state->deleteRecord(p, s, record));
    EXPECT_TRUE(s.records.empty());
    ASSERT_EQ(s.photos.size(), 1u);
    EXPECT_EQ(s.photos[0].fileId, generalFile);
    EXPECT_FALSE(QFile::exists(dir.path() + "/photos/" + tiedFile + ".jpg"));
    EXPECT_FALSE(state->photoCache().find(tiedFile).has_value());
    EXPECT_TRUE(QFile::exists(dir.path() + "/photos/" + generalFile + ".jpg"));
}

TEST_F(AppStateTest, PhotoBytesFromCacheOrFile) {
    auto state = load();
    Photo noFile;
    // A photo without a file id has no bytes at all.
    EXPECT_FALSE(await(state->photoBytes(noFile)).has_value());
    Photo missing;
    missing.fileId = "gone";
    // A missing file gives empty bytes rather than none.
    EXPECT_EQ(await(state->photoBytes(missing)), QByteArray());
    writeAll(dir.path() + "/photos/gone.jpg", "late");
    EXPECT_EQ(await(state->photoBytes(missing)), QByteArray());  // not looked for again...
    await(state->checkDataFolder());  // ...until the folder shows that it has arrived
    EXPECT_EQ(await(state->photoBytes(missing)), QByteArray("late"));

    Photo onDisk;
    onDisk.fileId = "disk";
    writeAll(dir.path() + "/photos/disk.jpg", "bytes");
    // The first read comes from the file and fills the cache.
    EXPECT_EQ(await(state->photoBytes(onDisk)), QByteArray("bytes"));
    QFile::remove(dir.path() + "/photos/disk.jpg");
    EXPECT_EQ(await(state->photoBytes(onDisk)), QByteArray("bytes"));  // cached
}

TEST_F(AppStateTest, TemplateListOrderAndVersions) {
    auto state = load();
    TestTemplate edited = builtIns()[2];
    edited.name = "Cracks (edited)";
    // Saving over the built-in cracking@1 makes version 2.
    EXPECT_EQ(await(state->saveTemplate(edited))->version, 2);
    TestTemplate zulu = makeTemplate("custom_z", "Zulu");
    TestTemplate alpha = makeTemplate("custom_a", "Alpha", 5);
    TestTemplate lower = makeTemplate("custom_l", "alpha");
    EXPECT_EQ(await(state->saveTemplate(zulu))->version, 1);
    EXPECT_EQ(await(state->saveTemplate(alpha))->version, 5);  // a new id keeps its version
    await(state->saveTemplate(lower));
    TestTemplate archived = builtIns()[1];
    // Archived templates are left out of templateList.
    archived.archived = true;
    await(state->saveTemplate(archived));

    std::vector<QString> names;
    for (const TestTemplate* t : state->templateList()) names.push_back(t->name);
    // Built-in ids come first, in built-in order, then the others by name with "Zulu" ahead of
    // "alpha"; photos is archived and therefore missing.
    EXPECT_EQ(names,
              (std::vector<QString>{"Safety check", "Cracks (edited)", "Alpha", "Zulu", "alpha"}));

    // Held at versions 1 and 3: stored as 4.
    await(state->mergeTemplates({makeTemplate("custom_v", "V", 3)}));
    // The saved version is one more than the highest held version, 3.
    EXPECT_EQ(await(state->saveTemplate(makeTemplate("custom_v", "V")))->version, 4);

    // The document holds every version, built-ins included, and reads back the same.
    store.reset();
    // A new store on the same folder, whose load must give the same ids and versions.
    auto reloaded = AppState::load(std::make_shared<FileStore>(dir.path()), builtIns());
    EXPECT_EQ(ids(reloaded->allTemplates()), ids(state->allTemplates()));
}

TEST_F(AppStateTest, MergingHeldTemplatesWritesNothing) {
    auto state = load();
    // Both versions are already held, so no document is written.
    await(state->mergeTemplates({builtIns()[0], builtIns()[1]}));
    EXPECT_FALSE(QFile::exists(docPath("templates")));
    EXPECT_EQ(store->counters().docWrites, 0u);
    // A new version makes the merge write the templates document.
    await(state->mergeTemplates({makeTemplate("safety", "Safety v2", 2)}));
    EXPECT_TRUE(QFile::exists(docPath("templates")));
    EXPECT_EQ(state->templates().value("safety")->version, 2);
}

TEST_F(AppStateTest, StoreErrorsReachTheCallerAndTheMemoryChangeStays) {
    auto io = std::make_shared<FaultyFileLayer>();
    auto state = load(io);
    auto owned = std::make_unique<Project>();
    Project& p = *owned;
    // The project document's write fails once.
    io->failNext(FaultyFileLayer::Call::writeFile, ENOSPC);
    EXPECT_THROW(await(state->addProject(std::move(owned))), StoreError);
    // The project is still listed.
    EXPECT_EQ(state->projects().size(), 1u);  // added in memory
    EXPECT_FALSE(QFile::exists(docPath("project_" + p.id)));

    // With the one injected failure used up, this save succeeds.
    await(state->saveProject(p));
    Structure& s = p.areas.append(Area{}).structures.append(Structure{});
    io->failNext(FaultyFileLayer::Call::writeFile, ENOSPC);
    // This time the photo's write fails, and the photo is not added.
    EXPECT_THROW(await(state->addPhoto(p, s, "bytes")), StoreError);
    EXPECT_TRUE(s.photos.empty());

    io->failNext(FaultyFileLayer::Call::removeFile, EACCES);
    EXPECT_THROW(await(state->deleteProject(p)), StoreError);
    EXPECT_TRUE(state->projects().empty());  // removed in memory
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

// Saves of one structure keep the others' text from the last save: what is on disk must read
// as the whole job after each, however the saves of one structure and of the whole job, and
// changes told by others, follow each other.
TEST_F(AppStateTest, SavesOfOneStructureWriteTheWholeJob) {
    auto state = load();
    auto made = std::make_unique<Project>();
    Project& job = *made;
    await(state->addProject(std::move(made)));
    Area& area = job.areas.append(Area{});
    // Three structures, saved together so that the document holds all of them.
    for (const char* name : {"P1", "P2", "P3"}) area.structures.append(Structure{}).name = name;
    await(state->saveProject(job));
    // The raw document text, compared with the text the whole project gives.
    const auto onDisk = [&] { return readAll(docPath("project_" + job.id)).toStdString(); };

    Structure& p2 = area.structures[1];
    // Keystrokes in one structure's notes, each saved on its own; the document must still read as
    // the whole job.
    for (const char* typed : {"0", "0.", "0.4"}) {
        p2.notes = typed;
        await(state->saveStructure(job, p2));
        EXPECT_EQ(onDisk(), projectDocumentText(job));
    }
    // The job's details typed in.
    for (const char* typed : {"U", "Un", "Unit 4"}) {
        job.name = typed;
        // A save of the job details also writes the whole document.
        await(state->saveJobDetails(job));
        EXPECT_EQ(onDisk(), projectDocumentText(job));
    }
    // A structure added by a whole save, then typing in it.
    Structure& p4 = area.structures.append(Structure{});
    // The whole save puts P4 in the document before P4's own structure save.
    await(state->saveProject(job));
    p4.notes = "new";
    await(state->saveStructure(job, p4));
    EXPECT_EQ(onDisk(), projectDocumentText(job));
    // A burst of saves coalesced by the store: the last text wins.
    std::vector<QFuture<void>> burst;
    // Fifty saves are asked for before any is awaited, and the store may merge them.
    for (int i = 0; i < 50; ++i) {
        p2.notes = QString::number(i);
        burst.push_back(state->saveStructure(job, p2));
    }
    for (QFuture<void>& saved : burst) await(saved);
    // Index 1 is P2, whose notes hold the last value typed, 49.
    EXPECT_EQ(projectFromDocument(onDisk()).structures()[1]->notes, "49");
    EXPECT_EQ(onDisk(), projectDocumentText(job));
}

}  // namespace
}  // namespace kestrova
