// The summary screen in the assembled program, through the accessibility tree: the example
// job's figures, flags and open tests, a flag leading to its structure, an export saved to a
// file that opens again as a job, and a follow-up job's changes since the visit before.
#include <gtest/gtest.h>

#include <QPointer>

#include "app_state/next_visit.h"
#include "demo/demo.h"
#include "export/import_zip.h"
#include "models/futures.h"
#include "screens/screens.h"
#include "screens/summary_screen/summary_screen.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

class SummaryWindowTest : public testing::ScreenWindow {};

TEST_F(SummaryWindowTest, ExampleJobSummaryAndItsZip) {
    Project& job = h.add(exampleProject());
    open({1280, 720});
    std::unique_ptr<ScreenController> screen = screens::summary(*h.scope, job);
    // The QPointer is taken before ownership moves into the navigator. Through it the test can
    // still read busy(), and ASSERT_TRUE fails if the screen has been deleted.
    const QPointer<SummaryScreen> summary = qobject_cast<SummaryScreen*>(screen.get());
    h.scope->navigator()->push(std::move(screen));
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Summary and export"));

    // The count figures are read as static text and the section titles as headings; a failure
    // names the missing one.
    for (const char* figure : {"2 areas", "3 structures", "10/17 tests done", "9 photos"})
        EXPECT_TRUE(find(QAccessible::StaticText, figure)) << figure;
    for (const char* heading : {"What happened", "Flagged for attention", "Not done",
                                "Make the report", "Zip for any AI chat", "Report made by the app"})
        EXPECT_TRUE(find(QAccessible::Heading, heading)) << heading;
    EXPECT_TRUE(find(QAccessible::Button, "P1 · Check for cracking · Crack 1"));
    const auto scanner = find(QAccessible::Button, "P2 · Concrete scanner");
    ASSERT_TRUE(scanner);
    EXPECT_EQ(scanner->description,
              "Pipe rack 1 · Not done (reason given) · Scanner battery flat; return visit");
    EXPECT_TRUE(
        find(QAccessible::StaticText, "Tests still open, skipped, or not done with a reason"));
    expectEveryControlNamed();

    // Pressing a flag row opens its structure. Back returns to the summary before the export.
    press(QAccessible::Button, "PS-04 · Pipe condition");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "PS-04"));
    press(QAccessible::Button, "Back");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Summary and export"));

    testing::TempDir out;
    h.files->saveAnswer = out.file("example.zip");
    // The fake dialog answers with out/example.zip. The test waits for the ready alert, then for
    // busy() to clear, before reading the file.
    press(QAccessible::Button, "Export zip");
    ASSERT_TRUE(waitFor(QAccessible::AlertMessage,
                        "Zip ready. Drop it into any AI chat, or keep it as a backup."));
    ASSERT_TRUE(summary);
    EXPECT_TRUE(waitUntil([&] { return !summary->busy(); }));

    // The saved zip is imported again as a job. It keeps three structures, and P1 keeps the same
    // number of records.
    Project* reopened = await(importZip(*h.state, out.file("example.zip")));
    ASSERT_TRUE(reopened);
    // The job is still here, so the copy says where it came from.
    EXPECT_EQ(reopened->name, job.name + " (imported)");
    EXPECT_EQ(reopened->structures().size(), 3u);
    EXPECT_EQ(reopened->structures().front()->records.size(),
              job.structures().front()->records.size());
}

TEST_F(SummaryWindowTest, TabReachesEveryControl) {
    Project& job = h.add(exampleProject());
    // The window is 2400 high, so the whole page is laid out for the tab walk.
    open({1280, 2400});
    h.scope->navigator()->push(screens::summary(*h.scope, job));
    ASSERT_TRUE(waitFor(QAccessible::Button, "Export zip"));
    ASSERT_TRUE(waitGone(QAccessible::PageTab, "Projects"));
    EXPECT_EQ(keyboardGaps(), QStringList());
}

TEST_F(SummaryWindowTest, NarrowWindowKeepsEveryControlNamed) {
    Project job;
    job.areas.append(Area{}).name = "Area 1";
    Project& added = h.add(std::move(job));
    // The window is 420 wide, for a job with one empty area. The empty-state texts and zero
    // figures must show, and every control must still be named.
    open({420, 860});
    h.scope->navigator()->push(screens::summary(*h.scope, added));
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Summary and export"));
    for (const char* text : {"No flags.", "Nothing went past a limit",
                             "Every planned test was done", "0 flags", "0/0 tests done"})
        EXPECT_TRUE(find(QAccessible::StaticText, text)) << text;
    expectEveryControlNamed();
}

// The suite runs once for each size in kWideAndNarrow, each instance named by sizeName.
class FollowUpWindowTest : public testing::ScreenWindow,
                           public ::testing::WithParamInterface<QSize> {};

TEST_P(FollowUpWindowTest, ListsTheChangesSinceTheVisitBeforeAndNoneForAFirstVisit) {
    Project example = exampleProject();
    example.visitDate = DateTime::fromFields(2025, 3, 5, 9, 30);
    Project& earlier = h.add(std::move(example));
    Project& job = h.add(nextVisitOf(earlier));
    // The follow-up gets one new cracking record on P1, set to the values that clear Crack 1's
    // vertical crack and width.
    Structure& p1 = *job.structures()[0];
    h.state->newRecord(job, p1, *h.state->templates().value("cracking")).values() =
        Json::parse(R"({"vertical":"N","bolts":"Y","width":0.3})");
    await(h.state->saveProject(job));
    open(GetParam());

    h.scope->navigator()->push(screens::summary(*h.scope, earlier));
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Make the report"));
    // The earlier job's summary must hold no node whose name starts with "Changes since", since it
    // is not a follow-up.
    const auto headings = nodes();
    EXPECT_FALSE(std::any_of(headings.begin(), headings.end(), [](const auto& node) {
        return node.name.startsWith("Changes since");
    }));
    press(QAccessible::Button, "Back");
    // The test waits for the first summary to go, so the next wait cannot be met by its heading.
    ASSERT_TRUE(waitGone(QAccessible::Heading, "Summary and export"));

    h.scope->navigator()->push(screens::summary(*h.scope, job));
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Changes since the inspection of Mar 5, 2025"));
    EXPECT_TRUE(
        waitFor(QAccessible::StaticText, "Pipe rack 1 / P1 · Check for cracking · Crack 1"));
    // Each change is a button named after its field, with the change in its description. Pressing
    // one opens the structure it belongs to.
    const auto width = waitFor(QAccessible::Button, "Crack width");
    ASSERT_TRUE(width);
    EXPECT_EQ(width->description, "0.6 mm → 0.3 mm · cleared");
    const auto vertical = find(QAccessible::Button, "Vertical cracks");
    ASSERT_TRUE(vertical);
    EXPECT_EQ(vertical->description, "Yes → No · cleared");
    expectEveryControlNamed();

    press(QAccessible::Button, "Crack width");
    EXPECT_TRUE(waitFor(QAccessible::Heading, "P1"));
}

INSTANTIATE_TEST_SUITE_P(Windows, FollowUpWindowTest, testing::kWideAndNarrow, testing::sizeName);

}  // namespace
}  // namespace kestrova
