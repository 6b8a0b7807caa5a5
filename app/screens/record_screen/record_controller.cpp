/*
 * Drives the screen for one test record. It builds the form with hooks that call back here for
 * saving, photos, file intake and last-visit data, and refreshJob recomputes the title, counts and
 * results. Form edits start a structure save without awaiting it. Marking complete, renaming and
 * deleting run as coroutines through run, and each checks deleted_ after awaiting. A listener on
 * AppState marks the last-visit data stale when the earlier job changes. Photos arrive through
 * intake_, whose pending stores are awaited before deleting or leaving.
 */
#include "screens/record_screen/record_controller.h"

#include <algorithm>

#include "app_state/next_visit.h"
#include "calc/record_checks.h"
#include "calc/results.h"
#include "main/app_scope.h"
#include "main/photo_viewer.h"
#include "models/futures.h"
#include "widgets/pickers.h"
#include "widgets/set_if_changed.h"
#include "widgets/structure_label.h"

namespace kestrova {
namespace {

template <typename T>
void update(T& field, T value, bool& changed) {
    // changed is raised only when setIfChanged reports a difference, so one viewChanged covers
    // every field updated.
    if (setIfChanged(field, std::move(value))) changed = true;
}

}  // namespace

RecordController::RecordController(AppScope& scope, Project& project, Structure& structure,
                                   TestRecord& record, QObject* parent)
    : JobScreen(scope, project, parent),
      structure_(structure),
      record_(record),
      form_(record, RecordForm::Hooks{
                        [this] { changed(); },
                        [this](const QString& blockId) { return photos(&blockId); },
                        [this](const Block& block) {
                            run(addPhotoFlow(block.id, block.label),
                                QStringLiteral("Could not add the photo: "));
                        },
                        [this](const Photo& photo) { openPhoto(photo); },
                        [this](const Block& block, const QStringList& files) {
                            intake_.addFiles(files, block.id);
                        },
                        [this](const Block& block) { intake_.paste(block.id); },
                        [this](const TestTemplate& only) {
                            return fillFromLastTime(only, record_, lastVisit());
                        },
                        [this](const QString& photoId) { openLastPhoto(photoId); },
                    }),
      intake_(
          *this,
          [this](const QByteArray& bytes, const QString& blockId) {
              // Photos are stored against this record's id and the block; the stored Photo is
              // dropped so the future carries no value.
              return state()
                  .addPhoto(this->project(), structure_, bytes, blockId, record_.id)
                  .then([](Photo*) {});
          },
          [this] { return editable(); }) {
    connect(&state(), &AppState::changed, this, [this](const StateChange& change) {
        const QString& earlierId = this->project().previousProjectId;
        // With no earlier job, or once this job is gone, nothing is marked.
        if (earlierId.isEmpty() || jobGone()) return;
        // Project changes count only for the earlier project; any other kind of change marks
        // stale.
        if (change.kind == StateChange::Kind::project && change.projectId != earlierId) return;
        // The earlier job changed, came or went.
        lastTimeStale_ = true;
        markStale();
    });
}

RecordController::~RecordController() = default;

LastVisit RecordController::lastVisit() const {
    return lastVisitFor(project(), structure_, record_, earlierVisitOf(state(), project()),
                        [this](const TestRecord& record) { return state().templateFor(record); });
}

void RecordController::refreshLastTime() {
    // The key joins the earlier project and structure ids, this record's label and the labels of
    // records with the same template, this one written as "*", separated by line feeds.
    QString match = project().previousProjectId + QLatin1Char('\n') +
                    structure_.previousStructureId + QLatin1Char('\n') + record_.label;
    for (const TestRecord& record : structure_.records)
        if (record.templateId == record_.templateId)
            match += QLatin1Char('\n') + (&record == &record_ ? QStringLiteral("*") : record.label);
    // Last-time data is recomputed only when the key differs or the listener marked it stale.
    if (!lastTimeStale_ && match == lastTimeMatch_) return;
    lastTimeStale_ = false;
    lastTimeMatch_ = std::move(match);
    form_.setLastTime(lastTimeOf(*template_, lastVisit()));
}

// A null blockId returns all of this record's photos; otherwise only that block's.
std::vector<const Photo*> RecordController::photos(const QString* blockId) const {
    std::vector<const Photo*> found;
    for (const Photo& photo : structure_.photos)
        if (photo.recordId == record_.id && (!blockId || photo.blockId == *blockId))
            found.push_back(&photo);
    return found;
}

void RecordController::refreshJob() {
    // Once deleted, record_ is not read again.
    if (deleted_) return;
    bool changed = false;
    template_ = state().templateFor(record_);
    update(found_, template_ != nullptr, changed);
    update(complete_, record_.complete, changed);
    if (template_) {
        const int photoCount = static_cast<int>(photos().size());
        const AnsweredItems items = answeredCount(*template_, record_, photoCount);
        const std::vector<ResultLine> lines = resultsFor(*template_, record_, structure_.exposure);
        const auto flags = std::count_if(lines.begin(), lines.end(), [](const ResultLine& line) {
            return line.level == LineLevel::flag;
        });
        update(title_,
               structureLabel(structure_) + QStringLiteral(" · ") + recordTitle(template_, record_),
               changed);
        update(description_, template_->description, changed);
        update(testName_, template_->name, changed);
        update(answered_,
               QStringLiteral("%1 of %2 items answered").arg(items.answered).arg(items.total),
               changed);
        update(flagged_,
               flags > 0 ? QString::number(flags) + QStringLiteral(" flagged") : QString(),
               changed);
        // Results are replaced on every refresh and do not count toward viewChanged.
        results_.show(resultRows(lines));
        // Runs after template_ is set, since the last-time data is built from it.
        refreshLastTime();
        form_.show(*template_, structure_.exposure, editable());
    } else {
        update(title_, QString(), changed);
        results_.show({});
    }
    if (changed) emit viewChanged();
}

void RecordController::changed() {
    AppState::unawaited(state().saveStructure(project(), structure_));
}

void RecordController::markComplete() {
    if (!editable() || !template_) return;
    run(markCompleteFlow(), QStringLiteral("Could not save: "));
}

Action RecordController::markCompleteFlow() {
    // Photos count toward required items, so the current photo count is passed.
    const QStringList missing =
        missingRequired(*template_, record_, static_cast<int>(photos().size()));
    if (!missing.isEmpty()) {
        const bool anyway = co_await dialogs().confirm(
            QStringLiteral("Some required items are empty"),
            missing.join(QStringLiteral(", ")) + QStringLiteral(".\n\nMark complete anyway?"),
            QStringLiteral("Mark complete"));
        // A decline, or the entry deleted while the dialog was open, ends without saving.
        if (!anyway || deleted_) co_return;
    }
    record_.complete = true;
    co_await state().saveProject(project());
    // Closes only if the screen is still shown once the save finishes.
    if (shown()) close();
}

void RecordController::editAgain() {
    if (!canEditJob() || !record_.complete) return;
    record_.complete = false;
    AppState::unawaited(state().saveProject(project()));
}

void RecordController::rename() {
    if (!canEditJob()) return;
    run(renameFlow(), QStringLiteral("Could not save: "));
}

Action RecordController::renameFlow() {
    const std::optional<QString> name =
        co_await dialogs().askText(record_.label, QStringLiteral("Name this entry"),
                                   QStringLiteral("e.g. Crack 1, North face"));
    if (!name || deleted_) co_return;
    // The name is stored trimmed.
    record_.label = name->trimmed();
    co_await state().saveProject(project());
}

void RecordController::deleteEntry() {
    if (!canEditJob()) return;
    run(deleteFlow(), QStringLiteral("Could not delete: "));
}

Action RecordController::deleteFlow() {
    const bool confirmed = co_await dialogs().confirm(
        QStringLiteral("Delete this entry?"), QStringLiteral("Its answers and photos are removed."),
        QStringLiteral("Delete"));
    if (!confirmed || deleted_) co_return;
    // Photos on their way in would land in an entry that is gone.
    co_await intake_.stored();
    // The wait may let the record go, so it is checked again by address in the structure.
    if (deleted_ || !holdsRecord()) co_return;
    // The form is detached before deleting, and refreshJob stops on deleted_, so neither uses the
    // record while it is removed.
    deleted_ = true;
    form_.detach();
    std::optional<QString> failure;
    try {
        co_await state().deleteRecord(project(), structure_, record_);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure) {
        // Deleting a photo failed before the entry went: the screen shows it again.
        if (holdsRecord()) {
            deleted_ = false;
            form_.attach(record_);
            markStale();
        }
        showMessage(QStringLiteral("Could not delete: ") + *failure);
        co_return;
    }
    if (shown()) close();
}

bool RecordController::holdsRecord() const {
    // Compares addresses, not ids, to tell whether this very record object is still held.
    return std::any_of(structure_.records.begin(), structure_.records.end(),
                       [this](const TestRecord& record) { return &record == &record_; });
}

Action RecordController::addPhotoFlow(QString blockId, QString title) {
    const std::optional<QByteArray> bytes =
        co_await pickPhoto(this, dialogs(), scope()->images(), title);
    // A cancelled pick gives no bytes and adds nothing.
    if (bytes) intake_.addPicked(*bytes, blockId);
}

QFuture<bool> RecordController::canLeave() {
    // Leaving waits for pending photo stores, then is always allowed.
    return intake_.stored().then([] { return true; });
}

void RecordController::openPhoto(const Photo& shown) {
    // The photo is matched by address to reach a non-const element of the structure.
    for (Photo& photo : structure_.photos)
        if (&photo == &shown)
            return run(viewPhotoFlow(&photo), QStringLiteral("Could not save the photo: "));
}

Action RecordController::viewPhotoFlow(Photo* photo) {
    co_await kestrova::openPhoto(*scope(), project(), structure_, *photo, editable());
}

void RecordController::openLastPhoto(const QString& photoId) {
    // The photo is looked up in the earlier project's structure that this one came from and is
    // shown read-only.
    if (project().previousProjectId.isEmpty()) return;
    Project* earlier = state().projectById(project().previousProjectId);
    if (!earlier) return;
    for (Structure* structure : earlier->structures()) {
        if (structure->id != structure_.previousStructureId) continue;
        for (Photo& photo : structure->photos)
            if (photo.id == photoId)
                return run(viewLastPhotoFlow(earlier, structure, &photo),
                           QStringLiteral("Could not open the photo: "));
    }
}

Action RecordController::viewLastPhotoFlow(Project* earlier, Structure* structure, Photo* photo) {
    co_await kestrova::openPhoto(*scope(), *earlier, *structure, *photo, false);
}

}  // namespace kestrova
