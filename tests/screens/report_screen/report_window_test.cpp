// The report screen in the assembled program, through the accessibility tree: reached from
// the summary, approved through its dialog, locked, then version 2 started; and its two tabs
// in a narrow window.
#include <gtest/gtest.h>

#include "demo/demo.h"
#include "models/futures.h"
#include "report_pdf/approval.h"
#include "screens/screens.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

class ReportWindowTest : public testing::ScreenWindow {
  protected:
    // Waits until the preview shows its first page.
    bool firstPageShown() {
        return waitUntil(
            [&] {
                for (const testing::AccessibleNode& n : nodes())
                    if (n.role == QAccessible::Graphic && n.name.startsWith("Page 1 of "))
                        return true;
                return false;
            },
            60000);
    }
};

TEST_F(ReportWindowTest, ApproveLockAndStartVersionTwo) {
    Project& job = h.add(exampleProject());
    open({1280, 720});
    h.scope->navigator()->push(screens::summary(*h.scope, job));
    press(QAccessible::Button, "Review report");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Report · version 1"));
    // Side by side: no tabs.
    EXPECT_FALSE(find(QAccessible::PageTab, "Preview PDF"));
    EXPECT_TRUE(find(QAccessible::StaticText,
                     "5 planned tests are still open. They show as not done in the report."));
    ASSERT_TRUE(firstPageShown());
    expectEveryControlNamed();

    press(QAccessible::Button, "Approve report");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Approve report version 1"));
    // Without a signature, and then without the box ticked, "Approve and lock" does nothing.
    press(QAccessible::Button, "Approve and lock");
    typeInto("Signature (type your name)", "Ann Lee");
    press(QAccessible::Button, "Approve and lock");
    EXPECT_TRUE(find(QAccessible::Heading, "Approve report version 1"));
    EXPECT_FALSE(job.locked());
    const QString box = "I have reviewed every finding, photo and reading in this report.";
    press(QAccessible::CheckBox, box);
    ASSERT_TRUE(waitUntil([&] {
        const auto node = find(QAccessible::CheckBox, box);
        return node && node->checked;
    }));
    press(QAccessible::Button, "Approve and lock");

    ASSERT_TRUE(waitFor(QAccessible::Button, "Start version 2"));
    EXPECT_TRUE(job.locked());
    EXPECT_EQ(job.approval->signature, "Ann Lee");
    EXPECT_TRUE(find(QAccessible::StaticText,
                     "Report version 1 approved by Your name. This job is locked; start a new "
                     "version from the report to make changes."));
    EXPECT_TRUE(await(h.store->readPhoto(lockedFileId(job)))->startsWith("%PDF"));
    ASSERT_TRUE(firstPageShown());

    press(QAccessible::Button, "Start version 2");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Start version 2?"));
    press(QAccessible::Button, "Start new version");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Report · version 2"));
    EXPECT_FALSE(job.locked());
    EXPECT_TRUE(waitFor(QAccessible::Button, "Approve report"));
}

TEST_F(ReportWindowTest, TabReachesEveryControl) {
    Project& job = h.add(exampleProject());
    open({1280, 2400});
    h.scope->navigator()->push(screens::report(*h.scope, job));
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Report · version 1"));
    ASSERT_TRUE(firstPageShown());
    ASSERT_TRUE(waitGone(QAccessible::PageTab, "Projects"));
    EXPECT_EQ(keyboardGaps(), QStringList());
}

TEST_F(ReportWindowTest, NarrowWindowShowsReviewAndPreviewAsTabs) {
    Project& job = h.add(exampleProject());
    open({420, 860});
    h.scope->navigator()->push(screens::report(*h.scope, job));
    ASSERT_TRUE(waitFor(QAccessible::PageTab, "Review and approve"));
    EXPECT_TRUE(find(QAccessible::Button, "Approve report"));
    EXPECT_FALSE(find(QAccessible::Button, "Save a copy"));
    press(QAccessible::PageTab, "Preview PDF");
    ASSERT_TRUE(waitFor(QAccessible::Button, "Save a copy"));
    EXPECT_TRUE(waitGone(QAccessible::Button, "Approve report"));
    ASSERT_TRUE(firstPageShown());
    expectEveryControlNamed();
}

}  // namespace
}  // namespace kestrova
