// The report screen's controller: what the review column shows, the approval dialog's rules,
// approving, starting the next version, printing and saving a copy.
#include "report_fixture.h"

#include <QFileInfo>

#include "platform/pdf_pages.h"
#include "screens/report_screen/report_facts.h"
#include "widgets/display_texts.h"

namespace kestrova {
namespace {

using testing::ReportFixture;

class ReportScreenTest : public ReportFixture {};

// All texts come from exampleProject, so a change to the demo job changes these expectations.
TEST_F(ReportScreenTest, ReviewColumnOfTheExampleJob) {
    ReportScreen& screen = show(h.add(exampleProject()));
    EXPECT_EQ(screen.title(), "Report · version 1");
    EXPECT_FALSE(screen.approved());
    EXPECT_EQ(screen.bannerText(), "");
    EXPECT_TRUE(screen.hasStructures());
    EXPECT_EQ(screen.approveSubtitle(), "Your name, qualification and signature lock this version");
    // There is one row per structure, titled with the area's name, then a slash, then the
    // structure.
    const auto& rows = screen.structures()->rows();
    ASSERT_EQ(rows.size(), 3u);
    const std::pair<QString, PlanStatus> expected[] = {
        {"Pipe rack 1 / P1", PlanStatus::done},
        {"Pipe rack 1 / P2", PlanStatus::inProgress},
        {"Line 12 supports / PS-04", PlanStatus::inProgress},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].title, expected[i].first);
        EXPECT_EQ(rows[i].status, int(expected[i].second));
    }
    // Each subtitle counts resolved tests against planned ones for that structure.
    EXPECT_EQ(rows[0].subtitle, "7 of 7 tests resolved");
    EXPECT_EQ(rows[1].subtitle, "2 of 6 tests resolved");
    EXPECT_EQ(rows[2].subtitle, "3 of 4 tests resolved");
    // The open count adds up the unresolved tests of every row: (7−7) + (6−2) + (4−3) = 5.
    EXPECT_EQ(screen.openTestsText(),
              "5 planned tests are still open. They show as not done in the report.");
}

TEST_F(ReportScreenTest, ThreeOpenTestsAreSaidAndTheJobCanStillBeApproved) {
    Project job;
    job.engineer = "Ann Lee";
    Area& area = job.areas.append(Area{});
    area.name = "Area 1";
    Structure& s = area.structures.append(Structure{});
    s.type = "Column";
    // Each plan entry has only its id and no result, so all three tests are open.
    for (const char* id : {"safety", "photos", "geometry"}) s.plan.append(PlanEntry{id});
    ReportScreen& screen = show(h.add(std::move(job)));
    EXPECT_EQ(screen.openTestsText(),
              "3 planned tests are still open. They show as not done in the report.");
    // With only a type set, the row's title takes the type after the area's name.
    EXPECT_EQ(screen.structures()->rows().front().title, "Area 1 / Column");
    scriptApproval();
    screen.approve();
    h.settle(screen);
    // Open tests do not block approval; the text only warns that they show as not done.
    EXPECT_TRUE(screen.approved()) << message().toStdString();
}

TEST_F(ReportScreenTest, JobWithoutStructuresCannotBeApproved) {
    Project job;
    job.areas.append(Area{}).name = "Area 1";
    ReportScreen& screen = show(h.add(std::move(job)));
    EXPECT_FALSE(screen.hasStructures());
    // With no structures there is no open-tests text, and approving asks no dialog at all.
    EXPECT_EQ(screen.openTestsText(), "");
    screen.approve();
    h.settle(screen);
    EXPECT_TRUE(h.dialogs->asked.empty());
}

TEST(ApprovalDialogModel, ApproveAndLockNeedsTheBoxANameAndASignature) {
    struct Case {
        const char* name;
        const char* signature;
        bool reviewed;
        bool enabled;
    };
    // Signatures are trimmed before the check: an empty signature or one of spaces fails, while "
    // A" passes. A name of only spaces fails, and an unticked box fails.
    const Case cases[] = {
        {"Ann Lee", "", true, false},   {"Ann Lee", "   ", true, false},
        {"Ann Lee", " A", true, true},  {"  ", "A", true, false},
        {"Ann Lee", "A", false, false}, {"Ann Lee", "Ann Lee", true, true},
    };
    for (const Case& c : cases) {
        // The constructor's name is only the starting value; setName replaces it.
        ApprovalDialogModel model("Ann Lee");
        model.setName(c.name);
        model.setSignature(c.signature);
        model.setReviewed(c.reviewed);
        EXPECT_EQ(model.canApprove(), c.enabled)
            << c.name << "|" << c.signature << "|" << c.reviewed;
        // approvalFrom gives an approval exactly when the dialog allowed it, so a disabled
        // dialog's answer yields nothing.
        const auto approval = ApprovalDialogModel::approvalFrom(model.answer(), DateTime::now());
        EXPECT_EQ(approval.has_value(), c.enabled);
    }
}

