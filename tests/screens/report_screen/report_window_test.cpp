// The report screen in the assembled program, through the accessibility tree: reached from
// the summary, with its approval dialog refusing until signed and ticked; held while it is
// being approved, until stopped; and its two tabs in a narrow window, with the share menu.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "demo/demo.h"
#include "models/futures.h"
#include "report_pdf/approval.h"
#include "screens/screens.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

const QString kNote =
    "Use the print and share buttons under the preview to print or save the PDF. This app is an "
    "aid to recording and reporting. It does not replace engineering judgement.";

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
    // Fills in the approval dialog and ticks its box, as a user does.
    void signApproval() {
        ASSERT_TRUE(waitFor(QAccessible::Heading, "Approve report version 1"));
        typeInto("Signature (type your name)", "Ann Lee");
        const QString box = "I have reviewed every finding, photo and reading in this report.";
        press(QAccessible::CheckBox, box);
        ASSERT_TRUE(waitUntil([&] {
            const auto node = find(QAccessible::CheckBox, box);
            return node && node->checked;
        }));
    }
};

// Approving through to the lock and version 2 is the whole-job test's.
TEST_F(ReportWindowTest, SideBySideReviewAndNoApprovalUntilSignedAndTicked) {
    Project& job = h.add(exampleProject());
    open({1280, 720});
    h.scope->navigator()->push(screens::summary(*h.scope, job));
    press(QAccessible::Button, "Review report");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Report · version 1"));
    // Side by side: no tabs.
    EXPECT_FALSE(find(QAccessible::PageTab, "Preview PDF"));
    EXPECT_TRUE(find(QAccessible::StaticText,
                     "5 planned tests are still open. They show as not done in the report."));
    EXPECT_TRUE(find(QAccessible::StaticText, kNote));
    ASSERT_TRUE(firstPageShown());
    expectEveryControlNamed();

    press(QAccessible::Button, "Approve report");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Approve report version 1"));
    // Without a signature, and then without the box ticked, "Approve and lock" does nothing.
    press(QAccessible::Button, "Approve and lock");
    typeInto("Signature (type your name)", "Ann Lee");
    press(QAccessible::Button, "Approve and lock");
    EXPECT_TRUE(find(QAccessible::Heading, "Approve report version 1"));
    press(QAccessible::Button, "Cancel");
    EXPECT_TRUE(waitGone(QAccessible::Heading, "Approve report version 1"));
    EXPECT_FALSE(job.locked());
    EXPECT_FALSE(job.approval);
    EXPECT_FALSE(await(h.store->readPhoto(lockedFileId(job))));
}

TEST_F(ReportWindowTest, WhileApprovingTheScreenHoldsUntilStopped) {
    Project& job = h.add(exampleProject());
    open({1280, 720});
    h.scope->navigator()->push(screens::report(*h.scope, job));
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Report · version 1"));
    ASSERT_TRUE(firstPageShown());
    press(QAccessible::Button, "Approve report");
    signApproval();
    // The report's file waits on its way to the disk: the approval stays under way.
    h.io->holdWrites();
    press(QAccessible::Button, "Approve and lock");

    ASSERT_TRUE(waitFor(QAccessible::StaticText, "Approving the report…"));
    ASSERT_TRUE(find(QAccessible::Button, "Stop"));
    press(QAccessible::Button, "Back");
    EXPECT_TRUE(waitFor(QAccessible::AlertMessage,
                        "The report is being approved. Stop the approval to leave."));
    EXPECT_TRUE(find(QAccessible::Heading, "Report · version 1"));
    EXPECT_EQ(h.scope->navigator()->depth(), 1);

    press(QAccessible::Button, "Stop");
    h.io->releaseWrites();
    EXPECT_TRUE(waitFor(QAccessible::AlertMessage, "Approval stopped. The job is still a draft."));
    EXPECT_TRUE(waitGone(QAccessible::Button, "Stop"));
    EXPECT_FALSE(job.locked());
    EXPECT_FALSE(await(h.store->readPhoto(lockedFileId(job))));
    ASSERT_TRUE(firstPageShown());
    press(QAccessible::Button, "Back");
    EXPECT_TRUE(waitGone(QAccessible::Heading, "Report · version 1"));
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
    EXPECT_FALSE(find(QAccessible::Button, "Share"));
    press(QAccessible::PageTab, "Preview PDF");
    ASSERT_TRUE(waitFor(QAccessible::Button, "Share"));
    EXPECT_TRUE(waitGone(QAccessible::Button, "Approve report"));
    ASSERT_TRUE(firstPageShown());
    expectEveryControlNamed();

    // Share offers a copy and an e-mail.
    press(QAccessible::Button, "Share");
    ASSERT_TRUE(waitFor(QAccessible::MenuItem, "Save a copy…"));
    press(QAccessible::MenuItem, "Send by e-mail");
    ASSERT_TRUE(waitUntil([&] { return !h.urls->emails.empty(); }));
    EXPECT_EQ(QFileInfo(h.urls->emails.front().path).fileName(), "EX-001 kestrova v1.pdf");
    EXPECT_TRUE(h.urls->emails.front().attached.startsWith("%PDF"));
    QDir(QFileInfo(h.urls->emails.front().path).path()).removeRecursively();
}

}  // namespace
}  // namespace kestrova
