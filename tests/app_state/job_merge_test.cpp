// Bringing a conflict copy back into its job: what differs, the choices, and the merge written
// only when nothing changed meanwhile.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <map>

#include "app_state/app_state.h"
#include "app_state/debug_log.h"
#include "app_state/job_merge.h"
#include "models/futures.h"
#include "models/ids.h"
#include "support/printers.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::readAll;
using testing::TempDir;
using testing::writeAll;
using Kind = MergeItem::Kind;
using Presence = MergeItem::Presence;

// One area with the structures P1 and P2, each planned for "cracking".
Project twoStructureJob() {
    Project job;
    job.name = "Pump base";
    job.client = "Acme";
    Area& area = job.areas.append(Area{});
    area.name = "Area 1";
    for (const char* name : {"P1", "P2"}) {
        Structure& s = area.structures.append(Structure{});
        s.name = name;
        s.plan.append(PlanEntry{"cracking", PlanDecision::todo, ""});
    }
    return job;
}

// What the program makes of a copy of the job's document: the same content under a new id.
Project conflictCopyOf(const Project& job) {
    // Copying the whole job keeps the ids of its areas, structures and records, so the comparison
    // sees each of them as one item held by both sides; only the job id, the name suffix and the
    // conflictOf link tell the copy apart.
    Project copy = job;
    copy.id = newId();
    copy.name += kConflictCopySuffix;
    // JobMerge refuses a copy whose conflictOf names another job, as the end of
    // SameContentsDifferNotByUpdateTimesNorTheOrderOfAnswers checks.
    copy.conflictOf = job.id;
    return copy;
}

// Counts across the job's structures() list rather than within one area; with the single area of
// twoStructureJob, index 0 is P1 and index 1 is P2.
Structure& structureOf(const Project& project, std::size_t index) {
    return *project.structures().at(index);
}

// The template id matches the structure's plan entry; values() hands back the record's values by
// reference, so the assignment replaces them in place.
TestRecord& addRecord(Structure& s, const QString& label, Json values) {
    TestRecord& r = s.records.append(TestRecord{});
    r.templateId = "cracking";
    r.label = label;
    r.values() = std::move(values);
    return r;
}

// A photo with a recordId belongs to that test entry and is kept or dropped with it in a merge;
// with nullopt it is a general photo of the structure and becomes a merge item of its own.
Photo& addPhoto(Structure& s, const std::optional<QString>& recordId, const QString& caption = {}) {
    Photo& p = s.photos.append(Photo{});
    p.fileId = newId();
    p.recordId = recordId;
    p.caption = caption;
    return p;
}

// Returns the first matching item; on no match it records a test failure and returns items.size(),
// one past the last item.
std::size_t indexOf(const JobMerge& merge, Kind kind, Presence presence) {
    const auto& items = merge.items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == kind && items[i].presence == presence) return i;
    ADD_FAILURE() << "no such item";
    return items.size();
}

QStringList namesOf(const OwnedList<Structure>& structures) {
    QStringList names;
    for (const Structure& s : structures) names << s.name;
    return names;
}

QStringList photoIdsOf(const Structure& s) {
    QStringList ids;
    for (const Photo& p : s.photos) ids << p.id;
    return ids;
}

