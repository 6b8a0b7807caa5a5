/*
 * Tests for starting a follow-up visit from an earlier job with startNextVisit. The new job links
 * back through previousProjectId, and each structure links back through previousStructureId. It
 * copies the names, client, site and plan, but no findings, photos or approval. The fixture's
 * addExample adds the example project with a fixed visit date, and next starts a follow-up and
 * waits for its save. inspectP1Again then fills cracking records on the follow-up. The tests check
 * the copy and its reload, the "Changes since" section buildSummary writes when the earlier job is
 * present or deleted, and that both links survive exportZip and importZip into an empty store.
 */
#include <gtest/gtest.h>

#include "app_state/next_visit.h"
#include "demo/demo.h"
#include "export/envelope.h"
#include "export/export_zip.h"
#include "export/import_zip.h"
#include "export/summary.h"
#include "export_fixture.h"
#include "models/futures.h"
#include "support/printers.h"
#include "templates/templates.h"

namespace kestrova {
namespace {

using testing::TempDir;

class NextVisitTest : public testing::StateFixture {
  protected:
    // Sets a fixed visit date, which the follow-up's summary shows later as the date in its
    // "Changes since the inspection of" heading.
    Project& addExample() {
        auto example = std::make_unique<Project>(exampleProject());
        example->visitDate = DateTime::fromFields(2025, 3, 5, 9, 30);
        // The reference is taken before the move, because `example` is empty afterwards. It stays
        // usable only while the state holds this same object.
        Project& added = *example;
        await(state->addProject(std::move(example)));
        return added;
    }

    Project& next(const Project& earlier) {
        // startNextVisit hands back the new project together with a future for its save. Awaiting
        // that future before returning lets the tests reload or export and find the job on disk.
        const StartedVisit started = startNextVisit(*state, earlier);
        await(started.saved);
        return started.project;
    }

