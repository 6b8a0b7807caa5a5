// The project and plan screens in the assembled program, driven through the accessibility
// tree as a screen reader or UI automation would: a new job from its name to its plan, the
// example job's counts, deleting a job, starting its next inspection, the inspection a job
// follows, and a conflict copy's banner.
#include <gtest/gtest.h>

#include <QAccessible>

#include "app_state/document_copies.h"
#include "app_state/next_visit.h"
#include "calc/plan_counts.h"
#include "demo/demo.h"
#include "models/futures.h"
#include "widgets/plan_bar.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

// Fixture for the project and plan screens, adding two lookups over the accessibility tree to the
// harness `h`, the `window` and the `nodes()` that ScreenWindow provides.
class ProjectWindowTest : public testing::ScreenWindow {
  protected:
    // The accessible state of the control of that role and name, when there is one.
    std::optional<QAccessible::State> stateOf(QAccessible::Role role, const QString& name) const {
        // Holds the first match in depth-first order; it stays empty when nothing matches, and
        // then the caller gets an empty optional.
        std::optional<QAccessible::State> found;
        // A std::function and not a plain lambda, so that the walk can call itself on each child.
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            // An invisible node is skipped with its whole subtree, so controls of a covered screen
            // never match; once something is found, every later call returns at once.
            if (!node || found || node->state().invisible) return;
            if (node->role() == role && node->text(QAccessible::Name) == name) {
                found = node->state();
                return;
            }
            for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
        };
        // The walk starts at the window's own accessible root, so it only sees controls of this
        // window.
        walk(QAccessible::queryAccessibleInterface(window.get()));
        return found;
    }
    // Index 0 of the state's project list; the caller must make sure a project exists. A reference
    // is returned, so later reads see the model as the screens change it.
    Project& onlyProject() { return h.state->projects()[0]; }
    // Whether the name of anything in the tree starts with this.
    bool anyNameStartsWith(const QString& start) const {
        // The flattened tree is taken once per call; `any_of` then stops at the first node whose
        // name matches.
        const std::vector<testing::AccessibleNode> all = nodes();
        return std::any_of(all.begin(), all.end(), [&](const testing::AccessibleNode& node) {
            return node.name.startsWith(start);
        });
    }
};

// The name of the example job's card and heading, used by the later tests; some earlier tests
// spell the same text out.
const QString kExample = QStringLiteral("EX-001 · Pipe rack pedestals (example)");

TEST_F(ProjectWindowTest, NewJobFromItsNameToItsPlan) {
    // Tall enough that every row of the job is in view.
    open({1280, 2400});
    press(QAccessible::Button, "Start a new project");
    // ASSERT, not EXPECT: every later step needs the new job's screen.
    ASSERT_TRUE(waitFor(QAccessible::Heading, "New project"));
    // A new job opens with its details to fill in; the title follows the name as it is typed.
    typeInto("Project name", "North rack");
    EXPECT_TRUE(waitFor(QAccessible::Heading, "North rack"));
    typeInto("Job number", "J-7");
    // Once a job number is given, the heading becomes "number · name".
    EXPECT_TRUE(waitFor(QAccessible::Heading, "J-7 · North rack"));
    press(QAccessible::Button, "Done");
    // The name field leaving the tree shows that Done closed the details.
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
    // Before "To" is changed, the run preview offers six structures, P1 to P6; after 5 is typed it
    // offers P1 to P5.
    ASSERT_TRUE(waitFor(QAccessible::StaticText, "Adds 6: P1, P2, P3, P4 ... P6"));
    typeInto("To", "");
    retype("5");
    ASSERT_TRUE(waitFor(QAccessible::StaticText, "Adds 5: P1, P2, P3, P4 ... P5"));
    expectEveryControlNamed();
    press(QAccessible::Button, "Add");
    // P5 appearing shows the run was stored, and the heading check after it confirms the project
    // screen stayed, unlike a single structure, which opens its own screen.
    ASSERT_TRUE(waitFor(QAccessible::Button, "P5"));
    EXPECT_TRUE(find(QAccessible::Heading, "J-7 · North rack"));
    EXPECT_TRUE(find(QAccessible::Button, "P1"));

    // A test ticked for all, then cleared on one structure.
    press(QAccessible::Button, "Choose tests");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Test plan"));
    // The project screen's controls leave the tree once the plan screen covers it.
    ASSERT_TRUE(waitGone(QAccessible::Heading, "J-7 · North rack"));
    press(QAccessible::CheckBox, "Schmidt hammer");
    // The tick must be fully checked and not mixed, so the test is on for every structure, which
    // the "5 of 5" line then confirms.
    ASSERT_TRUE(waitUntil([&] {
        const auto tick = stateOf(QAccessible::CheckBox, "Schmidt hammer");
        return tick && tick->checked && !tick->checkStateMixed;
    }));
    EXPECT_TRUE(find(QAccessible::StaticText, "5 of 5 structures"));
    press(QAccessible::Button, "Choose structures for Schmidt hammer");
    // The chips name each structure with its area. The run went into the first area, "Area 1", and
    // not into "Tank farm", which is the second area.
    ASSERT_TRUE(waitFor(QAccessible::CheckBox, "P3 (Area 1)"));
    press(QAccessible::CheckBox, "P3 (Area 1)");
    ASSERT_TRUE(waitUntil([&] {
        const auto chip = stateOf(QAccessible::CheckBox, "P3 (Area 1)");
        return chip && !chip->checked;
    }));
    // Clearing P3 takes the count from 5 to 4.
    EXPECT_TRUE(waitFor(QAccessible::StaticText, "4 of 5 structures"));
    expectEveryControlNamed();
    press(QAccessible::Button, "Back");
    // The expected line is built from the model's plan size, so the test does not fix how many
    // tests the plan holds.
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

    // Waits for the store's pending writes before the model is read.
    await(h.store->whenIdle());
    const Project& job = onlyProject();
    EXPECT_EQ(job.name, "North rack");
    ASSERT_EQ(job.areas.size(), 2u);
    // Six structures: P1 to P5 from the run, then Beam B2, which was also added to the first area.
    EXPECT_EQ(job.areas[0].structures.size(), 6u);
    // Index 2 is P3, whose Schmidt hammer entry was cleared, while index 3 (P4) keeps its entry.
    EXPECT_FALSE(job.areas[0].structures[2].entryFor("schmidt"));
    EXPECT_TRUE(job.areas[0].structures[3].entryFor("schmidt"));
}