TEST(JobMerge, WhatOnlyOneSideHoldsIsKeptFromItAndCanBeDropped) {
    Project job = twoStructureJob();
    Project copy = conflictCopyOf(job);
    // The job holds a record and its photo on P1 only; the copy holds a record and photo on P2, a
    // general photo on P1, a new structure P3 and a new area with T1.
    const TestRecord& mine = addRecord(structureOf(job, 0), "Crack 1", {{"width", 0.3}});
    const Photo& minePhoto = addPhoto(structureOf(job, 0), mine.id);
    const TestRecord& theirs = addRecord(structureOf(copy, 1), "Crack 1", {{"width", 0.7}});
    const Photo& theirPhoto = addPhoto(structureOf(copy, 1), theirs.id);
    const Photo& general = addPhoto(structureOf(copy, 0), std::nullopt, "North face");
    copy.areas[0].structures.append(Structure{}).name = "P3";
    Area& yard = copy.areas.append(Area{});
    yard.name = "Yard";
    yard.structures.append(Structure{}).name = "T1";

    JobMerge merge(job, copy);
    EXPECT_TRUE(merge.ready());
    // A test entry carries its photos, an area its structures.
    std::vector<std::tuple<Kind, Presence, QString>> found;
    for (const MergeItem& item : merge.items())
        found.emplace_back(item.kind, item.presence, item.structureName + item.areaName);
    // Five items: T1 and both record photos are not listed on their own, because the Yard area
    // carries T1 and each record carries its photo, while the general photo belongs to no record
    // and stands alone.
    const std::vector<std::tuple<Kind, Presence, QString>> expected = {
        {Kind::area, Presence::copyOnly, "Yard"},
        {Kind::record, Presence::originalOnly, "P1Area 1"},
        {Kind::photo, Presence::copyOnly, "P1Area 1"},
        {Kind::record, Presence::copyOnly, "P2Area 1"},
        {Kind::structure, Presence::copyOnly, "P3Area 1"},
    };
    EXPECT_EQ(found, expected);
    // By default each item keeps the side that holds it, so nothing held by one side only is lost
    // until a choice drops it.
    for (const MergeItem& item : merge.items())
        EXPECT_EQ(item.choice,
                  item.presence == Presence::originalOnly ? MergeSide::original : MergeSide::copy);

    // The merge keeps the job's identity: its id, its name without the copy suffix, its creation
    // time and no conflictOf link.
    Project merged = merge.merged();
    EXPECT_EQ(merged.id, job.id);
    EXPECT_EQ(merged.name, "Pump base");
    EXPECT_TRUE(merged.conflictOf.isEmpty());
    EXPECT_EQ(merged.createdAt, job.createdAt);
    ASSERT_EQ(merged.areas.size(), 2u);
    EXPECT_EQ(namesOf(merged.areas[0].structures), QStringList({"P1", "P2", "P3"}));
    EXPECT_EQ(namesOf(merged.areas[1].structures), QStringList({"T1"}));
    const Structure& p1 = merged.areas[0].structures[0];
    const Structure& p2 = merged.areas[0].structures[1];
    ASSERT_EQ(p1.records.size(), 1u);
    EXPECT_EQ(p1.records[0], mine);
    // The job's own photo comes first, then the general photo taken in from the copy.
    EXPECT_EQ(photoIdsOf(p1), QStringList({minePhoto.id, general.id}));
    ASSERT_EQ(p2.records.size(), 1u);
    EXPECT_EQ(p2.records[0], theirs);
    EXPECT_EQ(photoIdsOf(p2), QStringList({theirPhoto.id}));

    // Taking the other side drops it, with what it carries.
    merge.choose(indexOf(merge, Kind::record, Presence::copyOnly), MergeSide::original);
    merge.choose(indexOf(merge, Kind::area, Presence::copyOnly), MergeSide::original);
    merge.choose(indexOf(merge, Kind::record, Presence::originalOnly), MergeSide::copy);
    merged = merge.merged();
    ASSERT_EQ(merged.areas.size(), 1u);
    EXPECT_TRUE(merged.areas[0].structures[1].records.empty());
    EXPECT_TRUE(merged.areas[0].structures[1].photos.empty());
    EXPECT_TRUE(merged.areas[0].structures[0].records.empty());
    EXPECT_EQ(photoIdsOf(merged.areas[0].structures[0]), QStringList({general.id}));
}