TEST(ApprovalDialogModel, FollowsEveryChangeAndTrimsTheApproval) {
    ApprovalDialogModel model("Your name");
    EXPECT_EQ(model.name(), "Your name");
    int changes = 0;
    QObject::connect(&model, &ApprovalDialogModel::changed, [&] { ++changes; });
    model.setReviewed(true);
    model.setSignature("x");
    EXPECT_TRUE(model.canApprove());
    model.setName(" ");
    EXPECT_FALSE(model.canApprove());
    // The three setter calls so far give three changed signals, one for each.
    EXPECT_EQ(changes, 3);
    model.setName("  Ann Lee ");
    model.setQualification(" RPEV ");
    const DateTime when = DateTime::fromFields(2025, 3, 5, 10, 30);
    // Name and qualification lose their outer spaces, and the date is the one passed in, not the
    // current time.
    EXPECT_EQ(ApprovalDialogModel::approvalFrom(model.answer(), when),
              (Approval{"Ann Lee", "RPEV", "x", when}));
    // An empty QVariant, which a cancelled dialog returns, gives no approval.
    EXPECT_FALSE(ApprovalDialogModel::approvalFrom(QVariant(), when));
}

TEST_F(ReportScreenTest, VersionOneApprovedThenVersionTwoStarted) {
    Project& job = h.add(exampleProject());
    ReportScreen& screen = show(job);
    ASSERT_TRUE(previewSettled(screen));
    scriptApproval();
    screen.approve();
    h.settle(screen);

    // Approving opens exactly one dialog, the approval dialog, titled with the version being
    // approved.
    ASSERT_EQ(h.dialogs->dialogsAsked(), QStringList{ReportScreen::kApprovalDialog});
    EXPECT_EQ(h.dialogs->asked.front().properties.value("title"), "Approve report version 1");
    ASSERT_TRUE(job.locked()) << message().toStdString();
    // scriptApproval never sets the name, so the name is the dialog's starting value; the typed
    // signature is stored trimmed.
    EXPECT_EQ(job.approval->name, "Your name");
    EXPECT_EQ(job.approval->qualification, "CPEng");
    EXPECT_EQ(job.approval->signature, "J. Citizen");
    EXPECT_EQ(stored(job).status, ProjectStatus::approved);
    EXPECT_EQ(stored(job).approval, job.approval);
    EXPECT_EQ(screen.title(), "Report · version 1");
    EXPECT_EQ(screen.approveSubtitle(),
              "Approved " + mediumDate(job.approval->date) + " by Your name");
    EXPECT_EQ(screen.nextVersionText(), "Start version 2");
    EXPECT_EQ(screen.bannerText(),
              "Report version 1 approved by Your name. This job is locked; start a new version "
              "from the report to make changes.");

    // The preview shows the stored PDF, byte for byte.
    const auto approvedPdf = await(h.store->readPhoto(lockedFileId(job)));
    // The approved PDF is stored under lockedFileId of version 1.
    ASSERT_TRUE(approvedPdf && approvedPdf->startsWith("%PDF"));
    ASSERT_TRUE(previewSettled(screen));
    EXPECT_EQ(screen.preview()->bytes(), *approvedPdf);

    // The next dialog, the confirmation to start a new version, is answered with yes.
    h.dialogs->answer(true);
    screen.newVersion();
    h.settle(screen);
    ASSERT_EQ(h.dialogs->asked.size(), 2u);
    const DialogRequest& confirm = h.dialogs->asked.back();
    EXPECT_EQ(confirm.properties.value("title"), "Start version 2?");
    EXPECT_EQ(confirm.properties.value("message"),
              "Version 1 stays saved as approved. The job unlocks so you can make changes, and "
              "the new version needs approving again.");
    EXPECT_EQ(confirm.properties.value("ok"), "Start new version");
    // Starting version 2 raises the version, unlocks the job, clears the approval and saves this
    // to disk.
    EXPECT_EQ(job.reportVersion, 2);
    EXPECT_FALSE(job.locked());
    EXPECT_FALSE(job.approval);
    EXPECT_EQ(stored(job).reportVersion, 2);
    EXPECT_EQ(screen.title(), "Report · version 2");
    EXPECT_EQ(screen.approveSubtitle(), "Your name, qualification and signature lock this version");
    // The locked id follows the new version, so version 2's file cannot overwrite version 1's.
    EXPECT_EQ(screen.lockedFileId(), "report_" + job.id + "_v2");
    // Version 1's PDF stays; the preview is a fresh draft.
    EXPECT_EQ(await(h.store->readPhoto("report_" + job.id + "_v1")), approvedPdf);
    ASSERT_TRUE(previewSettled(screen));
    EXPECT_FALSE(screen.preview()->bytes().isEmpty());
    // The new draft is built fresh and differs from version 1's approved bytes.
    EXPECT_NE(screen.preview()->bytes(), *approvedPdf);
}

