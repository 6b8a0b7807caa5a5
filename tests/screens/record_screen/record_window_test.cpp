// The record screen in the assembled program, driven through the accessibility tree: a new
// crack entry on the example job's P2 typed in, marked complete, opened again, renamed and
// deleted.
#include <gtest/gtest.h>

#include <QAccessible>

#include "demo/demo.h"
#include "models/futures.h"
#include "screens/screens.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

class RecordWindowTest : public testing::ScreenWindow {
  protected:
    RecordWindowTest() : project(h.add(exampleProject())) {}

    Structure& p2() { return project.areas[0].structures[1]; }
    // Opens the record screen over the home screen, as the structure screen does.
    void openRecord(TestRecord& record) {
        h.scope->navigator()->push(screens::record(*h.scope, project, p2(), record));
    }
    std::vector<TestRecord*> cracks() { return p2().recordsFor("cracking"); }

    Project& project;
};

TEST_F(RecordWindowTest, CrackEntryIsTypedInCheckedMarkedCompleteRenamedAndDeleted) {
    open({1280, 720});
    const TestTemplate* cracking = h.state->templates().value("cracking");
    openRecord(h.state->newRecord(project, p2(), *cracking));
    ASSERT_TRUE(waitFor(QAccessible::Heading, "P2 · Check for cracking · Crack 1"));
    EXPECT_TRUE(find(QAccessible::StaticText, "0 of 12 items answered"));
    EXPECT_TRUE(find(QAccessible::StaticText, "Nothing entered yet."));
    expectEveryControlNamed();

    // Marking complete with the width empty asks first; cancelling keeps the entry open.
    press(QAccessible::Button, "Mark complete");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Some required items are empty"));
    EXPECT_TRUE(find(QAccessible::StaticText, "Crack width.\n\nMark complete anyway?"));
    press(QAccessible::Button, "Cancel");
    ASSERT_TRUE(waitGone(QAccessible::Heading, "Some required items are empty"));
    EXPECT_FALSE(cracks()[0]->complete);

    typeInto("Crack width *", "0.6");
    EXPECT_TRUE(waitFor(QAccessible::StaticText, "1 flagged"));
    // The flag line of the results, and the field's own line.
    EXPECT_TRUE(waitFor(QAccessible::StaticText, "Major (> 0.5 mm)"));
    EXPECT_TRUE(find(QAccessible::StaticText, "0.6 mm"));
    await(h.store->whenIdle());
    EXPECT_EQ(cracks()[0]->values(), Json({{"width", 0.6}}));

    // Nothing required is left: it is marked complete at once and the screen closes.
    press(QAccessible::Button, "Mark complete");
    ASSERT_TRUE(waitGone(QAccessible::Heading, "P2 · Check for cracking · Crack 1"));
    EXPECT_TRUE(cracks()[0]->complete);

    openRecord(*cracks()[0]);
    ASSERT_TRUE(waitFor(QAccessible::StaticText, "Complete"));
    press(QAccessible::Button, "Edit again");
    EXPECT_TRUE(waitFor(QAccessible::Button, "Mark complete"));
    EXPECT_TRUE(waitGone(QAccessible::StaticText, "Complete"));
    EXPECT_FALSE(cracks()[0]->complete);

    press(QAccessible::Button, "More");
    press(QAccessible::MenuItem, "Rename entry");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Name this entry"));
    key(Qt::Key_A, Qt::ControlModifier);
    type("North face");
    key(Qt::Key_Return);
    EXPECT_TRUE(waitFor(QAccessible::Heading, "P2 · Check for cracking · North face"));
    EXPECT_EQ(cracks()[0]->label, "North face");

    press(QAccessible::Button, "More");
    press(QAccessible::MenuItem, "Delete entry");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Delete this entry?"));
    press(QAccessible::Button, "Delete");
    EXPECT_TRUE(waitGone(QAccessible::Heading, "P2 · Check for cracking · North face"));
    EXPECT_TRUE(waitUntil([&] { return cracks().empty(); }));
    await(h.store->whenIdle());
}

TEST_F(RecordWindowTest, KeyboardMovesThroughTheFormAndAddsReadings) {
    open({1280, 720});
    const TestTemplate* schmidt = h.state->templates().value("schmidt");
    openRecord(h.state->newRecord(project, p2(), *schmidt));
    ASSERT_TRUE(waitFor(QAccessible::Heading, "P2 · Schmidt hammer · Location 1"));
    typeInto("Location of test", "North face");
    // Tab goes on to the direction chips, then to the readings field.
    for (int i = 0; i < 4; ++i) key(Qt::Key_Tab);
    type("38 40;36");
    key(Qt::Key_Return);
    EXPECT_TRUE(waitFor(QAccessible::EditableText, "Reading 4 of 10"));
    type("41");
    key(Qt::Key_Return);
    EXPECT_TRUE(waitFor(QAccessible::EditableText, "Reading 5 of 10"));
    await(h.store->whenIdle());
    const TestRecord& record = *p2().recordsFor("schmidt")[0];
    EXPECT_EQ(record.values()["location"], "North face");
    EXPECT_EQ(record.values()["readings"], Json({38.0, 40.0, 36.0, 41.0}));
}

TEST_F(RecordWindowTest, TabReachesEveryControl) {
    // The geometry entry in progress: number fields, choices, Y/N/N/A, photos and text.
    open({1280, 2400});
    openRecord(*p2().recordsFor("geometry")[0]);
    ASSERT_TRUE(waitFor(QAccessible::Button, "Mark complete"));
    ASSERT_TRUE(waitGone(QAccessible::PageTab, "Projects"));
    EXPECT_EQ(keyboardGaps(), QStringList());
}

TEST_F(RecordWindowTest, LockedJobHasNoMenuNorBar) {
    project.status = ProjectStatus::approved;
    open({420, 860});
    openRecord(*p2().recordsFor("geometry")[0]);
    ASSERT_TRUE(waitFor(QAccessible::Heading, "P2 · Geometry and alignment"));
    EXPECT_FALSE(find(QAccessible::Button, "More"));
    EXPECT_FALSE(find(QAccessible::Button, "Mark complete"));
    EXPECT_FALSE(find(QAccessible::StaticText, "Saved on this device"));
    EXPECT_TRUE(find(QAccessible::StaticText,
                     "Report version 1 approved. This job is locked; start a new version from the "
                     "report to make changes."));
    expectEveryControlNamed();
}

}  // namespace
}  // namespace kestrova
