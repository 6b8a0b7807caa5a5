// The project and plan screens in the assembled program, driven through the accessibility
// tree as a screen reader or UI automation would: a new job from its name to its plan, the
// example job's counts, and deleting a job.
#include <gtest/gtest.h>

#include <QAccessible>

#include "calc/plan_counts.h"
#include "demo/demo.h"
#include "models/futures.h"
#include "widgets/plan_bar.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

class ProjectWindowTest : public testing::ScreenWindow {
  protected:
    // The accessible state of the control of that role and name, when there is one.
    std::optional<QAccessible::State> stateOf(QAccessible::Role role, const QString& name) const {
        std::optional<QAccessible::State> found;
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            if (!node || found || node->state().invisible) return;
            if (node->role() == role && node->text(QAccessible::Name) == name) {
                found = node->state();
                return;
            }
            for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
        };
        walk(QAccessible::queryAccessibleInterface(window.get()));
        return found;
    }
    Project& onlyProject() { return h.state->projects()[0]; }
};

TEST_F(ProjectWindowTest, NewJobFromItsNameToItsPlan) {
    // Tall enough that every row of the job is in view.
    open({1280, 2400});
    press(QAccessible::Button, "Start a new project");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "New project"));
    // A new job opens with its details to fill in; the title follows the name as it is typed.
    typeInto("Project name", "North rack");
    EXPECT_TRUE(waitFor(QAccessible::Heading, "North rack"));
    typeInto("Job number", "J-7");
    EXPECT_TRUE(waitFor(QAccessible::Heading, "J-7 · North rack"));
    press(QAccessible::Button, "Done");
    ASSERT_TRUE(waitGone(QAccessible::EditableText, "Project name"));
    expectEveryControlNamed();

    // An area, named in the window's own dialog.
    press(QAccessible::Button, "Area");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "New area"));
    typeInto("e.g. Pipe rack 1, Tank farm, Level 2", "");
    retype("Tank farm");
    press(QAccessible::Button, "OK");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Tank farm"));

    // A numbered run P1 to P5 in the first area: the screen stays.
    press(QAccessible::Button, "Add structures");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Add structures"));
    press(QAccessible::RadioButton, "A numbered run");
    ASSERT_TRUE(waitFor(QAccessible::StaticText, "Adds 6: P1, P2, P3, P4 ... P6"));
    typeInto("To", "");
    retype("5");
    ASSERT_TRUE(waitFor(QAccessible::StaticText, "Adds 5: P1, P2, P3, P4 ... P5"));
    expectEveryControlNamed();
    press(QAccessible::Button, "Add");
    ASSERT_TRUE(waitFor(QAccessible::Button, "P5"));
    EXPECT_TRUE(find(QAccessible::Heading, "J-7 · North rack"));
    EXPECT_TRUE(find(QAccessible::Button, "P1"));

    // A test ticked for all, then cleared on one structure.
    press(QAccessible::Button, "Choose tests");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Test plan"));
    // The project screen's controls leave the tree once the plan screen covers it.
    ASSERT_TRUE(waitGone(QAccessible::Heading, "J-7 · North rack"));
    press(QAccessible::CheckBox, "Schmidt hammer");
    ASSERT_TRUE(waitUntil([&] {
        const auto tick = stateOf(QAccessible::CheckBox, "Schmidt hammer");
        return tick && tick->checked && !tick->checkStateMixed;
    }));
    EXPECT_TRUE(find(QAccessible::StaticText, "5 of 5 structures"));
    press(QAccessible::Button, "Choose structures for Schmidt hammer");
    ASSERT_TRUE(waitFor(QAccessible::CheckBox, "P3 (Area 1)"));
    press(QAccessible::CheckBox, "P3 (Area 1)");
    ASSERT_TRUE(waitUntil([&] {
        const auto chip = stateOf(QAccessible::CheckBox, "P3 (Area 1)");
        return chip && !chip->checked;
    }));
    EXPECT_TRUE(waitFor(QAccessible::StaticText, "4 of 5 structures"));
    expectEveryControlNamed();
    press(QAccessible::Button, "Back");
    const QString plannedLine =
        QString::number(onlyProject().plan.size()) + " tests planned for this site";
    EXPECT_TRUE(onlyProject().plan.contains("schmidt"));
    ASSERT_TRUE(waitFor(QAccessible::StaticText, plannedLine)) << plannedLine.toStdString();

    // One structure: its structure screen opens.
    press(QAccessible::Button, "Add structures");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Add structures"));
    typeInto("Name or ID", "");
    retype("Beam B2");
    press(QAccessible::Button, "Add");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Beam B2"));

    await(h.store->whenIdle());
    const Project& job = onlyProject();
    EXPECT_EQ(job.name, "North rack");
    ASSERT_EQ(job.areas.size(), 2u);
    EXPECT_EQ(job.areas[0].structures.size(), 6u);
    EXPECT_FALSE(job.areas[0].structures[2].entryFor("schmidt"));
    EXPECT_TRUE(job.areas[0].structures[3].entryFor("schmidt"));
}

