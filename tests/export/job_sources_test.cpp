/*
 * Checks that JobSources::of takes a fixed view of a job's earlier visit and of the templates,
 * which buildSummary reads. The first test edits the earlier visit and the templates after taking
 * sources. It expects the old sources, and the summary built from them, to stay as taken, while
 * new sources see the changes. The second test covers a first visit and template lookup by id.
 */
#include <gtest/gtest.h>

#include "app_state/next_visit.h"
#include "demo/demo.h"
#include "export/job_sources.h"
#include "export/summary.h"
#include "export_fixture.h"
#include "models/futures.h"

namespace kestrova {
namespace {

class JobSourcesTest : public testing::StateFixture {};

// A report is made on its own thread from sources taken on the state's: what the state does
// meanwhile (the earlier job edited, a test changed, jobs and templates added) must not reach
// the sources, which read as they were taken.
TEST_F(JobSourcesTest, SourcesReadAsTakenWhileTheStateGoesOn) {
    auto example = std::make_unique<Project>(exampleProject());
    Project& earlier = *example;
    await(state->addProject(std::move(example)));
    // startNextVisit makes a new visit project from earlier, and its save is awaited before
    // records are added to it.
    const StartedVisit started = startNextVisit(*state, earlier);
    await(started.saved);
    Project& job = started.project;
    Structure& p1 = *job.structures()[0];
    const TestTemplate& cracking = *state->templates().value("cracking");
    TestRecord& crack = state->newRecord(job, p1, cracking);
    crack.values() = Json::parse(R"({"vertical":"Y","bolts":"Y","width":0.9})");
    await(state->saveProject(job));

    const JobSources sources = JobSources::of(*state, job);
    const QString summaryBefore = buildSummary(sources, job);
    const QString earlierName = earlier.structures()[0]->name;
    ASSERT_NE(sources.earlierVisit(), nullptr);
    // The summary compares the job with its earlier visit, so this text shows that the sources
    // found it.
    ASSERT_TRUE(summaryBefore.contains("Changes since"));

    const std::optional<DateTime> earlierDate = earlier.visitDate;
    earlier.structures()[0]->name = "Renamed since";
    earlier.visitDate = DateTime::fromFields(2024, 1, 2, 9, 0);
    await(state->saveProject(earlier));
    TestTemplate changed = cracking;
    changed.name = "Cracking, reworded";
    // saveTemplate returns the template now held under the id, which sources taken later must
    // point to.
    const TestTemplate* saved = await(state->saveTemplate(changed));
    for (int i = 0; i < 40; ++i) {
        TestTemplate more = cracking;
        more.id = QStringLiteral("added-%1").arg(i);
        await(state->saveTemplate(more));
    }

    EXPECT_EQ(sources.earlierVisit()->structures()[0]->name, earlierName);
    EXPECT_EQ(sources.earlierVisit()->visitDate, earlierDate);
    // The sources hold their own earlier visit, so the rename and date change above do not show
    // through them.
    EXPECT_NE(sources.earlierVisit(), &earlier);
    // The replaced template object is still reached through the old sources.
    EXPECT_EQ(sources.latestTemplates().value("cracking"), &cracking);
    EXPECT_EQ(sources.templateFor(crack), &cracking);
    EXPECT_FALSE(sources.latestTemplates().contains("added-0"));
    EXPECT_EQ(buildSummary(sources, job), summaryBefore);

    // Sources taken now see the state as it is.
    const JobSources now = JobSources::of(*state, job);
    EXPECT_EQ(now.latestTemplates().value("cracking"), saved);
    EXPECT_EQ(now.earlierVisit()->structures()[0]->name, "Renamed since");
    EXPECT_NE(buildSummary(now, job), summaryBefore);
}

TEST_F(JobSourcesTest, AFirstVisitHasNoEarlierOneAndATemplateNotHeldIsNone) {
    auto example = std::make_unique<Project>(exampleProject());
    Project& job = *example;
    await(state->addProject(std::move(example)));
    const JobSources sources = JobSources::of(*state, job);
    EXPECT_EQ(sources.earlierVisit(), nullptr);
    EXPECT_EQ(sources.photoFiles(), store.get());

    TestRecord record;
    record.templateId = "cracking";
    record.templateVersion = 99;
    // A template version the state does not hold still finds the template by id alone, while an
    // unknown id gives nullptr.
    EXPECT_EQ(sources.templateFor(record), state->templates().value("cracking"));
    record.templateId = "no-such-test";
    EXPECT_EQ(sources.templateFor(record), nullptr);
}

}  // namespace
}  // namespace kestrova
