// Approval is all or nothing: whichever step fails, the job stays a draft in memory and on
// disk, nothing stays under the approved report's id, and the message says what failed.
#include "report_fixture.h"

namespace kestrova {
namespace {

using Call = testing::FaultyFileLayer::Call;

class ApprovalFaultTest : public testing::ReportFixture {};

TEST_F(ApprovalFaultTest, AFailedStepLeavesADraftAndNoReportFile) {
    struct Case {
        const char* name;
        std::function<void(testing::FaultyFileLayer&)> fault;
        QString failure;
    };
    const Case cases[] = {
        {"the report's write fails",
         [](testing::FaultyFileLayer& io) {
             io.failNext(Call::writeFile, ENOSPC, 1, 4096, "report_");
         },
         "the report could not be stored: "},
        {"the report's rename fails",
         [](testing::FaultyFileLayer& io) { io.failNext(Call::rename, EIO, 1, -1, "report_"); },
         "the report could not be stored: "},
        {"the save's write fails",
         [](testing::FaultyFileLayer& io) {
             io.failNext(Call::writeFile, ENOSPC, 1, 100, "project_");
         },
         "the job could not be saved: "},
        // The rename went through, so the approved document was on disk for a moment.
        {"the save fails after its rename",
         [](testing::FaultyFileLayer& io) { io.failNext(Call::syncDir, EIO, 1, -1, "/data"); },
         "the job could not be saved: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project& job = h.add(exampleProject());
        const Project before = job;
        ReportScreen& screen = show(job);
        ASSERT_TRUE(previewSettled(screen));
        c.fault(*h.io);
        scriptApproval();
        screen.approve();
        h.settle(screen);
        h.io->clear();

        EXPECT_TRUE(message().startsWith("Could not approve: " + c.failure))
            << message().toStdString();
        EXPECT_EQ(job.status, ProjectStatus::draft);
        EXPECT_FALSE(job.approval);
        EXPECT_EQ(job.reportVersion, before.reportVersion);
        EXPECT_EQ(stored(job).status, ProjectStatus::draft);
        EXPECT_FALSE(stored(job).approval);
        EXPECT_EQ(reportFiles(job), QStringList());
        EXPECT_FALSE(screen.approved());
        EXPECT_FALSE(screen.approving());
        // The preview shows the draft again.
        ASSERT_TRUE(previewSettled(screen));
        EXPECT_FALSE(screen.preview()->bytes().isEmpty());

        // Once the disk is well again the same version can be approved.
        scriptApproval();
        screen.approve();
        h.settle(screen);
        EXPECT_TRUE(job.locked()) << message().toStdString();
        EXPECT_EQ(reportFiles(job), QStringList{lockedFileId(job) + ".jpg"});
        h.scope->navigator()->close(&screen);
        h.scope->messages()->dismiss();
    }
}

TEST_F(ApprovalFaultTest, AReportThatCannotBeBuiltIsNotApproved) {
    Project job = exampleProject();
    Photo broken;
    broken.fileId = "unreadable";
    job.structures().front()->photos.append(broken);
    Project& added = h.add(std::move(job));
    // A folder where the photo's file should be: it exists and cannot be read.
    ASSERT_TRUE(QDir().mkpath(h.store->photoPath("unreadable")));
    ReportScreen& screen = show(added);
    scriptApproval();
    screen.approve();
    h.settle(screen);
    EXPECT_TRUE(message().startsWith("Could not approve: the report could not be built: "))
        << message().toStdString();
    EXPECT_FALSE(added.locked());
    EXPECT_EQ(stored(added).status, ProjectStatus::draft);
    EXPECT_EQ(reportFiles(added), QStringList());
}

TEST_F(ApprovalFaultTest, TheScreenHoldsWhileApprovingAndStopLeavesADraft) {
    Project& job = h.add(exampleProject());
    ReportScreen& screen = show(job);
    ASSERT_TRUE(previewSettled(screen));
    // The report's file waits on its way to the disk: the approval stays under way.
    h.io->holdWrites();
    scriptApproval();
    screen.approve();
    ASSERT_TRUE(screen.approving());

    // A report screen made anew knows, and starts no second approval.
    {
        ReportScreen other(*h.scope, job);
        EXPECT_TRUE(other.approving());
        other.approve();
        EXPECT_EQ(h.dialogs->asked.size(), 1u);
    }
    EXPECT_TRUE(screen.approving());

    h.scope->navigator()->back(&screen);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return message() == "The report is being approved. Stop the approval to leave."; }));
    EXPECT_EQ(h.scope->navigator()->top(), &screen);

    screen.stopApproving();
    h.io->releaseWrites();
    h.settle(screen);
    EXPECT_EQ(message(), "Approval stopped. The job is still a draft.");
    EXPECT_FALSE(screen.approving());
    EXPECT_FALSE(job.locked());
    EXPECT_EQ(stored(job).status, ProjectStatus::draft);
    EXPECT_EQ(reportFiles(job), QStringList());
    ASSERT_TRUE(previewSettled(screen));
    EXPECT_FALSE(screen.preview()->bytes().isEmpty());

    // Now it can be left.
    h.scope->navigator()->back(&screen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.scope->navigator()->top() != &screen; }));
}

TEST_F(ApprovalFaultTest, QuittingWhileApprovingLeavesADraft) {
    Project& job = h.add(exampleProject());
    const QString id = job.id;
    const QString fileId = lockedFileId(job);
    ReportScreen& screen = show(job);
    ASSERT_TRUE(previewSettled(screen));
    h.io->holdWrites();
    scriptApproval();
    screen.approve();
    ASSERT_TRUE(screen.approving());
    // The program ends with the report on its way to the disk.
    h.io->releaseWrites();
    h.restart();
    const Project* reopened = h.state->projectById(id);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->status, ProjectStatus::draft);
    EXPECT_FALSE(reopened->approval);
    EXPECT_EQ(QDir(h.dir.file("photos")).entryList({fileId + "*"}, QDir::Files | QDir::Hidden),
              QStringList());
}

}  // namespace
}  // namespace kestrova