TEST_F(ProjectWindowTest, ExampleJobReadsItsCounts) {
    const Project& example = h.add(exampleProject());
    // The counts come from the model, so the progress bar's name matches whatever `resolvedLine`
    // makes of the example data.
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
    // A flagged item is a button named "area / structure: test"; pressing it opens that
    // structure's screen.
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
    // Waits until the home screen's Projects tab has left the tree, so the Tab walk covers only
    // the project screen.
    ASSERT_TRUE(waitGone(QAccessible::PageTab, "Projects"));
    // An empty list of gaps means Tab reached every control.
    EXPECT_EQ(keyboardGaps(), QStringList());
    press(QAccessible::Button, "Choose tests");
    ASSERT_TRUE(waitFor(QAccessible::Button, "Build a new test"));
    // As on the project screen, the walk only starts once the screen below has left the tree.
    ASSERT_TRUE(waitGone(QAccessible::Heading, "Finish"));
    EXPECT_EQ(keyboardGaps(), QStringList());
}

TEST_F(ProjectWindowTest, DeletingTheJobGoesBackHome) {
    h.add(exampleProject());
    open({1280, 900});
    press(QAccessible::Button, "EX-001 · Pipe rack pedestals (example)");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "EX-001 · Pipe rack pedestals (example)"));
    // The delete action is reached through the More menu, and it asks for confirmation before it
    // acts.
    press(QAccessible::Button, "More");
    press(QAccessible::MenuItem, "Delete project");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Delete project?"));
    press(QAccessible::Button, "Delete");
    ASSERT_TRUE(waitFor(QAccessible::Button, "Start a new project"));
    EXPECT_TRUE(waitGone(QAccessible::Button, "EX-001 · Pipe rack pedestals (example)"));
    // The model is empty as well, not just the home list.
    EXPECT_TRUE(h.state->projects().empty());
}