TEST(JobMerge, WhatChangedOnBothWaitsForAChoiceThatPreferDecides) {
    Project job = twoStructureJob();
    TestRecord& record = addRecord(structureOf(job, 0), "Crack 1", {{"width", 0.4}, {"depth", 2}});
    // Set before the copy is made, so both sides start with the same time; the copy's record is
    // then given a later one.
    record.updatedAt = DateTime::fromFields(2026, 12, 16, 10);
    Project copy = conflictCopyOf(job);
    copy.client = "Acme Ltd";
    TestRecord& theirs = structureOf(copy, 0).records[0];
    theirs.values()["width"] = 0.6;
    theirs.complete = true;
    theirs.updatedAt = DateTime::fromFields(2026, 12, 16, 11);
    structureOf(copy, 1).notes = "Spalling at the base";

    JobMerge merge(job, copy);
    // Three items are open: the job's client, the P1 record (its differing fields listed as
    // "width, complete") and the notes of P2; merged() throws while any stays open.
    const auto open = merge.undecided();
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0]->kind, Kind::jobField);
    EXPECT_EQ(open[0]->field, "client");
    EXPECT_EQ(open[0]->originalText, "Acme");
    EXPECT_EQ(open[0]->copyText, "Acme Ltd");
    EXPECT_EQ(open[1]->kind, Kind::record);
    EXPECT_EQ(open[1]->structureName, "P1");
    EXPECT_EQ(open[1]->label, "Crack 1");
    EXPECT_EQ(open[1]->templateId, "cracking");
    EXPECT_EQ(open[1]->field, "width, complete");
    EXPECT_EQ(open[1]->originalUpdatedAt, record.updatedAt);
    EXPECT_EQ(open[1]->copyUpdatedAt, theirs.updatedAt);
    EXPECT_EQ(open[2]->kind, Kind::structureField);
    EXPECT_EQ(open[2]->structureName, "P2");
    EXPECT_EQ(open[2]->field, "notes");
    EXPECT_THROW(merge.merged(), MergeError);

    struct Case {
        MergeSide side;
        const Project& source;
    };
    // Each case works on its own copy of the merge, so the later single choices still start from
    // three undecided items.
    for (const Case& c : {Case{MergeSide::original, job}, Case{MergeSide::copy, copy}}) {
        SCOPED_TRACE(c.side == MergeSide::copy ? "copy" : "original");
        JobMerge decided = merge;
        // preferForAll settles every open item for one side, so the result takes client, record
        // and notes all from that side.
        decided.preferForAll(c.side);
        Project merged = decided.merged();
        EXPECT_EQ(merged.client, c.source.client);
        EXPECT_EQ(merged.areas[0].structures[0].records[0], structureOf(c.source, 0).records[0]);
        EXPECT_EQ(merged.areas[0].structures[1].notes, structureOf(c.source, 1).notes);
    }

    // One choice each.
    merge.choose(0, MergeSide::copy);
    merge.choose(1, MergeSide::original);
    // Item 2 is still open, so the merge is not ready.
    EXPECT_FALSE(merge.ready());
    merge.choose(2, MergeSide::copy);
    const Project merged = merge.merged();
    EXPECT_EQ(merged.client, "Acme Ltd");
    // Taking the original record takes it whole, its updatedAt and complete flag included, not
    // only the differing width.
    EXPECT_EQ(merged.areas[0].structures[0].records[0], record);
    EXPECT_EQ(merged.areas[0].structures[1].notes, "Spalling at the base");
}

TEST(JobMerge, SameContentsDifferNotByUpdateTimesNorTheOrderOfAnswers) {
    Project job = twoStructureJob();
    addRecord(structureOf(job, 0), "Crack 1", {{"width", 0.4}, {"depth", 2}});
    Project copy = conflictCopyOf(job);
    TestRecord& theirs = structureOf(copy, 0).records[0];
    // Same values with the keys in another order and the depth written as 2.0 instead of 2; only
    // the update times on the record and the job differ.
    theirs.values() = Json{{"depth", 2.0}, {"width", 0.4}};
    theirs.updatedAt = DateTime::fromFields(2030, 1, 1);
    copy.updatedAt = DateTime::fromFields(2030, 1, 1);

    const JobMerge merge(job, copy);
    EXPECT_TRUE(merge.items().empty());
    Project merged = merge.merged();
    // With no items, the result is the job exactly, including its own update time.
    EXPECT_EQ(merged, job);

    // A copy of another job is refused.
    copy.conflictOf = newId();
    EXPECT_THROW(JobMerge(job, copy), MergeError);
}