TEST_F(ProjectWindowTest, ExampleJobReadsItsCounts) {
    const Project& example = h.add(exampleProject());
    const PlanCounts counts = countsFor(example.structures());
    open({1280, 2400});
    press(QAccessible::Button, "EX-001 · Pipe rack pedestals (example)");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "EX-001 · Pipe rack pedestals (example)"));
    for (const char* heading : {"Project", "Areas and structures", "Pipe rack 1",
                                "Line 12 supports", "Test plan", "Progress", "Finish"})
        EXPECT_TRUE(waitFor(QAccessible::Heading, heading)) << heading;
    for (const char* button : {"P1", "P2", "PS-04", "Choose tests", "Summary and export", "Edit"})
        EXPECT_TRUE(find(QAccessible::Button, button)) << button;
    EXPECT_TRUE(find(QAccessible::StaticText, "6 flags"));
    EXPECT_TRUE(find(QAccessible::StaticText, "5 tests planned for this site"));
    EXPECT_TRUE(find(QAccessible::StaticText, "5 tests still to do"));
    EXPECT_TRUE(find(QAccessible::ProgressBar, resolvedLine(counts)));
    EXPECT_TRUE(find(QAccessible::Button, "Pipe rack 1 / P2: Geometry and alignment"));
    expectEveryControlNamed();

    press(QAccessible::Button, "Pipe rack 1 / P2: Geometry and alignment");
    EXPECT_TRUE(waitFor(QAccessible::Heading, "P2"));
}

TEST_F(ProjectWindowTest, TabReachesEveryControlOfTheProjectAndPlanScreens) {
    h.add(exampleProject());
    open({1280, 2400});
    press(QAccessible::Button, "EX-001 · Pipe rack pedestals (example)");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Finish"));
    ASSERT_TRUE(waitGone(QAccessible::PageTab, "Projects"));
    EXPECT_EQ(keyboardGaps(), QStringList());
    press(QAccessible::Button, "Choose tests");
    ASSERT_TRUE(waitFor(QAccessible::Button, "Build a new test"));
    ASSERT_TRUE(waitGone(QAccessible::Heading, "Finish"));
    EXPECT_EQ(keyboardGaps(), QStringList());
}

TEST_F(ProjectWindowTest, DeletingTheJobGoesBackHome) {
    h.add(exampleProject());
    open({1280, 900});
    press(QAccessible::Button, "EX-001 · Pipe rack pedestals (example)");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "EX-001 · Pipe rack pedestals (example)"));
    press(QAccessible::Button, "More");
    press(QAccessible::MenuItem, "Delete project");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Delete project?"));
    press(QAccessible::Button, "Delete");
    ASSERT_TRUE(waitFor(QAccessible::Button, "Start a new project"));
    EXPECT_TRUE(waitGone(QAccessible::Button, "EX-001 · Pipe rack pedestals (example)"));
    EXPECT_TRUE(h.state->projects().empty());
}

}  // namespace
}  // namespace kestrova