TEST_F(ReportScreenTest, DeclinedDialogsChangeNothing) {
    Project& job = h.add(exampleProject());
    ReportScreen& screen = show(job);
    // With no answer scripted, the dialog is dismissed.
    screen.approve();  // dismissed
    h.settle(screen);
    EXPECT_FALSE(job.locked());
    // Typing a signature and then cancelling returns an empty QVariant, which must approve
    // nothing.
    h.dialogs->answerWith([](DialogRequest& request) {
        qobject_cast<ApprovalDialogModel*>(request.model.get())->setSignature("x");
        return QVariant();  // "Cancel"
    });
    screen.approve();
    h.settle(screen);
    EXPECT_FALSE(job.locked());
    // Nothing is written under the locked id after a declined approval.
    EXPECT_TRUE(reportFiles(job).isEmpty());

    scriptApproval();
    screen.approve();
    h.settle(screen);
    ASSERT_TRUE(job.locked());
    // Declining the confirmation keeps the job locked at version 1.
    h.dialogs->answer(false);
    screen.newVersion();
    h.settle(screen);
    EXPECT_TRUE(job.locked());
    EXPECT_EQ(job.reportVersion, 1);
}

TEST_F(ReportScreenTest, FileNamesAndStoredIds) {
    struct Case {
        QString jobNumber;
        int version;
        QString fileName;
    };
    // An empty job number gives "report" in its place in the file name; otherwise the job number
    // leads, and the version ends the name.
    for (const Case& c :
         {Case{"", 1, "report kestrova v1.pdf"}, Case{"J-12", 3, "J-12 kestrova v3.pdf"}}) {
        Project job;
        job.jobNumber = c.jobNumber;
        job.reportVersion = c.version;
        Project& added = h.add(std::move(job));
        ReportScreen& screen = show(added);
        EXPECT_EQ(screen.fileName(), c.fileName);
        // The locked id takes the job's id and version, not its job number.
        EXPECT_EQ(screen.lockedFileId(), "report_" + added.id + "_v" + QString::number(c.version));
    }
}

TEST(MediumDate, ShortWeekdayMonthAndDayWithoutYear) {
    // The weekday, short month and day are shown and the year is left out.
    EXPECT_EQ(mediumDate(DateTime::fromFields(2025, 3, 5, 14, 0)), "Wed, Mar 5");
    EXPECT_EQ(mediumDate(DateTime::fromFields(2026, 12, 25)), "Fri, Dec 25");
}

// The shown format is only for the preview: the approved copy is stored in A4.
TEST_F(ReportScreenTest, ApprovingWhileA3IsShownStoresA4) {
    Project& job = h.add(exampleProject());
    ReportScreen& screen = show(job);
    screen.preview()->setFormat("A3");
    ASSERT_TRUE(previewSettled(screen));
    // About 842 points wide means the preview is A3 before approving.
    EXPECT_NEAR(PdfPages(screen.preview()->bytes()).pageSize(0).width(), 842, 1);
    scriptApproval();
    screen.approve();
    h.settle(screen);
    ASSERT_TRUE(job.locked()) << message().toStdString();
    const auto approvedPdf = await(h.store->readPhoto(lockedFileId(job)));
    ASSERT_TRUE(approvedPdf);
    // About 595 points wide means the stored copy is A4.
    EXPECT_NEAR(PdfPages(*approvedPdf).pageSize(0).width(), 595, 1);
    ASSERT_TRUE(previewSettled(screen));
    // The preview keeps the A3 choice but shows the stored A4 bytes, as an approved version shows
    // its stored PDF.
    EXPECT_EQ(screen.preview()->format(), "A3");
    EXPECT_EQ(screen.preview()->bytes(), *approvedPdf);
}

