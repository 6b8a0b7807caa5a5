// What the project screen's list shows of a job: sections, area cards, structure rows with
// their rings and flag tags, the site plans, the test plan, the progress and its open tests.
#include <gtest/gtest.h>

#include "app_state/app_state.h"
#include "calc/plan_counts.h"
#include "demo/demo.h"
#include "fakes.h"
#include "screens/project_screen/project_rows.h"
#include "widgets/row_model.h"

namespace kestrova {
namespace {

using testing::Harness;

class ProjectRowsTest : public ::testing::Test {
  protected:
    // Builds the rows with projectRows from the job and the harness's app state.
    std::vector<ProjectRow> rowsOf(const Project& project) {
        return projectRows(project, *h.state);
    }
    // Returns the first row with the key, or null when none has it.
    static const ProjectRow* find(const std::vector<ProjectRow>& rows, const QString& key) {
        for (const ProjectRow& row : rows)
            if (row.key == key) return &row;
        return nullptr;
    }
    static std::vector<QString> kindsOf(const std::vector<ProjectRow>& rows) {
        std::vector<QString> kinds;
        for (const ProjectRow& row : rows) kinds.push_back(row.kind);
        return kinds;
    }
    static QStringList titlesOf(const std::vector<ProjectRow>& rows, const QString& kind) {
        QStringList titles;
        for (const ProjectRow& row : rows)
            if (row.kind == kind) titles.append(row.title);
        return titles;
    }