TEST(JobMerge, AreaFieldsAndAStructureMovedToAnotherArea) {
    Project job = twoStructureJob();
    Project copy = conflictCopyOf(job);
    copy.areas[0].name = "North";
    Area& yard = copy.areas.append(Area{});
    yard.name = "Yard";
    // P2 is taken out of Area 1 and put into the new area, keeping its id, so it shows as a
    // changed "area" field of the structure rather than one structure removed and another added.
    yard.structures.append(copy.areas[0].structures.take(&copy.areas[0].structures[1]));

    JobMerge merge(job, copy);
    std::vector<std::pair<Kind, QString>> found;
    for (const MergeItem& item : merge.items()) found.emplace_back(item.kind, item.field);
    const std::vector<std::pair<Kind, QString>> expected = {
        {Kind::areaField, "name"}, {Kind::area, ""}, {Kind::structureField, "area"}};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(merge.items()[2].originalText, "Area 1");
    EXPECT_EQ(merge.items()[2].copyText, "Yard");

    // A copy of the merge, so the second half below can make other choices from the same start.
    JobMerge theirs = merge;
    theirs.preferForAll(MergeSide::copy);
    Project merged = theirs.merged();
    ASSERT_EQ(merged.areas.size(), 2u);
    EXPECT_EQ(merged.areas[0].name, "North");
    EXPECT_EQ(namesOf(merged.areas[0].structures), QStringList({"P1"}));
    EXPECT_EQ(namesOf(merged.areas[1].structures), QStringList({"P2"}));

    // Dropping the area it was moved to does not lose it: it stays where the job has it.
    merge.preferForAll(MergeSide::copy);
    merge.choose(1, MergeSide::original);
    merged = merge.merged();
    ASSERT_EQ(merged.areas.size(), 1u);
    EXPECT_EQ(merged.areas[0].name, "North");
    EXPECT_EQ(namesOf(merged.areas[0].structures), QStringList({"P1", "P2"}));
}

// A job and its conflict copy in a data folder, each with work of its own and a photo file.
class MergeApplyTest : public ::testing::Test {
  public:
    void SetUp() override {
        debugLog::setFile(dir.file("debug.log"));
        Project job = twoStructureJob();
        Project copy = conflictCopyOf(job);
        const TestRecord& mine = addRecord(structureOf(job, 0), "Crack 1", {{"width", 0.3}});
        const TestRecord& theirs = addRecord(structureOf(copy, 1), "Crack 1", {{"width", 0.7}});
        // In order: the job's record photo on P1, the copy's record photo on P2, and a general
        // photo on P2 that only the copy shows.
        fileIds = {*addPhoto(structureOf(job, 0), mine.id).fileId,
                   *addPhoto(structureOf(copy, 1), theirs.id).fileId,
                   *addPhoto(structureOf(copy, 1), std::nullopt, "Spare").fileId};
        jobId = job.id;
        copyId = copy.id;
        {
            // A writer of its own for this block, gone before load() builds the store and state
            // the tests use.
            FileStore writer(dir.path());
            for (const QString& fileId : fileIds) await(writer.writePhoto(fileId, "jpeg bytes"));
            for (const Project* p : {&job, &copy})
                await(writer.writeDoc("project_" + p->id,
                                      QByteArray::fromStdString(projectDocumentText(*p))));
        }
        load();
    }
    void TearDown() override {
        state.reset();
        debugLog::setFile({});
    }
    // The old state is dropped before a new store is made, so only one state is open on the folder
    // at a time; this one opens it for writing.
    void load() {
        state.reset();
        store = std::make_shared<FileStore>(dir.path());
        state = AppState::load(store, {}, FolderUse::write);
    }
    QString docFile(const QString& id) const {
        return dir.path() + "/data/project_" + id + ".json";
    }
    QString photoFile(const QString& fileId) const {
        return dir.path() + "/photos/" + fileId + ".jpg";
    }
    // Snapshot of every file in data and photos, keyed by relative name; debug.log sits in the
    // folder's root, outside both, so logging does not change it.
    std::map<QString, QByteArray> files() const {
        std::map<QString, QByteArray> out;
        for (const char* sub : {"data", "photos"})
            for (const QString& name : QDir(dir.path() + "/" + sub).entryList(QDir::Files))
                out[QString(sub) + "/" + name] = readAll(dir.path() + "/" + sub + "/" + name);
        return out;
    }