TEST_F(ReportScreenTest, PrintSendsTheDocumentShownToThePrinterChosen) {
    ReportScreen& screen = show(h.add(exampleProject()));
    ASSERT_TRUE(previewSettled(screen));
    EXPECT_TRUE(screen.canPrint());
    // The print dialog's answer is a map with the chosen printer and the number of copies.
    h.dialogs->answer(QVariantMap{{"printer", "Plan printer"}, {"copies", 2}});
    screen.print();
    h.settle(screen);
    ASSERT_EQ(h.dialogs->dialogsAsked(), QStringList{ReportScreen::kPrintDialog});
    EXPECT_EQ(h.dialogs->lastProperty("printers").toStringList(), h.printer->names);
    ASSERT_EQ(h.printer->jobs.size(), 1u);
    // The job is named with the report's file name, here the example job number followed by its
    // version.
    EXPECT_EQ(h.printer->jobs.front(), (PrintRequest{"Plan printer", 2, "EX-001 kestrova v1.pdf"}));
    // The printer gets exactly the bytes the preview holds.
    EXPECT_EQ(h.printer->documents.front(), screen.preview()->bytes());
    EXPECT_EQ(message(), "Sent to Plan printer.");

    // A dismissed print dialog sends nothing to the printer.
    screen.print();  // dismissed
    h.settle(screen);
    EXPECT_EQ(h.printer->jobs.size(), 1u);

    // The printer's failure text is shown after "Could not print: ".
    h.printer->failure = "The printer is out of paper";
    h.dialogs->answer(QVariantMap{{"printer", "Office printer"}, {"copies", 1}});
    screen.print();
    h.settle(screen);
    EXPECT_EQ(message(), "Could not print: The printer is out of paper");
}

TEST_F(ReportScreenTest, NoPrinterNoPrint) {
    h.printer->names.clear();
    ReportScreen& screen = show(h.add(exampleProject()));
    ASSERT_TRUE(previewSettled(screen));
    EXPECT_FALSE(screen.canPrint());
    screen.print();
    h.settle(screen);
    // With no printers, printing is not offered and no dialog is asked.
    EXPECT_TRUE(h.dialogs->asked.empty());
}

TEST_F(ReportScreenTest, SaveACopyWritesTheDocumentShownUnderItsFileName) {
    ReportScreen& screen = show(h.add(exampleProject()));
    ASSERT_TRUE(previewSettled(screen));
    ASSERT_EQ(screen.shareEntries().value(0), "Save a copy…");
    testing::TempDir out;
    // A nullopt answer is a cancelled save dialog: nothing is written and no message is shown.
    h.files->saveAnswer = std::nullopt;
    screen.share(0);
    h.settle(screen);
    // The save dialog is offered the same name as fileName.
    EXPECT_EQ(h.files->suggestedNames, std::vector<QString>{"EX-001 kestrova v1.pdf"});
    EXPECT_EQ(message(), "");

    h.files->saveAnswer = out.file("copy.pdf");
    screen.share(0);
    h.settle(screen);
    EXPECT_EQ(testing::readAll(out.file("copy.pdf")), screen.preview()->bytes());
    // The message names only the file, not its folder.
    EXPECT_EQ(message(), "Saved copy.pdf.");
}

TEST_F(ReportScreenTest, SendByEmailAttachesTheDocumentShownUnderItsFileName) {
    ReportScreen& screen = show(h.add(exampleProject()));
    ASSERT_TRUE(previewSettled(screen));
    ASSERT_EQ(screen.shareEntries(), (QStringList{"Save a copy…", "Send by e-mail"}));
    screen.share(1);
    h.settle(screen);
    ASSERT_EQ(h.urls->emails.size(), 1u);
    const testing::FakeUrlLauncher::Email email = h.urls->emails.front();
    EXPECT_EQ(QFileInfo(email.path).fileName(), "EX-001 kestrova v1.pdf");
    EXPECT_EQ(email.subject, "EX-001 kestrova v1");
    EXPECT_EQ(email.attached, screen.preview()->bytes());
    EXPECT_EQ(message(), "");
    // The attachment is written to a folder of its own, which the test removes.
    QDir(QFileInfo(email.path).path()).removeRecursively();

    // Without a mail program the menu offers only the copy.
    h.urls->mail = false;
    // With no mail program the e-mail entry leaves the menu.
    EXPECT_EQ(screen.shareEntries(), QStringList{"Save a copy…"});
    // Index 1 no longer exists, and calling sendByEmail directly must also send nothing.
    screen.share(1);
    screen.sendByEmail();
    h.settle(screen);
    EXPECT_EQ(h.urls->emails.size(), 1u);
}

}  // namespace
}  // namespace kestrova
