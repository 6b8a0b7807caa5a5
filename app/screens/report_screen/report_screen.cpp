/*
 * Drives the report screen: refreshJob copies the job's report facts, structure rows and preview
 * onto the page, and each page action is a guard method that checks the job's state before handing
 * a coroutine flow to run, together with the words that start its failure message. Flows read the
 * preview's bytes and facts_ once they begin. An approval sets startedApproval_ while its future
 * is awaited, and the destructor reads that flag, through the stateGuard_ pointer, to stop an
 * approval the screen still owns. The preview is not rebuilt while the job is being approved.
 */
#include "screens/report_screen/report_screen.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "main/app_scope.h"
#include "models/futures.h"
#include "platform/qt_platform.h"
#include "report_pdf/approval.h"
#include "screens/report_screen/approval_dialog_model.h"
#include "screens/screens.h"
#include "theme/theme.h"
#include "widgets/set_if_changed.h"

namespace kestrova {

namespace screens {

std::unique_ptr<ScreenController> report(AppScope& scope, Project& project) {
    return std::make_unique<ReportScreen>(scope, project);
}

}  // namespace screens

namespace {

// Name, MIME type and extension of the file type offered by the save dialog in saveCopyFlow.
FileType pdfType() {
    return {"PDF document", {"application/pdf"}, {"pdf"}};
}

// share dispatches by comparing against these same strings, so each one is both the menu's text
// and the key that picks the action.
const QString kSaveCopy = QStringLiteral("Save a copy…");
const QString kSendByEmail = QStringLiteral("Send by e-mail");

// Built outside the coroutines: the compiler mishandles a braced map inside a co_await.
DialogRequest approvalRequest(const Project& project) {
    QVariantMap properties;
    // For reportVersion 3 the title reads "Approve report version 3".
    properties.insert("title", "Approve report version " + QString::number(project.reportVersion));
    return {ReportScreen::kApprovalDialog, properties,
            std::make_unique<ApprovalDialogModel>(project.engineer)};
}

DialogRequest printRequest(const QStringList& printers) {
    QVariantMap properties;
    properties.insert("title", QStringLiteral("Print"));
    properties.insert("printers", printers);
    // The print dialog has no model of its own; its answer is read from the returned map.
    return {ReportScreen::kPrintDialog, properties, nullptr};
}

}  // namespace

ReportScreen::ReportScreen(AppScope& scope, Project& project, QObject* parent)
    : JobScreen(scope, project, parent), stateGuard_(&state()), preview_(state()) {
    connect(&preview_, &ReportPreview::formatChosen, this,
            [this] { preview_.show(this->project()); });
}

ReportScreen::~ReportScreen() {
    // No one would hear how an approval of this screen ends. A state that went first has
    // stopped it already.
    if (startedApproval_ && stateGuard_) stopApproval(*stateGuard_, project().id);
}

void ReportScreen::refreshJob() {
    // setIfChanged emits only when a value differs, and approvingShown_ keeps the last approving
    // value, so approvingChanged fires once per change and not on every refresh.
    ReportFacts facts = reportFacts(project());
    rows_.show(facts.rows);
    const bool nowApproving = approving();
    if (!nowApproving) preview_.show(project());
    if (setIfChanged(approvingShown_, nowApproving)) emit approvingChanged();
    if (setIfChanged(facts_, std::move(facts))) emit factsChanged();
}

bool ReportScreen::approving() const {
    return state().approving(project().id);
}

QFuture<bool> ReportScreen::canLeave() {
    // The answer is known at once, so it is returned as a ready future; a refusal also explains
    // itself in a message.
    if (!approving()) return readyFuture(true);
    showMessage(QStringLiteral("The report is being approved. Stop the approval to leave."));
    return readyFuture(false);
}

bool ReportScreen::canPrint() const {
    return !scope()->printer().printers().isEmpty();
}

bool ReportScreen::sideBySide(qreal windowWidth) const {
    // The comparison is inclusive: a window exactly breakpoints::split wide shows both side by
    // side.
    return windowWidth >= breakpoints::split;
}

void ReportScreen::approve() {
    // No approval while one is already under way, when the job is locked, or when it has no
    // structures.
    if (approving() || project().locked() || !facts_.hasStructures) return;
    run(approveFlow(), QStringLiteral("Could not approve: "));
}

Action ReportScreen::approveFlow() {
    const QVariant answer = co_await dialogs().request(approvalRequest(project()));
    const std::optional<Approval> approval =
        ApprovalDialogModel::approvalFrom(answer, DateTime::now());
    // The job can change while the dialog is open, so approving and locked are checked again after
    // the answer.
    if (!approval || approving() || project().locked()) co_return;
    // The approval builds its own document, on the same thread as the preview's.
    preview_.stop();
    QFuture<void> approved = approveReport(state(), project(), *approval);
    // This is the flag the destructor reads; the lambda handed to Busy is what clears it and marks
    // the screen stale.
    startedApproval_ = true;
    const Busy busy(*this, [this] {
        startedApproval_ = false;
        markStale();
    });
    try {
        co_await approved;
    } catch (const ApprovalStopped&) {
        showMessage(QStringLiteral("Approval stopped. The job is still a draft."));
    }
}

void ReportScreen::stopApproving() {
    // Stops whichever approval is under way for the job, whether or not this screen started it.
    stopApproval(state(), project().id);
}

void ReportScreen::newVersion() {
    // Only a locked job that is not being approved can start a new version.
    if (!project().locked() || approving()) return;
    run(newVersionFlow(), QStringLiteral("Could not start the new version: "));
}

Action ReportScreen::newVersionFlow() {
    const QString version = QString::number(project().reportVersion);
    // With reportVersion 2 the dialog asks "Start version 3?" and says that version 2 stays saved.
    const QString next = QString::number(project().reportVersion + 1);
    const bool confirmed = co_await dialogs().confirm(
        "Start version " + next + "?",
        "Version " + version +
            " stays saved as approved. The job unlocks so you can make changes, and the new "
            "version needs approving again.",
        QStringLiteral("Start new version"));
    // The job may have been unlocked while the dialog was open, so locked is checked again.
    if (!confirmed || !project().locked()) co_return;
    co_await state().startNextReportVersion(project());
}

void ReportScreen::print() {
    if (preview_.bytes().isEmpty() || !canPrint()) return;
    run(printFlow(), QStringLiteral("Could not print: "));
}

Action ReportScreen::printFlow() {
    // The bytes are copied before the dialog opens, so the document printed is the one shown when
    // Print was pressed.
    const QByteArray pdf = preview_.bytes();
    const QStringList printers = scope()->printer().printers();
    const QVariant answer = co_await dialogs().request(printRequest(printers));
    if (dismissed(answer)) co_return;
    const QVariantMap chosen = answerMap(answer);
    const PrintRequest request{chosen.value("printer").toString(),
                               chosen.value("copies", 1).toInt(), facts_.fileName};
    // An answer naming a printer missing from the list that was offered is ignored.
    if (!printers.contains(request.printer)) co_return;
    co_await scope()->printer().print(pdf, request);
    showMessage("Sent to " + request.printer + ".");
}

QStringList ReportScreen::shareEntries() const {
    QStringList entries{kSaveCopy};
    // "Save a copy…" is always index 0; "Send by e-mail" is index 1 only where the system can send
    // mail.
    if (scope()->urls().canEmail()) entries.append(kSendByEmail);
    return entries;
}

void ReportScreen::share(int entry) {
    const QStringList entries = shareEntries();
    // The index is checked against a list built anew, and any index outside it does nothing.
    if (entry < 0 || entry >= entries.size()) return;
    // The text is matched instead of the index because the e-mail entry is not always there.
    if (entries[entry] == kSaveCopy) saveCopy();
    if (entries[entry] == kSendByEmail) sendByEmail();
}

void ReportScreen::saveCopy() {
    if (preview_.bytes().isEmpty()) return;
    run(saveCopyFlow(), QStringLiteral("Could not save: "));
}

Action ReportScreen::saveCopyFlow() {
    const QByteArray pdf = preview_.bytes();
    const std::optional<QString> path =
        co_await scope()->files().saveFile(facts_.fileName, pdfType());
    // No path means the save dialog was cancelled.
    if (!path) co_return;
    co_await writeWholeFile(*path, pdf);
    // Only the name is shown: a path ending in reports/R-7.pdf gives "Saved R-7.pdf.".
    showMessage("Saved " + QFileInfo(*path).fileName() + ".");
}

void ReportScreen::sendByEmail() {
    if (preview_.bytes().isEmpty() || !scope()->urls().canEmail()) return;
    run(sendByEmailFlow(), QStringLiteral("Could not send: "));
}

Action ReportScreen::sendByEmailFlow() {
    const QByteArray pdf = preview_.bytes();
    const QString fileName = facts_.fileName;
    // A folder of its own, left in place: the mail program reads the file after we hand it on.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kestrova-XXXXXX"));
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder: " + folder.errorString().toStdString());
    folder.setAutoRemove(false);
    const QString path = folder.filePath(fileName);
    co_await writeWholeFile(path, pdf);
    // completeBaseName removes only the last extension, so "Report.v2.pdf" gives "Report.v2".
    co_await scope()->urls().emailFile(path, QFileInfo(fileName).completeBaseName());
}

}  // namespace kestrova
