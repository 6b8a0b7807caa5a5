// Last time beside the record form in the assembled program, driven through the accessibility
// tree: a new crack entry on P1 of a follow-up of the example job, one block copied in, then
// every empty one; a first visit, and a follow-up whose earlier visit is not here.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>

#include "app_state/next_visit.h"
#include "demo/demo.h"
#include "models/futures.h"
#include "screens/screens.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

// Same setup as the unit tests, but the checks read the accessibility tree of the assembled
// window. h is constructed before the two project references are bound.
class LastTimeWindowTest : public testing::ScreenWindow {
  protected:
    LastTimeWindowTest() : earlier(h.add(exampleProject())), next(h.add(nextVisitOf(earlier))) {}

    // This takes the first structure of the first area to be P1, as the example job is laid out.
    static Structure& p1(Project& project) { return project.areas[0].structures[0]; }
    void openRecord(Project& project, TestRecord& record) {
        // Pushes the record screen onto the navigator, as the app would open it.
        h.scope->navigator()->push(screens::record(*h.scope, project, p1(project), record));
    }
    TestRecord& newCrack() {
        return h.state->newRecord(next, p1(next), *h.state->templates().value("cracking"));
    }
    bool showsAnythingOfLastTime() const {
        // Checks the names in the current accessibility tree for last-time texts or either of the
        // copy buttons.
        for (const testing::AccessibleNode& node : nodes())
            if (node.name.startsWith("Last time") || node.name == "Same as last time" ||
                node.name == "Fill empty items from last time")
                return true;
        return false;
    }
    Json storedValues(const QString& recordId) {
        QFile file(h.store->docPath("project_" + next.id));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        Project copy = projectFromDocument(file.readAll().toStdString());
        // Reads P1's records back from the saved document, so the test compares what reached the
        // file.
        for (const TestRecord& r : p1(copy).records)
            if (r.id == recordId) return r.values();
        return nullptr;
    }

    Project& earlier;
    Project& next;
};

TEST_F(LastTimeWindowTest, LastTimesAnswersAreShownAndCopiedIntoEmptyItemsOnly) {
    open({1280, 720});
    TestRecord& record = newCrack();
    openRecord(next, record);
    ASSERT_TRUE(waitFor(QAccessible::Heading, "P1 · Check for cracking · Crack 1"));
    // Flagged answers from last time get ", flagged" in their text.
    EXPECT_TRUE(waitFor(QAccessible::StaticText, "Last time: Yes, flagged"));
    EXPECT_TRUE(waitFor(QAccessible::StaticText, "Last time: 0.6 mm, flagged"));
    EXPECT_TRUE(waitFor(QAccessible::StaticText, "Last time: East face, top corner near bolt B2"));
    // Last time's photo is a button named after its caption.
    EXPECT_TRUE(waitFor(QAccessible::Button, "Last time: 0.6 mm at widest, card in frame"));
    EXPECT_TRUE(waitFor(QAccessible::Button, "Fill empty items from last time"));
    expectEveryControlNamed();

    typeInto("Crack location", "North face");
    EXPECT_TRUE(waitUntil([&] { return record.values().contains("location"); }));
    // The last argument picks which block's "Same as last time" button is pressed, here the crack
    // width's.
    press(QAccessible::Button, "Same as last time", "Crack width *");
    EXPECT_TRUE(waitUntil([&] { return record.values().contains("width"); }));
    EXPECT_EQ(record.values()["width"], 0.6);
    // The field shows what was copied in, and its flag line.
    EXPECT_TRUE(waitUntil([&] {
        const auto field = find(QAccessible::EditableText, "Crack width *");
        return field && field->value == "0.6";
    }));
    // The copied value brings its band message with it.
    EXPECT_TRUE(waitFor(QAccessible::StaticText, "Major (> 0.5 mm)"));
    // Only the typed location and the copied width are stored.
    EXPECT_EQ(record.values().size(), 2u);

    press(QAccessible::Button, "Fill empty items from last time");
    // After the fill, no empty item is left that last time answered. Both kinds of button leave
    // the tree.
    EXPECT_TRUE(waitGone(QAccessible::Button, "Fill empty items from last time"));
    EXPECT_TRUE(waitGone(QAccessible::Button, "Same as last time"));
    EXPECT_EQ(record.values()["location"], "North face");
    EXPECT_EQ(record.values()["description"], "Vertical crack running from bolt pocket");
    EXPECT_EQ(record.values()["length"], 380.0);
    EXPECT_TRUE(p1(next).photos.empty());
    // Everything but the depth, the photo and the notes.
    EXPECT_TRUE(waitFor(QAccessible::StaticText, "9 of 12 items answered"));
    // Waits for the store to finish writing before the file is read.
    await(h.store->whenIdle());
    EXPECT_EQ(storedValues(record.id), record.values());
}

TEST_F(LastTimeWindowTest, TabReachesLastTimesButtonsAndPhotos) {
    // A tall window, so the whole form is laid out at once.
    open({1280, 2400});
    openRecord(next, newCrack());
    ASSERT_TRUE(waitFor(QAccessible::Button, "Fill empty items from last time"));
    // Waits for the Projects tab to leave the tree before checking the keyboard order.
    ASSERT_TRUE(waitGone(QAccessible::PageTab, "Projects"));
    // An empty list means no control was missed by the keyboard path.
    EXPECT_EQ(keyboardGaps(), QStringList());
}

TEST_F(LastTimeWindowTest, FirstVisitShowsNothingOfLastTime) {
    open({420, 860});
    openRecord(earlier, *p1(earlier).recordsFor("cracking")[0]);
    ASSERT_TRUE(waitFor(QAccessible::Heading, "P1 · Check for cracking · Crack 1"));
    // Scrolls the narrow window through the whole form, and no last-time text or button turns up.
    EXPECT_FALSE(scrollUntil([&] { return showsAnythingOfLastTime(); }));
}

TEST_F(LastTimeWindowTest, EarlierVisitNotHereIsSaidOnce) {
    // Points the follow-up at a job id that no project in the data folder has.
    next.previousProjectId = "elsewhere";
    open({420, 860});
    openRecord(next, newCrack());
    ASSERT_TRUE(waitFor(QAccessible::Heading, "P1 · Check for cracking · Crack 1"));
    EXPECT_TRUE(find(QAccessible::StaticText,
                     "The earlier visit is not here: its job is not in this data folder."));
    // With no earlier visit there is nothing to fill from, so the fill button is missing.
    EXPECT_FALSE(find(QAccessible::Button, "Fill empty items from last time"));
    EXPECT_FALSE(scrollUntil([&] {
        for (const testing::AccessibleNode& node : nodes())
            if (node.name.startsWith("Last time") || node.name == "Same as last time") return true;
        return false;
    }));
    expectEveryControlNamed();
}

}  // namespace
}  // namespace kestrova