    TempDir dir;
    std::shared_ptr<FileStore> store;
    std::unique_ptr<AppState> state;
    QStringList fileIds;
    QString jobId;
    QString copyId;
    // Lets a case keep a hold on the job across the merge call; each case releases it at the end.
    ProjectHold hold;
};

TEST_F(MergeApplyTest, TheMergedJobIsWrittenAndOnlyThenTheCopyGoes) {
    const std::vector<ConflictCopy> copies = conflictCopies(*state);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].copy->id, copyId);
    EXPECT_EQ(copies[0].original, state->projectById(jobId));

    const auto before = files();
    JobMerge merge = compareCopy(*state, copyId);
    // The only copyOnly photo item is the general photo, since the other copy photo is carried by
    // its record; taking the original drops it.
    merge.choose(indexOf(merge, Kind::photo, Presence::copyOnly), MergeSide::original);
    EXPECT_EQ(files(), before);  // comparing and choosing write nothing
    EXPECT_EQ(state->projects().size(), 2u);

    // whenIdle waits for writes still pending, so the checks below see the folder as the merge
    // left it.
    await(applyMerge(*state, merge));
    await(store->whenIdle());
    ASSERT_EQ(state->projects().size(), 1u);
    const Project& job = *state->projectById(jobId);
    // P1 keeps the job's record, P2 takes the copy's record with its photo, and the dropped
    // general photo is not there.
    EXPECT_EQ(job.structures()[0]->records.size(), 1u);
    EXPECT_EQ(job.structures()[1]->records.size(), 1u);
    EXPECT_EQ(job.structures()[1]->photos.size(), 1u);
    EXPECT_FALSE(QFile::exists(docFile(copyId)));
    EXPECT_EQ(projectFromDocument(readAll(docFile(jobId)).toStdString()), job);
    // The photos of both sides stay; the one dropped, which nothing else shows, goes.
    EXPECT_TRUE(QFile::exists(photoFile(fileIds[0])));
    EXPECT_TRUE(QFile::exists(photoFile(fileIds[1])));
    EXPECT_FALSE(QFile::exists(photoFile(fileIds[2])));

    // A fresh load reads the folder again, showing the copy's document is gone, not only the copy
    // in memory.
    load();
    ASSERT_EQ(state->projects().size(), 1u);
    EXPECT_TRUE(conflictCopies(*state).empty());
}

