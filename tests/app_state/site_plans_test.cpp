/*
 * Exercises a job's site plans through AppState: adding plans whose pictures are files in the
 * photos folder, renaming them, placing, moving and removing pins for structures, and what happens
 * to plans when structures, areas or jobs are deleted, a next visit is started, a conflict copy is
 * merged or a write fails. Each test starts from a saved job built in SetUp, through a FileStore
 * whose file layer can be told to fail. Results are checked in memory and by reading the folder
 * back with a fresh state. Picture files are shared by fileId, so several tests check that a file
 * stays while any job shows it and goes once none does.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "app_state/app_state.h"
#include "app_state/debug_log.h"
#include "app_state/job_merge.h"
#include "app_state/next_visit.h"
#include "models/futures.h"
#include "models/ids.h"
#include "support/faulty_file_layer.h"
#include "support/printers.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::FaultyFileLayer;
using testing::readAll;
using testing::TempDir;
using Call = FaultyFileLayer::Call;

// A saved job of two areas: "North" with P1 and P2, "South" with F1, and a photo on P1.
class SitePlansTest : public ::testing::Test {
  protected:
    // load() runs before the job exists, so project is null until addProject; the structures and
    // photo are then added through the state so they are saved.
    void SetUp() override {
        debugLog::setFile(dir.file("debug.log"));
        load();
        // The raw pointer stays valid after the unique_ptr is moved into the state, since the
        // Project itself does not move.
        auto owned = std::make_unique<Project>();
        project = owned.get();
        projectId = project->id;
        Area& north = project->areas.append(Area{});
        north.name = "North";
        Area& south = project->areas.append(Area{});
        south.name = "South";
        await(state->addProject(std::move(owned)));
        p1 = &state->addStructure(*project, north, "P1", "Pedestal");
        p2 = &state->addStructure(*project, north, "P2", "Pedestal");
        f1 = &state->addStructure(*project, south, "F1", "Footing");
        photoFile = *await(state->addPhoto(*project, *p1, "photo of P1"))->fileId;
        await(store->whenIdle());
    }
    void TearDown() override { debugLog::setFile({}); }

    void load() {
        state.reset();
        // Only this store goes through the faulty layer; reloaded() reads with a plain FileStore.
        store = std::make_shared<FileStore>(dir.path(), io);
        state = AppState::load(store, {});
        project = state->projectById(projectId);
    }
    // The job as a fresh state reads it from disk.
    Project reloaded() {
        // Waits for pending writes first, then reads with a separate read-only state; a missing
        // job comes back as a blank Project, so comparisons fail instead of dereferencing null.
        await(store->whenIdle());
        auto fresh = AppState::load(std::make_shared<FileStore>(dir.path()), {}, FolderUse::read);
        const Project* p = fresh->projectById(projectId);
        return p ? *p : Project(Blank{});
    }
    bool photoFileExists(const QString& fileId) const {
        return QFile::exists(dir.path() + "/photos/" + fileId + ".jpg");
    }
    QStringList photoFiles() const {
        return QDir(dir.path() + "/photos").entryList(QDir::Files, QDir::Name);
    }
    SitePlan& addPlan(const QString& name, const QByteArray& bytes) {
        return *await(state->addSitePlan(*project, name, bytes));
    }

    TempDir dir;
    std::shared_ptr<FaultyFileLayer> io = std::make_shared<FaultyFileLayer>();
    std::shared_ptr<FileStore> store;
    std::unique_ptr<AppState> state;
    Project* project = nullptr;
    QString projectId;
    Structure* p1 = nullptr;
    Structure* p2 = nullptr;
    Structure* f1 = nullptr;
    QString photoFile;
};

// Dereferences x and y, so it assumes every pin has both coordinates, as all pins placed in these
// tests do.
std::vector<std::tuple<QString, double, double>> pinsOf(const SitePlan& plan) {
    std::vector<std::tuple<QString, double, double>> pins;
    for (const SitePin& pin : plan.pins) pins.emplace_back(pin.structureId, *pin.x, *pin.y);
    return pins;
}

TEST_F(SitePlansTest, PlansAndPinsAreSavedAndReadBack) {
    SitePlan& ground = addPlan("Ground floor", "ground picture");
    SitePlan& roof = addPlan("Roof", "roof picture");
    EXPECT_NE(ground.fileId, roof.fileId);
    EXPECT_EQ(readAll(dir.path() + "/photos/" + ground.fileId + ".jpg"), "ground picture");

    await(state->renameSitePlan(*project, roof, "Roof level"));
    await(state->placePin(*project, ground, p1->id, 0.25, 0.75));
    // Coordinates outside the picture are clamped: 1.4 is stored as 1.0 and -0.2 as 0.0.
    await(state->placePin(*project, ground, p2->id, 1.4, -0.2));  // kept on the picture
    // A second pin for the same structure on the same plan moves the first rather than adding
    // another.
    await(state->placePin(*project, ground, p1->id, 0.5, 0.5));   // moved, not added
    await(state->placePin(*project, roof, f1->id, 0.1, 0.2));
    await(state->removePin(*project, roof, f1->id));

    const Project back = reloaded();
    ASSERT_EQ(back.sitePlans.size(), 2u);
    EXPECT_EQ(back.sitePlans[0].name, "Ground floor");
    EXPECT_EQ(back.sitePlans[0].fileId, ground.fileId);
    EXPECT_EQ(pinsOf(back.sitePlans[0]), (std::vector<std::tuple<QString, double, double>>{
                                             {p1->id, 0.5, 0.5}, {p2->id, 1.0, 0.0}}));
    EXPECT_EQ(back.sitePlans[1].name, "Roof level");
    EXPECT_TRUE(back.sitePlans[1].pins.empty());
    EXPECT_EQ(back, *project);

    // A structure that is not in the job has no place on its plans.
    EXPECT_ANY_THROW(await(state->placePin(*project, ground, "no-such-structure", 0.5, 0.5)));
    EXPECT_EQ(ground.pins.size(), 2u);
}

TEST_F(SitePlansTest, AnApprovedJobRefusesEveryPlanEdit) {
    SitePlan& plan = addPlan("Ground floor", "ground picture");
    await(state->placePin(*project, plan, p1->id, 0.25, 0.75));
    // The approval is saved first, so the refusals below come from an approved job on disk as well
    // as in memory.
    project->status = ProjectStatus::approved;
    await(state->saveProject(*project));
    const Project before = *project;
    const QStringList files = photoFiles();

    EXPECT_THROW(await(state->addSitePlan(*project, "Roof", "roof picture")), JobLockedError);
    EXPECT_THROW(await(state->renameSitePlan(*project, plan, "Renamed")), JobLockedError);
    EXPECT_THROW(await(state->placePin(*project, plan, p2->id, 0.5, 0.5)), JobLockedError);
    // Moving a pin that already exists is refused too, not only adding one.
    EXPECT_THROW(await(state->placePin(*project, plan, p1->id, 0.5, 0.5)), JobLockedError);
    EXPECT_THROW(await(state->removePin(*project, plan, p1->id)), JobLockedError);
    EXPECT_THROW(await(state->removeSitePlan(*project, plan)), JobLockedError);

    // Neither memory, the saved document nor the picture files change after the refusals.
    EXPECT_EQ(*project, before);
    EXPECT_EQ(reloaded(), before);
    EXPECT_EQ(photoFiles(), files);
}

TEST_F(SitePlansTest, DeletingAStructureOrAnAreaTakesItsPinsOffEveryPlan) {
    SitePlan& ground = addPlan("Ground floor", "ground picture");
    SitePlan& roof = addPlan("Roof", "roof picture");
    for (SitePlan* plan : {&ground, &roof}) {
        await(state->placePin(*project, *plan, p1->id, 0.1, 0.1));
        await(state->placePin(*project, *plan, p2->id, 0.2, 0.2));
        await(state->placePin(*project, *plan, f1->id, 0.3, 0.3));
    }
    const QString p2Id = p2->id;
    const QString f1Id = f1->id;

    // Removing P1 takes its pin off both plans, leaving the pins of P2 and F1.
    await(state->deleteStructure(*project, *p1));
    Project back = reloaded();
    for (const SitePlan& plan : back.sitePlans)
        EXPECT_EQ(pinsOf(plan), (std::vector<std::tuple<QString, double, double>>{
                                    {p2Id, 0.2, 0.2}, {f1Id, 0.3, 0.3}}));

    // Removing the South area removes F1 and so its pins, leaving only P2's.
    await(state->deleteArea(*project, project->areas[1]));
    back = reloaded();
    for (const SitePlan& plan : back.sitePlans)
        EXPECT_EQ(pinsOf(plan),
                  (std::vector<std::tuple<QString, double, double>>{{p2Id, 0.2, 0.2}}));
}

TEST_F(SitePlansTest, APlansPictureGoesWithItUnlessAnotherJobShowsIt) {
    SitePlan& ground = addPlan("Ground floor", "ground picture");
    SitePlan& roof = addPlan("Roof", "roof picture");
    const QString groundFile = ground.fileId;
    const QString roofFile = roof.fileId;

    await(state->removeSitePlan(*project, ground));
    EXPECT_FALSE(photoFileExists(groundFile));
    EXPECT_TRUE(photoFileExists(roofFile));
    EXPECT_TRUE(photoFileExists(photoFile));
    ASSERT_EQ(reloaded().sitePlans.size(), 1u);
    EXPECT_EQ(reloaded().sitePlans[0].fileId, roofFile);
    // The removed plan's picture is also gone from the photo cache, so it cannot be shown from
    // memory.
    EXPECT_FALSE(state->photoCache().find(groundFile));

    // A copy of the job (a conflict copy shares the files) keeps the picture in use.
    Project& copy = state->projects().append(Project(*project));
    copy.id = "copy-of-the-job";
    // The roof picture stays, since the copy still shows it.
    await(state->removeSitePlan(*project, project->sitePlans[0]));
    EXPECT_TRUE(photoFileExists(roofFile));

    // Deleting the last job that shows it deletes it, with the job's photos.
    await(state->deleteProject(copy));
    EXPECT_FALSE(photoFileExists(roofFile));
    EXPECT_TRUE(photoFileExists(photoFile));
    addPlan("Level 2", "level picture");
    const QString levelFile = project->sitePlans[0].fileId;
    // Deleting the job removes its plan picture and its structure's photo, since no other job
    // shows them.
    await(state->deleteProject(*project));
    EXPECT_FALSE(photoFileExists(levelFile));
    EXPECT_FALSE(photoFileExists(photoFile));
}

TEST_F(SitePlansTest, AFailedAddLeavesNeitherThePlanNorItsPicture) {
    const QByteArray docBefore = readAll(store->docPath("project_" + projectId));
    const QStringList files = photoFiles();
    struct Case {
        const char* what;
        const char* onPath;
    };
    // The first case fails writing the picture, the second fails writing the job's document; in
    // both, no plan, no new picture file and no changed document may remain.
    for (const Case& c : {Case{"the picture", "/photos/"}, Case{"the job", "/data/"}}) {
        io->failNext(Call::writeFile, ENOSPC, 1, -1, c.onPath);
        EXPECT_ANY_THROW(await(state->addSitePlan(*project, "Ground floor", "ground picture")))
            << c.what;
        await(store->whenIdle());
        // Cleared so later writes, including those of the next case, succeed.
        io->clear();
        EXPECT_TRUE(project->sitePlans.empty()) << c.what;
        EXPECT_EQ(photoFiles(), files) << c.what;
        EXPECT_EQ(readAll(store->docPath("project_" + projectId)), docBefore) << c.what;
    }
}

TEST_F(SitePlansTest, TheNextInspectionCarriesThePlansWithPicturesOfItsOwn) {
    SitePlan& ground = addPlan("Ground floor", "ground picture");
    addPlan("Roof", "roof picture");
    await(state->placePin(*project, ground, p1->id, 0.25, 0.75));
    await(state->placePin(*project, ground, f1->id, 0.5, 0.5));

    const StartedVisit started = startNextVisit(*state, *project);
    await(started.saved);
    Project& next = started.project;
    ASSERT_EQ(state->projectById(next.id), &next);
    ASSERT_EQ(next.sitePlans.size(), 2u);
    const SitePlan& carried = next.sitePlans[0];
    EXPECT_EQ(carried.name, "Ground floor");
    // The carried plan gets a new id and a picture file of its own holding the same bytes.
    EXPECT_NE(carried.id, ground.id);
    EXPECT_NE(carried.fileId, ground.fileId);
    EXPECT_EQ(readAll(dir.path() + "/photos/" + carried.fileId + ".jpg"), "ground picture");
    const Structure& nextP1 = next.areas[0].structures[0];
    const Structure& nextF1 = next.areas[1].structures[0];
    // Pins are moved over to the next visit's structures, matched as first structure of each area
    // here.
    EXPECT_EQ(pinsOf(carried), (std::vector<std::tuple<QString, double, double>>{
                                   {nextP1.id, 0.25, 0.75}, {nextF1.id, 0.5, 0.5}}));
    EXPECT_EQ(next.sitePlans[1].name, "Roof");

    const QString carriedFile = carried.fileId;
    // The carried picture is the next visit's own file, so deleting the first job does not remove
    // it.
    await(state->deleteProject(*project));
    EXPECT_TRUE(photoFileExists(carriedFile));
}

TEST_F(SitePlansTest, MergingAConflictCopyKeepsTheJobsPlansAndAddsTheCopysOthers) {
    SitePlan& ground = addPlan("Ground floor", "ground picture");
    await(state->placePin(*project, ground, p1->id, 0.1, 0.1));
    // The merge replaces the job's records: what is looked at afterwards is kept by value.
    const QString groundFile = ground.fileId;
    const QString p2Id = p2->id;

    // Built as the program builds a conflict copy: the same content under a new id, with the
    // suffix and a link back to the job.
    auto copy = std::make_unique<Project>(*project);
    copy->id = newId();
    copy->name += kConflictCopySuffix;
    copy->conflictOf = projectId;
    const QString copyId = copy->id;
    // The copy renames a plan the job also has; the merge offers no item for plans and keeps the
    // job's name for it.
    copy->sitePlans[0].name = "Ground floor, as the copy had it";
    Structure& extra = copy->areas[0].structures.append(Structure{});
    extra.name = "P9";
    SitePlan& roof = copy->sitePlans.append(SitePlan{});
    roof.name = "Roof";
    roof.fileId = newId();
    // One pin on P2, which both jobs have, and one on P9, which only the copy has.
    roof.pins.append(SitePin{p2->id, 0.2, 0.2});
    roof.pins.append(SitePin{extra.id, 0.3, 0.3});
    const SitePlan copysRoof = roof;
    await(state->putPhotoFile(roof.fileId, "roof picture"));
    await(state->addProject(std::move(copy)));

    JobMerge merge = compareCopy(*state, copyId);
    std::size_t extraItem = merge.items().size();
    for (std::size_t i = 0; i < merge.items().size(); ++i) {
        EXPECT_NE(merge.items()[i].key, "job:sitePlans");
        if (merge.items()[i].kind == MergeItem::Kind::structure) extraItem = i;
    }
    ASSERT_LT(extraItem, merge.items().size());
    // P9 is dropped, so its pin on the copy's roof plan goes too, leaving only P2's.
    merge.choose(extraItem, MergeSide::original);  // P9 is left out
    await(applyMerge(*state, merge));

    Project back = reloaded();
    ASSERT_EQ(back.sitePlans.size(), 2u);
    EXPECT_EQ(back.sitePlans[0].name, "Ground floor");
    EXPECT_EQ(back.sitePlans[1].id, copysRoof.id);
    EXPECT_EQ(pinsOf(back.sitePlans[1]),
              (std::vector<std::tuple<QString, double, double>>{{p2Id, 0.2, 0.2}}));
    // The copy is gone after the merge, while both picture files remain in use by the merged job.
    EXPECT_EQ(state->projectById(copyId), nullptr);
    EXPECT_TRUE(photoFileExists(groundFile));
    EXPECT_TRUE(photoFileExists(copysRoof.fileId));
}

TEST_F(SitePlansTest, APlansPictureThatArrivesAfterItsJobShows) {
    SitePlan& plan = addPlan("Ground floor", "ground picture");
    const QString file = dir.path() + "/photos/" + plan.fileId + ".jpg";
    // The picture is moved away and its cache entry dropped, so photoBytes must read the disk,
    // finds nothing and notes the file as missing.
    QFile::rename(file, file + ".away");
    state->photoCache().remove(plan.fileId);
    Photo asRead(Blank{});
    asRead.fileId = plan.fileId;
    EXPECT_EQ(await(state->photoBytes(asRead)), QByteArray());  // known missing from now on

    // Once the picture is back, checkDataFolder reports a change of the job and photoBytes reads
    // the file again.
    QFile::rename(file + ".away", file);
    QSignalSpy changes(state.get(), &AppState::changed);
    await(state->checkDataFolder());
    EXPECT_TRUE(std::any_of(changes.begin(), changes.end(), [this](const QList<QVariant>& args) {
        return args[0].value<StateChange>() == StateChange{StateChange::Kind::project, projectId};
    }));
    EXPECT_EQ(await(state->photoBytes(asRead)), QByteArray("ground picture"));
}

}  // namespace
}  // namespace kestrova
