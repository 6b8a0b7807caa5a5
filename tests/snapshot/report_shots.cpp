// The summary and report screens over the data folder's first job: the summary, the report
// side by side and as tabs, approved, and the approval and print dialogs.
#include <QElapsedTimer>

#include "app_state/app_state.h"
#include "screens/report_screen/approval_dialog_model.h"
#include "screens/report_screen/report_screen.h"
#include "screens/summary_screen/summary_screen.h"
#include "snapshot.h"

namespace kestrova::snapshot {
namespace {

// Runs events until the report's preview has its document, for up to a minute.
void waitForPreview(ReportScreen& screen) {
    QElapsedTimer timer;
    timer.start();
    while (screen.preview()->loading() && timer.elapsed() < 60000) settle(50);
}

ReportScreen& showReport(AppScope& scope, Project& job) {
    auto owned = std::make_unique<ReportScreen>(scope, job);
    ReportScreen& screen = *owned;
    scope.navigator()->push(std::move(owned));
    waitForPreview(screen);
    return screen;
}

// The report screen with the tab of the preview chosen (in a narrow window).
void choosePreviewTab(QQuickItem& root) {
    for (QObject* tabs : root.findChildren<QObject*>())
        if (tabs->inherits("QQuickTabBar")) tabs->setProperty("currentIndex", 1);
}

bool reportShots(Snapshots& s) {
    AppScope& scope = s.scope;
    if (scope.state().projects().empty()) return false;
    Project& job = scope.state().projects().front();
    bool ok = s.shootBoth("summary", [&](QQuickItem&) {
        scope.navigator()->push(std::make_unique<SummaryScreen>(scope, job));
    });
    ok = s.shootBoth("summary-scrolled", [&](QQuickItem& root) {
        scope.navigator()->push(std::make_unique<SummaryScreen>(scope, job));
        settle(300);
        scrollBy(root, 700);
    }) && ok;
    ok = s.shootBoth("report", [&](QQuickItem&) { showReport(scope, job); }) && ok;
    ok = s.shoot("report-preview-tab", QSize(420, 860), [&](QQuickItem& root) {
        showReport(scope, job);
        choosePreviewTab(root);
    }) && ok;
    ok = s.shoot("dialog-approve", QSize(1280, 720), [&](QQuickItem&) {
        showReport(scope, job);
        scope.dialogs().request({ReportScreen::kApprovalDialog,
                                 {{"title", "Approve report version 1"}},
                                 std::make_unique<ApprovalDialogModel>(job.engineer)});
    }) && ok;
    ok = s.shoot("dialog-print", QSize(1280, 720), [&](QQuickItem&) {
        showReport(scope, job);
        scope.dialogs().request(
            {ReportScreen::kPrintDialog,
             {{"title", "Print"}, {"printers", QStringList{"Office printer", "Plan printer"}}},
             nullptr});
    }) && ok;

    // Approved in memory only (the tool writes nothing): the banner, the next version, and
    // the preview built afresh since no approved file is stored.
    const Project draft = job;
    job.status = ProjectStatus::approved;
    job.approval = Approval{job.engineer, "CPEng", job.engineer, DateTime::now()};
    ok = s.shootBoth("report-approved", [&](QQuickItem&) { showReport(scope, job); }) && ok;
    job.status = draft.status;
    job.approval = draft.approval;
    return ok;
}

const RegisterShots registered("report", reportShots);

}  // namespace
}  // namespace kestrova::snapshot