TEST_F(MergeApplyTest, NothingChangesWhenTheMergeCannotBeMade) {
    struct Case {
        const char* name;
        std::function<void(MergeApplyTest&, JobMerge&)> meanwhile;
    };
    const std::vector<Case> cases = {
        {"an item is undecided",
         [](MergeApplyTest& t, JobMerge& merge) {
             // A new merge against an altered copy, so the client field is open when applyMerge
             // runs.
             Project changed = merge.copy();
             changed.client = "Acme Ltd";
             merge = JobMerge(*t.state->projectById(t.jobId), changed);
         }},
        {"the copy changed here",
         [](MergeApplyTest& t, JobMerge&) { t.state->projectById(t.copyId)->notes = "Typed"; }},
        {"a screen holds the job",
         [](MergeApplyTest& t, JobMerge&) { t.hold = t.state->holdProject(t.jobId); }},
        {"the job is approved",
         [](MergeApplyTest& t, JobMerge& merge) {
             // The merge is made again after approval, so the refusal comes from the approved job,
             // not from a merge made before the change.
             t.state->projectById(t.jobId)->status = ProjectStatus::approved;
             merge = compareCopy(*t.state, t.copyId);
         }},
        {"the job changed on disk",
         [](MergeApplyTest& t, JobMerge&) {
             // The new version is written beside the file and renamed over it, so the job's
             // document is replaced in one step.
             Project theirs = *t.state->projectById(t.jobId);
             theirs.notes = "Written elsewhere";
             const QString path = t.docFile(t.jobId);
             writeAll(path + ".syncing", QByteArray::fromStdString(projectDocumentText(theirs)));
             ASSERT_EQ(std::rename(QFile::encodeName(path + ".syncing").constData(),
                                   QFile::encodeName(path).constData()),
                       0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from what is on disk, dropping in-memory edits left by the case before.
        load();
        JobMerge merge = compareCopy(*state, copyId);
        c.meanwhile(*this, merge);
        // Taken after the change, so the new document of the last case is part of what must stay
        // as it is.
        const auto before = files();
        EXPECT_THROW(await(applyMerge(*state, merge)), MergeError);
        await(store->whenIdle());
        EXPECT_EQ(files(), before);
        EXPECT_EQ(state->projects().size(), 2u);
        // Released here so the next case's load and merge are not blocked by this case's hold.
        hold.release();
    }
    // The version written elsewhere (the last case) was taken in, not overwritten.
    EXPECT_EQ(state->projectById(jobId)->notes, "Written elsewhere");
}

// A copy of a job that arrives together with the job's new version (a syncing tool keeping
// this machine's version beside the other's) holds this machine's work: it is kept, whether or
// not a screen holds the job.
TEST(ConflictCopyArrival, ACopyArrivingWithItsJobsNewVersionIsKeptApart) {
    // Run once with no screen holding the job and once with a hold taken before the new version
    // arrives.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "not held");
        TempDir dir;
        debugLog::setFile(dir.file("debug.log"));
        auto store = std::make_shared<FileStore>(dir.path());
        auto state = AppState::load(store, {}, FolderUse::write);
        auto owned = std::make_unique<Project>(twoStructureJob());
        Project& job = *owned;
        await(state->addProject(std::move(owned)));
        ProjectHold hold;
        if (held) hold = state->holdProject(job.id);

        Project theirs = job;
        theirs.client = "From the other machine";
        const QString jobFile = dir.path() + "/data/project_" + job.id + ".json";
        const QString copyName = "project_" + job.id + ".sync-conflict-20261216-120000-ABCDEFG";
        // The copy file holds this machine's version as saved, written before the job's file is
        // replaced.
        writeAll(dir.path() + "/data/" + copyName + ".json", readAll(jobFile));
        // Written beside the job file and renamed over it, so the job's document is replaced in
        // one step.
        writeAll(jobFile + ".syncing", QByteArray::fromStdString(projectDocumentText(theirs)));
        ASSERT_EQ(std::rename(QFile::encodeName(jobFile + ".syncing").constData(),
                              QFile::encodeName(jobFile).constData()),
                  0);
        await(state->checkDataFolder());
        // Released only after the check, so in the held run the arrival is handled while the job
        // is held.
        hold.release();
        await(store->whenIdle());

        // Two jobs: the job with the other machine's client, and the copy with the client this
        // machine had.
        ASSERT_EQ(state->projects().size(), 2u);
        EXPECT_EQ(state->projectById(job.id)->client, "From the other machine");
        const std::vector<ConflictCopy> copies = conflictCopies(*state);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].original, state->projectById(job.id));
        EXPECT_EQ(copies[0].copy->client, "Acme");
        EXPECT_EQ(copies[0].copy->name, "Pump base (conflict copy)");
        // Written with the job it copies; a job that is no copy has no such key.
        const QByteArray copyDoc =
            readAll(dir.path() + "/data/project_" + copies[0].copy->id + ".json");
        // The copy's document names the job it copies under "conflictOf", and the job's own
        // document has no such key.
        EXPECT_TRUE(copyDoc.contains("\"conflictOf\":\"" + job.id.toUtf8() + "\""));
        EXPECT_FALSE(readAll(jobFile).contains("conflictOf"));
        EXPECT_EQ(projectFromDocument(copyDoc.toStdString()), *copies[0].copy);
        state.reset();
        debugLog::setFile({});
    }
}

}  // namespace
}  // namespace kestrova
