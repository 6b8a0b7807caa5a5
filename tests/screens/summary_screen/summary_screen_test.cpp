// The summary screen's controller: what it counts and lists of a job, the changes since the
// visit before, and where its rows lead.
#include <gtest/gtest.h>

#include "app_state/next_visit.h"
#include "demo/demo.h"
#include "export/summary.h"
#include "fakes.h"
#include "models/futures.h"
#include "screens/summary_screen/summary_screen.h"

namespace kestrova {
namespace {

using testing::Harness;

// Returns the first structure whose name matches exactly, and throws if there is none, so a change
// to the example job fails loudly instead of reading the wrong structure.
Structure& structureNamed(Project& project, const QString& name) {
    for (Structure* s : project.structures())
        if (s->name == name) return *s;
    throw std::logic_error("no such structure");
}

// Builds the summary screen on the harness state, with tempFolder as its folder for temporary
// files.
class SummaryScreenTest : public ::testing::Test {
  protected:
    SummaryScreen& show(Project& project) {
        return h.show(std::make_unique<SummaryScreen>(*h.scope, project, tempFolder.path()));
    }
    Harness h;
    testing::TempDir tempFolder;
};

TEST_F(SummaryScreenTest, AreasWithoutStructuresCountNothingAndListNothing) {
    Project job;
    job.areas.append(Area{}).name = "Area 1";
    job.areas.append(Area{}).name = "Area 2";
    SummaryScreen& screen = show(h.add(std::move(job)));
    // Two empty areas count as areas, but everything else is zero. testsDone reads "0/0", and both
    // subtitles show their empty-state lines.
    EXPECT_EQ(screen.areaCount(), 2);
    EXPECT_EQ(screen.structureCount(), 0);
    EXPECT_EQ(screen.testsDone(), "0/0");
    EXPECT_EQ(screen.flagCount(), 0);
    EXPECT_EQ(screen.photoCount(), 0);
    EXPECT_EQ(screen.flagsSubtitle(), "Nothing went past a limit");
    EXPECT_EQ(screen.notDoneSubtitle(), "Every planned test was done");
    EXPECT_EQ(screen.flagged()->rowCount(), 0);
    EXPECT_EQ(screen.openTests()->rowCount(), 0);
}

TEST_F(SummaryScreenTest, ExampleJobCountsAndListsInWalkingOrder) {
    SummaryScreen& screen = show(h.add(exampleProject()));
    EXPECT_EQ(screen.areaCount(), 2);
    EXPECT_EQ(screen.structureCount(), 3);
    EXPECT_EQ(screen.photoCount(), 9);  // with or without a file
    // testsDone is "done/planned". flagsSubtitle is empty whenever at least one flag exists.
    EXPECT_EQ(screen.testsDone(), "10/17");
    EXPECT_EQ(screen.flagsSubtitle(), "");
    EXPECT_EQ(screen.notDoneSubtitle(), "Tests still open, skipped, or not done with a reason");

    const auto& flags = screen.flagged()->rows();
    // flagCount equals the number of flagged rows. A flag row's title is "structure · test ·
    // record label" (or "structure · test" with no label), and its subtitle begins with the area
    // name.
    ASSERT_EQ(screen.flagCount(), static_cast<int>(flags.size()));
    ASSERT_GE(flags.size(), 2u);
    EXPECT_EQ(flags.front().title, "P1 · Check for cracking · Crack 1");
    EXPECT_TRUE(flags.front().subtitle.startsWith("Pipe rack 1 · "))
        << flags.front().subtitle.toStdString();
    EXPECT_EQ(flags.back().title, "PS-04 · Pipe condition");
    EXPECT_TRUE(flags.back().subtitle.startsWith("Line 12 supports · "))
        << flags.back().subtitle.toStdString();

    // Every planned test that is not done, done ones left out, in area, structure and plan
    // order.
    const auto& open = screen.openTests()->rows();
    ASSERT_EQ(open.size(), 7u);
    EXPECT_EQ(open.front().title, "P2 · Photo set");
    EXPECT_EQ(open.front().status, int(PlanStatus::notStarted));
    EXPECT_EQ(open[1].title, "P2 · Geometry and alignment");
    EXPECT_EQ(open[1].status, int(PlanStatus::inProgress));
    const OpenTest& scanner = open[open.size() - 3];
    EXPECT_EQ(scanner.title, "P2 · Concrete scanner");
    EXPECT_EQ(scanner.status, int(PlanStatus::leftWithReason));
    EXPECT_EQ(scanner.subtitle,
              "Pipe rack 1 · Not done (reason given) · Scanner battery flat; return visit");
    EXPECT_EQ(open.back().status, int(PlanStatus::skipped));
    EXPECT_EQ(open.back().subtitle, "Line 12 supports · Skipped");
}

TEST_F(SummaryScreenTest, OneFlagReplacesTheNoFlagsLine) {
    Project job = exampleProject();
    // Only Crack 2's horizontal crack is left flagged.
    for (Structure* s : job.structures()) {
        // The records to remove are collected first and taken out afterwards, so the list being
        // looped over is not changed during the loop.
        std::vector<const TestRecord*> others;
        for (const TestRecord& r : s->records)
            if (r.label != "Crack 2") others.push_back(&r);
        for (const TestRecord* r : others) s->records.take(r);
    }
    SummaryScreen& screen = show(h.add(std::move(job)));
    ASSERT_EQ(screen.flagCount(), 1);
    // One flag is enough to empty the subtitle. The no-flags line shows only when the count is
    // zero.
    EXPECT_EQ(screen.flagsSubtitle(), "");
    EXPECT_EQ(screen.flagged()->rows().front().title, "P1 · Check for cracking · Crack 2");
}

TEST_F(SummaryScreenTest, SkippedWithReasonIsListedAndUnnamedStructuresGoByType) {
    Project job = exampleProject();
    Structure& ps04 = structureNamed(job, "PS-04");
    // With the name cleared, rows name the structure by its type, "Pipe support". The reason put
    // on plan entry 3 is added after "Skipped" in that entry's subtitle.
    ps04.name.clear();
    ps04.plan[3].reason = "No access past the fence";
    SummaryScreen& screen = show(h.add(std::move(job)));

    const auto& open = screen.openTests()->rows();
    const auto skipped = std::find_if(open.begin(), open.end(), [](const OpenTest& t) {
        return t.status == int(PlanStatus::skipped);
    });
    ASSERT_NE(skipped, open.end());
    EXPECT_EQ(skipped->title, "Pipe support · Surrounding environment");
    EXPECT_EQ(skipped->subtitle, "Line 12 supports · Skipped · No access past the fence");
    EXPECT_EQ(screen.flagged()->rows().back().title, "Pipe support · Pipe condition");
    // PS-04's safety check is done: not listed.
    for (const OpenTest& t : open) EXPECT_NE(t.title, "Pipe support · Safety check");
}

TEST_F(SummaryScreenTest, ChangesMadeElsewhereShowWhenTheStateNotifies) {
    Project& job = h.add(exampleProject());
    SummaryScreen& screen = show(job);
    const int before = screen.openTests()->rowCount();
    Structure& p2 = structureNamed(job, "P2");
    // Changing the model alone does not refresh the lists. Only saveProject notifies the screen,
    // after which P2's entry 5, the scanner, reads as skipped.
    p2.plan[5].decision = PlanDecision::skipped;
    h.settle();
    EXPECT_EQ(screen.openTests()->rowCount(), before);  // not told yet
    await(h.state->saveProject(job));
    h.settle();
    const auto& open = screen.openTests()->rows();
    EXPECT_TRUE(std::any_of(open.begin(), open.end(), [](const OpenTest& t) {
        return t.title == "P2 · Concrete scanner" && t.status == int(PlanStatus::skipped);
    }));
}

TEST_F(SummaryScreenTest, FlagAndOpenTestRowsOpenTheirStructure) {
    SummaryScreen& screen = show(h.add(exampleProject()));
    // The summary itself was opened with an empty title. A row's key opens its structure: the last
    // flag opens PS-04, and the third-from-last open test opens P2. An unknown key opens nothing.
    ASSERT_EQ(h.openedTitles(), QStringList{""});  // the summary itself
    screen.openStructure(screen.flagged()->rows().back().key);
    ASSERT_EQ(h.opened.size(), 2u);
    EXPECT_EQ(h.opened.back().title, "PS-04");
    h.scope->navigator()->back(h.scope->navigator()->top());
    h.settle();

    const auto& open = screen.openTests()->rows();
    screen.openStructure(open[open.size() - 3].key);
    ASSERT_EQ(h.opened.size(), 3u);
    EXPECT_EQ(h.opened.back().title, "P2");

    screen.openStructure("no such row");
    EXPECT_EQ(h.opened.size(), 3u);
}

TEST_F(SummaryScreenTest, ReviewReportOpensTheReportScreen) {
    SummaryScreen& screen = show(h.add(exampleProject()));
    // reviewReport pushes ReportScreen.qml titled with the report version, here "Report · version
    // 1".
    screen.reviewReport();
    ASSERT_EQ(h.opened.size(), 2u);
    EXPECT_EQ(h.opened.back().page, "ReportScreen.qml");
    EXPECT_EQ(h.opened.back().title, "Report · version 1");
}

TEST_F(SummaryScreenTest, CopySummaryPutsThePlainTextOnTheClipboard) {
    Project& job = h.add(exampleProject());
    SummaryScreen& screen = show(job);
    screen.copySummary();
    auto& clipboard = static_cast<testing::FakeClipboard&>(h.scope->clipboard());
    // The clipboard text must equal what buildSummary makes from the state's sources for this job.
    EXPECT_EQ(clipboard.text, buildSummary(JobSources::of(*h.state, job), job));
    EXPECT_EQ(h.scope->messages()->text(), "Summary copied as text.");
}

// The example job inspected on 5 Mar 2025, and its next inspection.
class FollowUpTest : public SummaryScreenTest {
  protected:
    Project& earlierJob() {
        Project job = exampleProject();
        // The visit date is set before the job is added, so the follow-up's title can show "Mar 5,
        // 2025".
        job.visitDate = DateTime::fromFields(2025, 3, 5, 9, 30);
        return h.add(std::move(job));
    }
    // Crack 1 of P1 is found better and Crack 2 worse than last time.
    Project& inspectedAgain(const Project& earlier) {
        // The follow-up gets two new cracking records on P1. The expected rows compare the first
        // with Crack 1 (vertical Yes → No, width 0.6 → 0.3) and the second with Crack 2 (diagonal
        // No → Yes). The save is awaited, so the screen built afterwards sees them.
        Project& job = h.add(nextVisitOf(earlier));
        Structure& p1 = *job.structures()[0];
        const TestTemplate& cracking = *h.state->templates().value("cracking");
        h.state->newRecord(job, p1, cracking).values() =
            Json::parse(R"({"vertical":"N","bolts":"Y","width":0.3})");
        h.state->newRecord(job, p1, cracking).values() =
            Json::parse(R"({"horizontal":"Y","diagonal":"Y","width":0.15})");
        await(h.state->saveProject(job));
        return job;
    }
};

TEST_F(FollowUpTest, ListsTheChangesByStructureAndTestAndOpensTheirStructure) {
    Project& earlier = earlierJob();
    SummaryScreen& screen = show(inspectedAgain(earlier));
    EXPECT_TRUE(screen.changesShown());
    EXPECT_EQ(screen.changesTitle(), "Changes since the inspection of Mar 5, 2025");
    EXPECT_EQ(screen.changesNote(), "");
    struct Shown {
        QString heading, title, subtitle, change;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> rows;
    for (const ChangeRow& r : screen.changes()->rows())
        rows.push_back({r.heading, r.title, r.subtitle, r.change});
    const QString crack1 = "Pipe rack 1 / P1 · Check for cracking · Crack 1";
    const QString crack2 = "Pipe rack 1 / P1 · Check for cracking · Crack 2";
    // A record's heading appears only on its first row. Fields that did not change are not listed.
    // change is "cleared" or "newFlag".
    EXPECT_EQ(rows, (std::vector<Shown>{
                        {crack1, "Vertical cracks", "Yes → No · cleared", "cleared"},
                        {"", "Crack width", "0.6 mm → 0.3 mm · cleared", "cleared"},
                        {crack2, "Diagonal cracks", "No → Yes · new flag", "newFlag"},
                    }));

    h.opened.clear();
    // Row 2 belongs to Crack 2, and its key opens P1.
    screen.openStructure(screen.changes()->rows()[2].key);
    EXPECT_EQ(h.openedTitles(), QStringList{"P1"});
    h.scope->navigator()->back(h.scope->navigator()->top());
    h.settle();

    // The earlier job goes: the changes can no longer be worked out, and the section says so.
    await(h.state->deleteProject(earlier));
    h.settle();
    EXPECT_TRUE(screen.changesShown());
    EXPECT_EQ(screen.changesTitle(), "Changes since the earlier inspection");
    EXPECT_EQ(screen.changesNote(),
              "The earlier visit is not here: its job is not in this data folder.");
    EXPECT_EQ(screen.changes()->rowCount(), 0);
}

TEST_F(FollowUpTest, OnlyAFollowUpJobHasTheSection) {
    Project& earlier = earlierJob();
    struct Case {
        const char* name;
        Project* job;
        bool shown;
        QString title;
        QString note;
    };
    // The orphan points at an id no job has. It is built before the cases are, because it is moved
    // into the harness there.
    Project orphan = nextVisitOf(earlier);
    orphan.previousProjectId = "gone";
    // The earlier job itself is a first visit and has no section. An empty follow-up shows the
    // section with "No changes.". An orphan shows the generic title with the not-here note.
    const Case cases[] = {
        {"first visit", &earlier, false, "", ""},
        {"nothing filled in yet", &h.add(nextVisitOf(earlier)), true,
         "Changes since the inspection of Mar 5, 2025", "No changes."},
        {"earlier job not here", &h.add(std::move(orphan)), true,
         "Changes since the earlier inspection",
         "The earlier visit is not here: its job is not in this data folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SummaryScreen& screen = show(*c.job);
        // The screen settles before it is read, so any pending work on the changes is finished
        // when the section is checked.
        h.settle();
        EXPECT_EQ(screen.changesShown(), c.shown);
        EXPECT_EQ(screen.changesTitle(), c.title);
        EXPECT_EQ(screen.changesNote(), c.note);
        EXPECT_EQ(screen.changes()->rowCount(), 0);
    }
}

}  // namespace
}  // namespace kestrova