    Harness h;
};

TEST_F(ProjectRowsTest, ExampleJobReadsAsTheSummaryCountsIt) {
    const Project project = exampleProject();
    const auto rows = rowsOf(project);
    // The list runs in sections: a head for areas, then for each area its head, one row per
    // structure and an add row; the site plans head and the test plan; the progress head, one row
    // per open test and the finish row.
    EXPECT_EQ(kindsOf(rows),
              (std::vector<QString>{"areasHead", "areaHead", "structure", "structure",
                                    "addStructures", "areaHead", "structure", "addStructures",
                                    "sitePlansHead", "plan", "progressHead", "openTest", "openTest",
                                    "openTest", "openTest", "openTest", "finish"}));

    const ProjectRow& rack = *find(rows, "area:" + project.areas[0].id);
    EXPECT_EQ(rack.title, "Pipe rack 1");
    EXPECT_TRUE(rack.hasPlan);
    // An area's rings count just its own structures, while the progress rings below count every
    // structure in the job.
    EXPECT_EQ(rack.counts.counts, countsFor(project.areas[0].structures));

    const Structure& p1 = project.areas[0].structures[0];
    const ProjectRow& p1Row = *find(rows, "structure:" + p1.id);
    EXPECT_EQ(p1Row.title, "P1");
    // The subtitle joins type, location and photo count with middle dots.
    EXPECT_EQ(p1Row.subtitle, "Concrete pedestal · Grid A/1 · 9 photos");
    EXPECT_EQ(p1Row.counts.counts, countsFor({&p1}));
    // The flag tag is empty when a structure has no flags.
    EXPECT_EQ(structureFlagText(p1, *h.state), "6 flags");
    EXPECT_EQ(structureFlagText(project.areas[0].structures[1], *h.state), "");

    const ProjectRow& plan = *find(rows, "plan");
    EXPECT_EQ(plan.subtitle, "5 tests planned for this site");
    EXPECT_EQ(plan.buttonText, "Choose tests");
    // The plan row lists the names of the tests in the job's default plan, in plan order.
    EXPECT_EQ(plan.chips, QStringList({"Safety check", "Photo set", "Geometry and alignment",
                                       "Check for cracking", "Surface condition"}));

    const ProjectRow& progress = *find(rows, "progress");
    EXPECT_EQ(progress.counts.counts, countsFor(project.structures()));
    // P2 has four tests open (its geometry started), PS-04 its photos.
    EXPECT_EQ(progress.subtitle, "5 tests still to do");
    EXPECT_EQ(
        titlesOf(rows, "openTest"),
        QStringList({"Pipe rack 1 / P2: Photo set", "Pipe rack 1 / P2: Geometry and alignment",
                     "Pipe rack 1 / P2: Check for cracking", "Pipe rack 1 / P2: Surface condition",
                     "Line 12 supports / PS-04: Photo set"}));
    QStringList statuses;
    // A row stores its status as an integer; it is cast back to PlanStatus to compare by name.
    for (const ProjectRow& row : rows)
        if (row.kind == "openTest") statuses.append(enumName(PlanStatus(row.status)));
    EXPECT_EQ(statuses,
              QStringList({"notStarted", "inProgress", "notStarted", "notStarted", "notStarted"}));
    EXPECT_EQ(find(rows, "finish")->buttonText, "Summary and export");
}

TEST_F(ProjectRowsTest, CardAndBoxEdgesFollowTheRows) {
    const auto rows = rowsOf(exampleProject());
    QStringList edges;
    for (const ProjectRow& row : rows)
        edges.append(QString(row.cardTop ? "T" : "-") + (row.cardBottom ? "B" : "-") +
                     (row.areaTop ? "t" : "-") + (row.areaBottom ? "b" : "-"));
    // Four marks per row: T and B for the top and bottom of a card, t and b for the top and bottom
    // of an area box, a dash where the edge is absent. Traced: the areas head opens the card, each
    // area head opens a box, each add row closes it and the second add row closes the card too;
    // the site plans head, the plan and the finish row are cards of their own, and the fifth open
    // test closes the card the progress head opened.
    EXPECT_EQ(edges.join(" "),
              "T--- --t- ---- ---- ---b --t- ---- -B-b TB-- TB-- T--- ---- ---- ---- ---- "
              "-B-- TB--");
}

TEST_F(ProjectRowsTest, SitePlansCountTheStructuresDrawnOnThem) {
    Project project = exampleProject();
    const std::vector<Structure*> structures = project.structures();
    ASSERT_EQ(structures.size(), 3u);
    SitePlan& layout = project.sitePlans.append(SitePlan{});
    layout.name = "Layout";
    // This pin is on the picture at a known structure, the only one counted as placed.
    layout.pins.append(SitePin{structures[0]->id, 0.2, 0.3});
    // Off the picture, and a structure that is gone: neither counts as placed.
    layout.pins.append(SitePin{structures[1]->id, 1.4, 0.3});
    layout.pins.append(SitePin{"gone", 0.5, 0.5});
    // A site plan added without a name.
    SitePlan& unnamed = project.sitePlans.append(SitePlan{});

    const auto rows = rowsOf(project);
    const std::vector<QString> kinds = kindsOf(rows);
    const auto head = std::find(kinds.begin(), kinds.end(), "sitePlansHead");
    ASSERT_NE(head, kinds.end());
    // Site plan rows sit between their head and the test plan row, in the order the plans were
    // added.
    EXPECT_EQ(*(head + 1), "sitePlan");
    EXPECT_EQ(*(head + 2), "sitePlan");
    EXPECT_EQ(*(head + 3), "plan");

    const ProjectRow& first = *find(rows, "sitePlan:" + layout.id);
    EXPECT_EQ(first.title, "Layout");
    EXPECT_EQ(first.targetId, layout.id);
    EXPECT_EQ(first.subtitle, "1 of 3 structures placed");
    EXPECT_FALSE(first.cardBottom);
    const ProjectRow& second = *find(rows, "sitePlan:" + unnamed.id);
    EXPECT_EQ(second.title, "Site plan");
    EXPECT_EQ(second.subtitle, "0 of 3 structures placed");
    // Only the last site plan row closes the card; the head row keyed "sitePlans" leaves it open.
    EXPECT_TRUE(second.cardBottom);
    EXPECT_FALSE(find(rows, "sitePlans")->cardBottom);
    EXPECT_EQ(find(rows, "sitePlans")->buttonText, "Add site plan");

    // Locked, the job offers no way to add a site plan and its site plan rows are not editable.
    project.status = ProjectStatus::approved;
    const auto locked = rowsOf(project);
    EXPECT_EQ(find(locked, "sitePlans")->buttonText, "");
    EXPECT_FALSE(find(locked, "sitePlan:" + layout.id)->editable);
}

TEST_F(ProjectRowsTest, NothingPlannedShowsNoOpenTestsAndEmptyRings) {
    Project project;
    Area& area = project.areas.append(Area{});
    Structure& bare = area.structures.append(Structure{});
    bare.type = "Beam";
    const auto rows = rowsOf(project);
    // An area without a name reads "Area"; a structure without one, its type.
    EXPECT_EQ(find(rows, "area:" + area.id)->title, "Area");
    EXPECT_FALSE(find(rows, "area:" + area.id)->hasPlan);
    const ProjectRow& beam = *find(rows, "structure:" + bare.id);
    EXPECT_EQ(beam.title, "Beam");
    EXPECT_EQ(beam.subtitle, "Beam · 0 photos");
    // With no plan entries the structure's rings count nothing at all.
    EXPECT_EQ(beam.counts.counts, PlanCounts{});
    EXPECT_EQ(find(rows, "progress")->subtitle, "0 tests still to do");
    // With an empty default plan the plan row prompts instead of counting.
    EXPECT_EQ(find(rows, "plan")->subtitle, "Choose which tests you will carry out");
    EXPECT_TRUE(titlesOf(rows, "openTest").isEmpty());
}

TEST_F(ProjectRowsTest, EveryTestResolvedLeavesNoOpenRows) {
    Project project;
    project.plan = {"cracking"};
    Area& area = project.areas.append(Area{});
    Structure& a = area.structures.append(Structure{});
    // A skipped entry and one left with a reason both count as resolved, even though safety is not
    // in the default plan.
    a.plan.append(PlanEntry{"cracking", PlanDecision::skipped, ""});
    Structure& b = area.structures.append(Structure{});
    b.plan.append(PlanEntry{"safety", PlanDecision::leftWithReason, "Locked gate"});
    const auto rows = rowsOf(project);
    EXPECT_EQ(find(rows, "progress")->subtitle, "Every planned test is resolved");
    EXPECT_TRUE(titlesOf(rows, "openTest").isEmpty());
    EXPECT_EQ(find(rows, "structure:" + a.id)->counts.counts.remaining(), 0);
}

TEST_F(ProjectRowsTest, FlagTagCountsEveryRecordWithItsOwnTemplate) {
    Project project;
    Area& area = project.areas.append(Area{});
    Structure& s = area.structures.append(Structure{});
    s.name = "P9";
    // Adds a cracking record with the given crack width; each width used here is one the cracking
    // test flags.
    const auto addCrack = [&s](double width) {
        TestRecord& record = s.records.append(TestRecord{});
        record.templateId = "cracking";
        record.values()["width"] = width;
    };
    const auto flagsOf = [&] { return structureFlagText(s, *h.state); };
    EXPECT_EQ(flagsOf(), "");
    addCrack(0.6);
    EXPECT_EQ(flagsOf(), "1 flag");
    addCrack(0.7);
    addCrack(0.8);
    EXPECT_EQ(flagsOf(), "3 flags");
    // A record of a test that no longer exists counts none.
    TestRecord& orphan = s.records.append(TestRecord{});
    orphan.templateId = "gone";
    EXPECT_EQ(flagsOf(), "3 flags");
}

TEST_F(ProjectRowsTest, OpenTestOfAnUnnamedAreaAndAnUnknownTest) {
    Project project;
    project.plan = {"custom_gone"};
    Area& area = project.areas.append(Area{});
    Structure& s = area.structures.append(Structure{});
    s.type = "Slab";
    s.plan.append(PlanEntry{"custom_gone", PlanDecision::todo, ""});
    s.location = "Bay 3";
    const auto rows = rowsOf(project);
    // The open test's title is area name, slash, structure title, colon, test name: the unnamed
    // area gives an empty part, the structure its type, and the unknown test its id.
    EXPECT_EQ(titlesOf(rows, "openTest"), QStringList({" / Slab: custom_gone"}));
    EXPECT_EQ(find(rows, "plan")->chips, QStringList({"custom_gone"}));
    // The location joins the subtitle only when it is set.
    EXPECT_EQ(find(rows, "structure:" + s.id)->subtitle, "Slab · Bay 3 · 0 photos");
}

TEST_F(ProjectRowsTest, LockedJobOffersNoAddingAndViewsThePlan) {
    Project project = exampleProject();
    project.status = ProjectStatus::approved;
    const auto rows = rowsOf(project);
    const std::vector<QString> kinds = kindsOf(rows);
    // An approved job has no add rows, no add-area button, a plan button that only views, and no
    // editable row.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "addStructures"), 0);
    EXPECT_EQ(find(rows, "areas")->buttonText, "");
    EXPECT_EQ(find(rows, "plan")->buttonText, "View");
    for (const ProjectRow& row : rows) EXPECT_FALSE(row.editable) << row.key.toStdString();

    Project none;
    none.status = ProjectStatus::approved;
    const auto empty = rowsOf(none);
    // An empty job shows a noAreas prompt whose add button appears only while the job is a draft.
    EXPECT_EQ(find(empty, "noAreas")->title, "Start by adding an area, such as \"Pipe rack 1\".");
    EXPECT_EQ(find(empty, "noAreas")->buttonText, "");
    none.status = ProjectStatus::draft;
    EXPECT_EQ(find(rowsOf(none), "noAreas")->buttonText, "Add area");
}

TEST_F(ProjectRowsTest, KeysStayUniqueWhenATestIsPlannedTwice) {
    Project project;
    Structure& s = project.areas.append(Area{}).structures.append(Structure{});
    s.plan.append(PlanEntry{"safety", PlanDecision::todo, ""});
    s.plan.append(PlanEntry{"safety", PlanDecision::todo, ""});
    // The list's model tells the two open tests apart, and keeps them apart when shown again.
    KeyedRows<ProjectRow> shown;
    for (int pass = 0; pass < 2; ++pass) {
        shown.show(rowsOf(project));
        QSet<QString> keys;
        for (const ProjectRow& row : shown.rows()) keys.insert(row.key);
        // A key count equal to the row count means no two rows share a key.
        EXPECT_EQ(keys.size(), qsizetype(rowsOf(project).size()));
    }
}

}  // namespace
}  // namespace kestrova