TEST_F(ProjectWindowTest, TheNextInspectionOfAnApprovedJobTakesItsPlace) {
    Project example = exampleProject();
    // This date is what the next job's "Follows the inspection of ..." line shows.
    example.visitDate = DateTime::fromFields(2026, 3, 14, 9, 30);
    example.status = ProjectStatus::approved;
    const Project& earlier = h.add(std::move(example));
    open({1280, 900});
    press(QAccessible::Button, kExample);
    ASSERT_TRUE(waitFor(QAccessible::Heading, kExample));
    // The example job follows nothing, so no "Follows" line appears on its screen.
    EXPECT_FALSE(anyNameStartsWith("Follows"));

    press(QAccessible::Button, "More");
    press(QAccessible::MenuItem, "Start the next inspection");
    ASSERT_TRUE(waitFor(QAccessible::StaticText, "Follows the inspection of Mar 14, 2026"));
    ASSERT_EQ(h.state->projects().size(), 2u);
    // The new inspection is placed at the front of the project list, at index 0.
    const Project& next = h.state->projects()[0];
    EXPECT_EQ(next.previousProjectId, earlier.id);
    // A draft to fill in: the approved job's fields were shown only.
    EXPECT_TRUE(find(QAccessible::Button, "Edit"));
    expectEveryControlNamed();

    // Back leads home, where the new job heads the list.
    press(QAccessible::Button, "Back");
    ASSERT_TRUE(waitFor(QAccessible::Button, "Start a new project"));
    // Both cards bear the job's name: the new one says what it follows and has nothing done.
    const auto cards = [&] {
        QStringList described;
        for (const testing::AccessibleNode& node : nodes())
            if (node.role == QAccessible::Button && node.name == kExample)
                described.append(node.description.section(u'\n', 1));
        described.sort();
        return described;
    };
    EXPECT_TRUE(waitUntil([&] {
        // The approved job still shows 12 of 17 resolved, while the new one adds its "Follows"
        // line above 0 of 17.
        return cards() ==
               QStringList({"12 of 17 tests resolved",
                            "Follows the inspection of Mar 14, 2026\n0 of 17 tests resolved"});
    })) << cards().join(" | ").toStdString();
}

TEST_F(ProjectWindowTest, AJobSaysWhichInspectionItFollowsOnItsCardAndItsScreen) {
    Project example = exampleProject();
    example.visitDate = DateTime::fromFields(2026, 3, 14, 9, 30);
    // Three jobs follow: the example, which follows nothing; a next visit of it; and an orphan
    // whose earlier job cannot be found.
    const Project& earlier = h.add(std::move(example));
    Project followUp = nextVisitOf(earlier);
    followUp.name = "Second visit";
    h.add(std::move(followUp));
    Project orphan = nextVisitOf(earlier);
    orphan.name = "Orphan";
    // No project has this id, so the orphan's earlier inspection is missing.
    orphan.previousProjectId = "gone";
    h.add(std::move(orphan));
    open({1280, 900});

    struct Case {
        QString card;
        QString follows;
    };
    for (const Case& c : {Case{"EX-001 · Second visit", "Follows the inspection of Mar 14, 2026"},
                          Case{"EX-001 · Orphan", "Follows an earlier inspection that is not here"},
                          Case{kExample, ""}}) {
        SCOPED_TRACE(c.card.toStdString());
        // The card is captured on the home screen before the press, so its description is the
        // card's own text.
        const auto card = waitFor(QAccessible::Button, c.card);
        ASSERT_TRUE(card);
        press(QAccessible::Button, c.card);
        ASSERT_TRUE(waitFor(QAccessible::Heading, c.card));
        if (c.follows.isEmpty()) {
            EXPECT_FALSE(card->description.contains("Follows"));
            EXPECT_FALSE(anyNameStartsWith("Follows"));
        } else {
            EXPECT_TRUE(card->description.contains(c.follows)) << card->description.toStdString();
            EXPECT_TRUE(find(QAccessible::StaticText, c.follows));
        }
        press(QAccessible::Button, "Back");
        // Waiting for the heading to leave makes sure the next case starts from the home list.
        ASSERT_TRUE(waitGone(QAccessible::Heading, c.card));
    }
}

TEST_F(ProjectWindowTest, AConflictCopyShowsItsBannerWithTheWayToMerge) {
    const Project& original = h.add(exampleProject());
    Project copy = exampleProject();
    // The copy is told apart by its name suffix and by `conflictOf`, which points at the
    // original's id.
    copy.name += kConflictCopySuffix;
    copy.conflictOf = original.id;
    h.add(std::move(copy));
    // A narrow window, so the banner and its button are checked at that width.
    open({420, 860});
    press(QAccessible::Button, kExample + kConflictCopySuffix);
    ASSERT_TRUE(waitFor(QAccessible::StaticText,
                        "A conflict copy of " + kExample +
                            ": the two were changed apart. Compare them to keep what is right "
                            "in that job."));
    expectEveryControlNamed();
    press(QAccessible::Button, "Compare and merge");
    // Waits until the navigator holds two pages, then checks that the top one is the merge screen.
    EXPECT_TRUE(waitUntil([&] { return h.scope->navigator()->depth() == 2; }));
    EXPECT_EQ(h.scope->navigator()->top()->page(), "screens/merge_screen/MergeScreen.qml");
}

}  // namespace
}  // namespace kestrova