    // Fills two entries of "Check for cracking" on the follow-up job's first structure.
    void inspectP1Again(Project& job) {
        // The follow-up's first structure is P1, which the summary names as "Pipe rack 1 / P1".
        Structure& p1 = *job.structures()[0];
        const TestTemplate& cracking = *state->templates().value("cracking");
        // Each newRecord call adds one cracking record, and the summary labels them Crack 1 and
        // Crack 2 in this order. Against the earlier values, Crack 1 gives vertical Yes → No and
        // width 0.6 → 0.3, both cleared, and Crack 2 gives diagonal No → Yes, a new flag.
        TestRecord& crack1 = state->newRecord(job, p1, cracking);
        crack1.values() = Json::parse(R"({"vertical":"N","bolts":"Y","width":0.3})");
        TestRecord& crack2 = state->newRecord(job, p1, cracking);
        crack2.values() = Json::parse(R"({"horizontal":"Y","diagonal":"Y","width":0.15})");
        // The records are saved, so the summary works from the job as stored.
        await(state->saveProject(job));
    }
};

TEST_F(NextVisitTest, StartsFromTheEarlierJobWithItsStructuresAndPlanButNoFindings) {
    Project& earlier = addExample();
    // The earlier job's document text is kept so the test can show that starting a follow-up
    // leaves it unchanged. As a first visit it has no "previous" link.
    const std::string earlierText = projectDocumentText(earlier);
    EXPECT_EQ(earlierText.find("previous"), std::string::npos);
    // Taken before next() runs, so the follow-up's visit date can be checked to be the start time
    // or later, not a copy of the earlier date.
    const DateTime started = DateTime::now();

    Project& job = next(earlier);
    EXPECT_EQ(projectDocumentText(earlier), earlierText);
    // The new job comes first in the project list.
    EXPECT_EQ(&state->projects()[0], &job);
    EXPECT_NE(job.id, earlier.id);
    EXPECT_EQ(job.previousProjectId, earlier.id);
    // earlierVisitOf follows the link one way only: the earlier job itself has no earlier visit.
    EXPECT_EQ(earlierVisitOf(*state, job), &earlier);
    EXPECT_EQ(earlierVisitOf(*state, earlier), nullptr);

    EXPECT_EQ(job.name, earlier.name);
    EXPECT_EQ(job.jobNumber, "EX-001");
    EXPECT_EQ(job.client, earlier.client);
    EXPECT_EQ(job.site, earlier.site);
    EXPECT_EQ(job.engineer, earlier.engineer);
    ASSERT_TRUE(job.visitDate);
    // The visit date is set when the visit starts. Weather, equipment and notes belong to the day
    // and start empty.
    EXPECT_GE(job.visitDate->toEpochMicros(), started.toEpochMicros());
    EXPECT_EQ(job.weather, "");
    EXPECT_EQ(job.equipment, "");
    EXPECT_EQ(job.notes, "");
    EXPECT_EQ(job.plan, earlier.plan);
    // The job starts as a new draft at report version 1, with no approval carried over.
    EXPECT_EQ(job.status, ProjectStatus::draft);
    EXPECT_EQ(job.reportVersion, 1);
    EXPECT_FALSE(job.approval);

    ASSERT_EQ(job.areas.size(), earlier.areas.size());
    for (std::size_t a = 0; a < job.areas.size(); ++a) {
        const Area& now = job.areas[a];
        const Area& then = earlier.areas[a];
        EXPECT_EQ(now.name, then.name);
        // Areas and structures keep their names and order but get fresh ids.
        EXPECT_NE(now.id, then.id);
        ASSERT_EQ(now.structures.size(), then.structures.size());
        for (std::size_t i = 0; i < now.structures.size(); ++i) {
            const Structure& s = now.structures[i];
            const Structure& e = then.structures[i];
            EXPECT_NE(s.id, e.id);
            EXPECT_EQ(s.previousStructureId, e.id);
            EXPECT_EQ(std::tie(s.name, s.type, s.location, s.exposure, s.notes),
                      std::tie(e.name, e.type, e.location, e.exposure, e.notes));
            EXPECT_TRUE(s.records.empty());
            EXPECT_TRUE(s.photos.empty());
            ASSERT_EQ(s.plan.size(), e.plan.size());
            for (std::size_t k = 0; k < s.plan.size(); ++k)
                EXPECT_EQ(s.plan[k], (PlanEntry{e.plan[k].templateId, PlanDecision::todo, ""}));
        }
    }
    // The example has a test left with a reason and a skipped one: both are to do again.
    EXPECT_EQ(earlier.structures()[1]->plan.back().decision, PlanDecision::leftWithReason);

    // Saved like any new job: a fresh start reads it back with its links.
    const QString jobId = job.id, earlierId = earlier.id;
    // Ids are copied out here, since the reload below lets go of every reference into the state.
    const QString ps04 = earlier.structures()[2]->id;
    reload();
    const Project* back = state->projectById(jobId);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->previousProjectId, earlierId);
    // The third structure's link survives the reload.
    EXPECT_EQ(back->structures()[2]->previousStructureId, ps04);
    EXPECT_EQ(projectDocumentText(*state->projectById(earlierId)), earlierText);
}

TEST_F(NextVisitTest, TheSummaryOfAFollowUpJobListsTheChanges) {
    Project& earlier = addExample();
    // A first visit has no earlier job, so its summary has no changes section.
    const QString firstVisit = buildSummary(JobSources::of(*state, earlier), earlier);
    EXPECT_FALSE(firstVisit.contains("Changes since"));
    Project& job = next(earlier);
    // The inspection date line shows this date, while the changes heading still shows the earlier
    // visit's date.
    job.visitDate = DateTime::fromFields(2026, 3, 9);
    inspectP1Again(job);

    const QString text = buildSummary(JobSources::of(*state, job), job);
    // After the flagged items, before the areas.
    EXPECT_TRUE(text.contains(QString::fromUtf8(
        "Horizontal cracks = Yes\n- Pipe rack 1 / P1 / Check for cracking · Crack 2: Diagonal "
        "cracks = Yes\n"
        "\n## Changes since the inspection of 05/03/2025\n"
        "\n"
        "- Pipe rack 1 / P1 / Check for cracking · Crack 1: Vertical cracks: Yes → No (cleared)\n"
        "- Pipe rack 1 / P1 / Check for cracking · Crack 1: Crack width: 0.6 mm → 0.3 mm "
        "(cleared)\n"
        "- Pipe rack 1 / P1 / Check for cracking · Crack 2: Diagonal cracks: No → Yes (new flag)\n"
        "\n"
        "## Pipe rack 1\n")))
        << text.toStdString();
    EXPECT_TRUE(text.startsWith("# Kestrova: EX-001"));
    // This is the follow-up's own date, not the earlier one.
    EXPECT_TRUE(text.contains("- Inspection date: 09/03/2026\n"));
    // The earlier job's own summary is as it was.
    EXPECT_EQ(buildSummary(JobSources::of(*state, earlier), earlier), firstVisit);

    // With nothing filled in yet there is nothing to list.
    Project& another = next(earlier);
    // A second follow-up with no records yet gets the heading followed by "None.".
    EXPECT_TRUE(buildSummary(JobSources::of(*state, another), another)
                    .contains("## Changes since the inspection of 05/03/2025\n\nNone.\n\n"));

    // The earlier job deleted: the link stays and the summary says so.
    await(state->deleteProject(earlier));
    // Deleting the earlier job does not clear the link. The summary then says that earlier visit
    // is not in this data folder, in place of listing changes.
    EXPECT_FALSE(job.previousProjectId.isEmpty());
    EXPECT_TRUE(buildSummary(JobSources::of(*state, job), job)
                    .contains("\n## Changes since the earlier inspection\n\nThe earlier visit is "
                              "not here: its job is not in this data folder.\n\n## Pipe rack 1\n"));
}

TEST_F(NextVisitTest, TheLinksTravelThroughTheZip) {
    // The follow-up is exported on its own, so the earlier job does not travel with it.
    Project& job = next(addExample());
    TempDir exportDir;
    const QString zip = exportDir.file("next.zip");
    await(exportZip(*state, job, zip));

    // A second, empty store loaded with the built-in templates stands for another machine.
    TempDir otherMachine;
    auto other =
        AppState::load(std::make_shared<FileStore>(otherMachine.path()), builtInTemplates());
    Project* imported = await(importZip(*other, zip));
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->previousProjectId, job.previousProjectId);
    for (std::size_t i = 0; i < job.structures().size(); ++i)
        EXPECT_EQ(imported->structures()[i]->previousStructureId,
                  job.structures()[i]->previousStructureId);
    // Only updatedAt is taken from the imported copy. Everything else, ids and links included,
    // must match the exported job.
    Project expected = job;
    expected.updatedAt = imported->updatedAt;
    EXPECT_EQ(*imported, expected);
    // The earlier job did not come along: the link is kept and says so.
    EXPECT_EQ(earlierVisitOf(*other, *imported), nullptr);
    // The other store has no earlier job, so the link is kept and the summary reports it as
    // absent.
    EXPECT_TRUE(buildSummary(JobSources::of(*other, *imported), *imported)
                    .contains("The earlier visit is not here"));
}

}  // namespace
}  // namespace kestrova
