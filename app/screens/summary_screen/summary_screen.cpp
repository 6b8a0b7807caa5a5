/*
 * Backs the summary screen: it holds the job's SummaryFacts and three row lists, refreshes them
 * when the job or the job of the earlier visit changes, and runs the zip export as a coroutine
 * from building the zip through the save dialog to the move. busy_ spans the whole export, while
 * export_ holds the ZipExport from its start until endExport drops it.
 */
#include "screens/summary_screen/summary_screen.h"

#include "export/safe_names.h"
#include "export/summary.h"
#include "main/app_scope.h"
#include "screens/screens.h"
#include "widgets/pickers.h"
#include "widgets/set_if_changed.h"

namespace kestrova {

namespace screens {

std::unique_ptr<ScreenController> summary(AppScope& scope, Project& project) {
    return std::make_unique<SummaryScreen>(scope, project);
}

}  // namespace screens

SummaryScreen::SummaryScreen(AppScope& scope, Project& project, QString temporaryFolder,
                             QObject* parent)
    : JobScreen(scope, project, parent), temporaryFolder_(std::move(temporaryFolder)) {}

SummaryScreen::~SummaryScreen() = default;

bool SummaryScreen::concerns(const StateChange& change) const {
    if (JobScreen::concerns(change)) return true;
    if (jobGone() || project().previousProjectId.isEmpty() ||
        change.projectId != project().previousProjectId)
        return false;
    // A change to the earlier job marks the changes as stale through a mutable flag, since this
    // check is const; refreshDetails then redoes only the changes section.
    earlierChanged_ = true;
    return true;
}

void SummaryScreen::refreshDetails() {
    if (!earlierChanged_) return;
    ChangesSection changes = changesSection(state(), project());
    changes_.show(changes.rows);
    if (setIfChanged(facts_.changes, std::move(changes))) emit factsChanged();
    earlierChanged_ = false;
}

void SummaryScreen::refreshJob() {
    SummaryFacts facts = summaryFacts(state(), project());
    // The row lists are fed on every refresh; factsChanged goes out only when the new facts differ
    // from the held ones.
    flagged_.show(facts.flagged);
    openTests_.show(facts.open);
    changes_.show(facts.changes.rows);
    if (setIfChanged(facts_, std::move(facts))) emit factsChanged();
}

QString SummaryScreen::testsDone() const {
    // Reads as done over total, e.g. "3/5".
    return QString::number(facts_.counts.done) + "/" + QString::number(facts_.counts.total());
}

QString SummaryScreen::flagsSubtitle() const {
    return facts_.flagged.empty() ? QStringLiteral("Nothing went past a limit") : QString();
}

QString SummaryScreen::notDoneSubtitle() const {
    return facts_.open.empty() ? QStringLiteral("Every planned test was done")
                               : QStringLiteral(
                                     "Tests still open, skipped, or not done with a "
                                     "reason");
}

bool SummaryScreen::making() const {
    // False at the save dialog and during the move, since made() has finished by then.
    return export_ && !export_->made().isFinished();
}

double SummaryScreen::exportFraction() const {
    return export_ ? kestrova::exportFraction(export_->progress()) : 0.0;
}

QString SummaryScreen::exportText() const {
    return export_ ? exportProgressText(export_->progress()) : QString();
}

QString SummaryScreen::exportPhoto() const {
    if (!export_) return {};
    const std::optional<ExportProgress> progress = export_->progress();
    // section from the second field on drops the job's folder: "Job/photos/a.jpg" becomes
    // "photos/a.jpg".
    if (!progress) return {};
    // Inside the zip every path starts with the job's folder.
    return progress->photo.section(u'/', 1);
}

void SummaryScreen::openStructure(const QString& key) {
    QString structureId;
    // The key is looked for in all three lists, and if more than one row matches, the last list
    // checked wins; an unknown key, or a structure no longer in the job, opens nothing.
    for (const FlaggedItem& row : flagged_.rows())
        if (row.key == key) structureId = row.structureId;
    for (const OpenTest& row : openTests_.rows())
        if (row.key == key) structureId = row.structureId;
    for (const ChangeRow& row : changes_.rows())
        if (row.key == key) structureId = row.structureId;
    if (structureId.isEmpty()) return;
    for (Structure* structure : project().structures()) {
        if (structure->id != structureId) continue;
        open(screens::structure(*scope(), project(), *structure));
        return;
    }
}

void SummaryScreen::exportZip() {
    // A second press while an export runs is ignored.
    if (busy_) return;
    setBusy(true);
    run(exportFlow(), QStringLiteral("Export failed: "));
}

void SummaryScreen::stopExport() {
    if (export_) export_->stop();
}

Action SummaryScreen::exportFlow() {
    // Busy is given endExport, the step that drops the export, tells the progress properties and
    // clears busy_.
    const Busy busy(*this, [this] { endExport(); });
    try {
        export_ = std::make_unique<ZipExport>(state(), project(), temporaryFolder_);
        connect(export_.get(), &ZipExport::progressed, this, &SummaryScreen::progressChanged);
        emit progressChanged();
        // A stop makes made() fail with ExportStopped, caught below so a stopped export ends
        // without a message; other errors go to run with its prefix.
        co_await export_->made();
        emit progressChanged();
        const std::optional<QString> path = co_await scope()->files().saveFile(
            projectFolderName(project()) + ".zip", projectZipType());
        // No path means the save dialog was cancelled: the zip is not moved, and the ZipExport's
        // destructor removes it.
        if (path) {
            co_await export_->moveTo(*path);
            showMessage(
                QStringLiteral("Zip ready. Drop it into any AI chat, or keep it as a "
                               "backup."));
        }
    } catch (const ExportStopped&) {
    }
}

void SummaryScreen::endExport() {
    export_.reset();
    emit progressChanged();
    setBusy(false);
}

void SummaryScreen::setBusy(bool busy) {
    if (setIfChanged(busy_, busy)) emit busyChanged();
}

void SummaryScreen::reviewReport() {
    open(screens::report(*scope(), project()));
}

void SummaryScreen::copySummary() {
    scope()->clipboard().setText(buildSummary(JobSources::of(state(), project()), project()));
    showMessage(QStringLiteral("Summary copied as text."));
}

}  // namespace kestrova
