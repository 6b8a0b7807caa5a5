#include "screens/report_screen/report_screen.h"

#include <QFileInfo>

#include "main/app_scope.h"
#include "platform/qt_platform.h"
#include "report_pdf/approval.h"
#include "screens/report_screen/approval_dialog_model.h"
#include "screens/screens.h"
#include "theme/theme.h"

namespace kestrova {

namespace screens {

std::unique_ptr<ScreenController> report(AppScope& scope, Project& project) {
    return std::make_unique<ReportScreen>(scope, project);
}

}  // namespace screens

namespace {

FileType pdfType() {
    return {"PDF document", {"application/pdf"}, {"pdf"}};
}

// Built outside the coroutines: the compiler mishandles a braced map inside a co_await.
DialogRequest approvalRequest(const Project& project) {
    QVariantMap properties;
    properties.insert("title", "Approve report version " + QString::number(project.reportVersion));
    return {ReportScreen::kApprovalDialog, properties,
            std::make_unique<ApprovalDialogModel>(project.engineer)};
}

DialogRequest printRequest(const QStringList& printers) {
    QVariantMap properties;
    properties.insert("title", QStringLiteral("Print"));
    properties.insert("printers", printers);
    return {ReportScreen::kPrintDialog, properties, nullptr};
}

}  // namespace

ReportScreen::ReportScreen(AppScope& scope, Project& project, QObject* parent)
    : ScreenController(scope, parent),
      project_(project),
      hold_(state().holdProject(project.id)),
      preview_(state()) {
    connect(&preview_, &ReportPreview::formatChosen, this, [this] { preview_.show(project_); });
}

ReportScreen::~ReportScreen() = default;

bool ReportScreen::concerns(const StateChange& change) const {
    return change.projectId == project_.id || change.kind == StateChange::Kind::templates;
}

void ReportScreen::refresh() {
    ReportFacts facts = reportFacts(project_);
    rows_.show(facts.rows);
    if (!approving_) preview_.show(project_);
    if (facts == facts_) return;
    facts_ = std::move(facts);
    emit factsChanged();
}

bool ReportScreen::canPrint() const {
    return !scope()->printer().printers().isEmpty();
}

bool ReportScreen::sideBySide(qreal windowWidth) const {
    return windowWidth >= breakpoints::split;
}

void ReportScreen::approve() {
    if (approving_ || project_.locked() || !facts_.hasStructures) return;
    run(approveFlow(), QStringLiteral("Could not approve: "));
}

Action ReportScreen::approveFlow() {
    const QVariant answer = co_await dialogs().request(approvalRequest(project_));
    const std::optional<Approval> approval =
        ApprovalDialogModel::approvalFrom(answer, DateTime::now());
    if (!approval || approving_ || project_.locked()) co_return;
    setApproving(true);
    // The approval builds its own document, on the same thread as the preview's.
    preview_.stop();
    try {
        co_await approveReport(state(), project_, *approval);
    } catch (...) {
        setApproving(false);
        markStale();
        throw;
    }
    setApproving(false);
    markStale();
}

void ReportScreen::setApproving(bool approving) {
    if (approving == approving_) return;
    approving_ = approving;
    emit approvingChanged();
}

void ReportScreen::newVersion() {
    if (!project_.locked() || approving_) return;
    run(newVersionFlow(), QStringLiteral("Could not start the new version: "));
}

Action ReportScreen::newVersionFlow() {
    const QString version = QString::number(project_.reportVersion);
    const QString next = QString::number(project_.reportVersion + 1);
    const bool confirmed = co_await dialogs().confirm(
        "Start version " + next + "?",
        "Version " + version +
            " stays saved as approved. The job unlocks so you can make changes, and the new "
            "version needs approving again.",
        QStringLiteral("Start new version"));
    if (!confirmed || !project_.locked()) co_return;
    project_.reportVersion += 1;
    project_.status = ProjectStatus::draft;
    project_.approval.reset();
    co_await state().saveProject(project_);
}

void ReportScreen::print() {
    if (preview_.bytes().isEmpty() || !canPrint()) return;
    run(printFlow(), QStringLiteral("Could not print: "));
}

Action ReportScreen::printFlow() {
    const QByteArray pdf = preview_.bytes();
    const QStringList printers = scope()->printer().printers();
    const QVariant answer = co_await dialogs().request(printRequest(printers));
    if (dismissed(answer)) co_return;
    const QVariantMap chosen = answerMap(answer);
    const PrintRequest request{chosen.value("printer").toString(),
                               chosen.value("copies", 1).toInt(), facts_.fileName};
    if (!printers.contains(request.printer)) co_return;
    co_await scope()->printer().print(pdf, request);
    showMessage("Sent to " + request.printer + ".");
}

void ReportScreen::saveCopy() {
    if (preview_.bytes().isEmpty()) return;
    run(saveCopyFlow(), QStringLiteral("Could not save: "));
}

Action ReportScreen::saveCopyFlow() {
    const QByteArray pdf = preview_.bytes();
    const std::optional<QString> path =
        co_await scope()->files().saveFile(facts_.fileName, pdfType());
    if (!path) co_return;
    co_await writeWholeFile(*path, pdf);
    showMessage("Saved " + QFileInfo(*path).fileName() + ".");
}

}  // namespace kestrova
