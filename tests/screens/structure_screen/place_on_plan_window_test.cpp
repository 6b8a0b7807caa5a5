// "Place on plan" on the structure screen in the assembled program, driven through the
// accessibility tree: a job without plans says where to add one, one plan opens at once,
// several are chosen from, and an approved job offers none of it.
#include <gtest/gtest.h>

#include "main/navigator.h"
#include "screens/screens.h"
#include "structure_fixture.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

using testing::pictureBytes;

// Each test here runs once per window size in testing::kWideAndNarrow, as instantiated below, so
// both the wide and the narrow layouts must meet the same expectations.
class PlaceOnPlanWindowTest : public testing::ScreenWindow,
                              public ::testing::WithParamInterface<QSize> {
  protected:
    // project is the example project added to the harness, and p2 is its second structure. The
    // tests expect that structure to carry the heading P2. project is declared before p2, so it is
    // bound first and p2 can read it.
    PlaceOnPlanWindowTest() : project(h.add(exampleProject())), p2(*project.structures()[1]) {}

    void showP2(QSize size) {
        open(size);
        // The structure screen is pushed onto the harness navigator. The wait on the P2 heading
        // makes sure the accessibility tree holds the screen before any control is searched for.
        h.scope->navigator()->push(screens::structure(*h.scope, project, p2));
        ASSERT_TRUE(waitFor(QAccessible::Heading, "P2"));
    }
    SitePlan& addPlan(const QString& name) {
        // The plan carries a 40×30 blue PNG as its picture. The call awaits the state's
        // addSitePlan and hands back the plan it produced, so callers can pin structures to that
        // plan.
        return *await(h.state->addSitePlan(project, name, pictureBytes(Qt::blue, "PNG", {40, 30})));
    }
    int sitePlansOpened() const {
        // Counts every page the harness has opened whose page is SitePlanScreen.qml. The tests
        // compare this count before and after a press to tell whether the site plan itself opened.
        return static_cast<int>(std::count_if(h.opened.begin(), h.opened.end(), [](const auto& o) {
            return o.page == "SitePlanScreen.qml";
        }));
    }

    Project& project;
    Structure& p2;
};

TEST_P(PlaceOnPlanWindowTest, NoPlanSaysWhereOneOpensAtOnceSeveralAreChosenFrom) {
    showP2(GetParam());
    expectEveryControlNamed();
    press(QAccessible::Button, "Place on plan");
    // With no plan yet, the press brings up an alert that points to the project screen, and no
    // site plan screen opens.
    EXPECT_TRUE(waitFor(QAccessible::AlertMessage, "Add a site plan on the project screen first."));
    EXPECT_EQ(sitePlansOpened(), 0);

    addPlan("Layout");
    press(QAccessible::Button, "Place on plan");
    // With exactly one plan there is nothing to choose between. The plan opens at once, and the
    // "Place P2 on" chooser heading never appears.
    ASSERT_TRUE(waitUntil([&] { return sitePlansOpened() == 1; }));
    EXPECT_FALSE(find(QAccessible::Heading, "Place P2 on"));
    // Closing the site plan returns to P2's screen, so the next press starts from the same place.
    h.scope->navigator()->close(h.scope->navigator()->top());
    ASSERT_TRUE(waitFor(QAccessible::Heading, "P2"));

    SitePlan& yard = addPlan("North yard");
    // The pin puts P2 at the fractions 0.4 and 0.6 of North yard. The structure screen then names
    // that plan in its "On plan" text.
    await(h.state->placePin(project, yard, p2.id, 0.4, 0.6));
    EXPECT_TRUE(waitFor(QAccessible::StaticText, "On plan: North yard"));
    press(QAccessible::Button, "Place on plan");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Place P2 on"));
    EXPECT_TRUE(find(QAccessible::Button, "Layout"));
    const auto yardRow = find(QAccessible::Button, "North yard");
    ASSERT_TRUE(yardRow);
    // The chooser marks the plan that already holds P2's pin with the description "Placed here".
    // The other plan, Layout, has no such mark.
    EXPECT_EQ(yardRow->description, "Placed here");
    press(QAccessible::Button, "North yard");
    // Choosing a row opens that site plan, which is the second opening in this test, and the top
    // page takes the plan's name as its title.
    ASSERT_TRUE(waitUntil([&] { return sitePlansOpened() == 2; }));
    EXPECT_TRUE(waitUntil(
        [&] { return h.scope->navigator()->top()->property("title").toString() == "North yard"; }));
}

INSTANTIATE_TEST_SUITE_P(Windows, PlaceOnPlanWindowTest, testing::kWideAndNarrow,
                         testing::sizeName);

TEST_P(PlaceOnPlanWindowTest, AnApprovedJobHasNoPlaceOnPlan) {
    addPlan("Layout");
    // The status is set before the screen is built. The Structure heading is found first, so the
    // missing button shows a locked job and not a screen that has not appeared yet.
    project.status = ProjectStatus::approved;
    showP2(GetParam());
    EXPECT_TRUE(find(QAccessible::Heading, "Structure"));
    EXPECT_FALSE(find(QAccessible::Button, "Place on plan"));
}

}  // namespace
}  // namespace kestrova
