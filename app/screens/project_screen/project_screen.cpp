/*
 * Implements the hub screen of one job by reacting to state changes and running the user's
 * actions. JobScreen calls `concerns` to filter changes, then `refreshDetails` for the title,
 * links and summary, and `refreshJob` to rebuild the row list and drop the cached flag tags. Each
 * invokable action checks `editable()` and that its target exists, then hands a coroutine flow to
 * `run` with an error prefix. Each flow looks its area, structure or site plan up again by id
 * after every dialog, because the job can change while the user is answering. Site plans are added
 * by one flow at a time, guarded by `addingSitePlans_`.
 */
#include "project_screen.h"

#include <QDate>
#include <QFileInfo>
#include <exception>

#include "app_state/next_visit.h"
#include "calc/visit_changes.h"
#include "main/app_scope.h"
#include "main/navigator.h"
#include "platform/on_pool.h"
#include "platform/plan_picture.h"
#include "platform/qt_platform.h"
#include "screens/project_screen/job_fields.h"
#include "screens/screens.h"
#include "widgets/add_structures.h"
#include "widgets/date_picker_model.h"
#include "widgets/photo_files.h"
#include "widgets/pickers.h"
#include "widgets/set_if_changed.h"

namespace kestrova {

// A job counts as new, and opens with its fields showing, only when both its name and its job
// number are empty.
ProjectScreen::ProjectScreen(AppScope& scope, Project& project, QObject* parent)
    : JobScreen(scope, project, parent),
      // A new job opens with its details to fill in.
      jobOpen_(project.name.isEmpty() && project.jobNumber.isEmpty()) {
    // The job's button reads "Edit" or "Show" as the job can be changed or not.
    connect(this, &JobScreen::editableChanged, this, &ProjectScreen::jobOpenChanged);
}

// The base check comes first; a change to another job matters here only when that job is the one
// this job follows or copies.
bool ProjectScreen::concerns(const StateChange& change) const {
    if (JobScreen::concerns(change)) return true;
    // The job this one follows or copies: its name and date show here.
    if (jobGone() || change.projectId.isEmpty()) return false;
    return change.projectId == project().previousProjectId ||
           change.projectId == project().conflictOf;
}

void ProjectScreen::refreshDetails() {
    QString follows = kestrova::followsText(project(), earlierVisitOf(state(), project()));
    QString copyBanner;
    // The banner stays empty when the copied job is no longer in the state, which also keeps
    // `compareAndMerge` from opening.
    if (!project().conflictOf.isEmpty())
        if (const Project* original = state().projectById(project().conflictOf))
            copyBanner = "A conflict copy of " + original->titleOrUntitled() +
                         ": the two were changed apart. Compare them to keep what is right in "
                         "that job.";
    // `follows_` is updated on its own line first: if its update sat inside the `||` below, a
    // changed banner would short-circuit it and the follows text would not be stored.
    const bool linksMoved = setIfChanged(follows_, std::move(follows));
    if (setIfChanged(copyBanner_, std::move(copyBanner)) || linksMoved) emit linksChanged();
    const QString title = project().title();
    if (setIfChanged(title_, title.isEmpty() ? QStringLiteral("New project") : title))
        emit titleChanged();
    const QString summary = jobSummary(project());
    const QString date = kestrova::visitDateText(project());
    // The summary and the date share one signal, so it is emitted once when either has changed and
    // not at all when both are the same.
    if (summary == jobSummary_ && date == visitDate_) return;
    jobSummary_ = summary;
    visitDate_ = date;
    emit jobSummaryChanged();
}

// Each job change rebuilds the rows, forgets every cached flag tag and bumps the revision, so that
// the rows on screen ask for their tags again.
void ProjectScreen::refreshJob() {
    rows_.show(projectRows(project(), state()));
    flagTexts_.clear();
    ++flagsRevision_;
    emit flagsRevisionChanged();
}

// The result is cached per structure id until the next `refreshJob`. An empty tag, or the empty
// text for an unknown id, is cached too, so it is not counted again.
QString ProjectScreen::structureFlagText(const QString& structureId) const {
    if (jobGone()) return {};
    const auto held = flagTexts_.constFind(structureId);
    if (held != flagTexts_.cend()) return *held;
    const Structure* structure = project().structureById(structureId);
    const QString text = structure ? kestrova::structureFlagText(*structure, state()) : QString();
    flagTexts_.insert(structureId, text);
    return text;
}

QString ProjectScreen::jobButtonText() const {
    // While the fields are open the button reads "Done", whatever `editable()` says.
    if (jobOpen_) return QStringLiteral("Done");
    return editable() ? QStringLiteral("Edit") : QStringLiteral("Show");
}

QVariantList ProjectScreen::jobFieldMaps() const {
    QVariantList maps;
    for (const JobField& field : jobFields())
        maps.append(QVariantMap{
            {"label", field.label}, {"lines", field.lines}, {"date", field.text == nullptr}});
    return maps;
}

void ProjectScreen::toggleJob() {
    jobOpen_ = !jobOpen_;
    emit jobOpenChanged();
    // `jobSummaryChanged` is emitted as well, because `jobSubtitle` is empty while the fields are
    // open and shows the summary when they close.
    emit jobSummaryChanged();
}

QString ProjectScreen::fieldText(int index) const {
    const auto& fields = jobFields();
    if (jobGone() || index < 0 || index >= static_cast<int>(fields.size())) return {};
    const JobField& field = fields[static_cast<std::size_t>(index)];
    // The date field has no member to read, so it shows the formatted `visitDate_` instead.
    return field.text ? project().*field.text : visitDate_;
}

void ProjectScreen::setField(int index, const QString& text) {
    const auto& fields = jobFields();
    if (!editable() || index < 0 || index >= static_cast<int>(fields.size())) return;
    const JobField& field = fields[static_cast<std::size_t>(index)];
    // The date field cannot be typed into; it is set only through `pickVisitDate`.
    if (!field.text) return;
    project().*field.text = text;
    // Every key writes the field and starts a save without waiting for it.
    AppState::unawaited(state().saveJobDetails(project()));
}

void ProjectScreen::pickVisitDate() {
    if (editable()) run(pickVisitDateFlow(), QStringLiteral("Could not set the date: "));
}

// The picker starts on the stored date, converted to local time when it is held as UTC, or on
// today's date when there is none. It is limited to dates from 2000-01-01 to 2100-01-01.
Action ProjectScreen::pickVisitDateFlow() {
    QDate selected = QDate::currentDate();
    if (project().visitDate) {
        const DateTime local =
            project().visitDate->isUtc() ? project().visitDate->toLocal() : *project().visitDate;
        selected = QDate(local.year(), local.month(), local.day());
    }
    const std::optional<QDate> date =
        co_await pickDate(dialogs(), selected, QDate(2000, 1, 1), QDate(2100, 1, 1));
    // `editable()` is checked again after the dialog, since the job can be approved while the
    // picker is open.
    if (!date || !editable()) co_return;
    project().visitDate = DateTime::fromFields(date->year(), date->month(), date->day());
    co_await state().saveJobDetails(project());
}

// A linear scan over the areas; it returns null once the job is gone or when no area has the id.
Area* ProjectScreen::areaById(const QString& id) const {
    if (jobGone()) return nullptr;
    for (Area& area : project().areas)
        if (area.id == id) return &area;
    return nullptr;
}

Structure* ProjectScreen::structureById(const QString& id) const {
    if (jobGone()) return nullptr;
    for (Structure* structure : project().structures())
        if (structure->id == id) return structure;
    return nullptr;
}

void ProjectScreen::addArea() {
    if (editable()) run(addAreaFlow(), QStringLiteral("Could not add the area: "));
}

Action ProjectScreen::addAreaFlow() {
    // The suggested name numbers the next area: a job with 2 areas suggests "Area 3".
    const std::optional<QString> name = co_await dialogs().askText(
        "Area " + QString::number(project().areas.size() + 1), QStringLiteral("New area"),
        QStringLiteral("e.g. Pipe rack 1, Tank farm, Level 2"));
    // The trimmed name is what is stored; a cancelled dialog or a blank name adds nothing.
    if (!name || name->trimmed().isEmpty() || !editable()) co_return;
    co_await state().addArea(project(), name->trimmed());
}

void ProjectScreen::renameArea(const QString& areaId) {
    if (editable() && areaById(areaId))
        run(renameAreaFlow(areaId), QStringLiteral("Could not rename the area: "));
}

Action ProjectScreen::renameAreaFlow(QString areaId) {
    const std::optional<QString> name =
        co_await dialogs().askText(areaById(areaId)->name, QStringLiteral("Rename area"));
    Area* area = areaById(areaId);
    if (!name || name->trimmed().isEmpty() || !area || !editable()) co_return;
    co_await state().renameArea(project(), *area, name->trimmed());
}

void ProjectScreen::deleteArea(const QString& areaId) {
    if (editable() && areaById(areaId))
        run(deleteAreaFlow(areaId), QStringLiteral("Could not delete the area: "));
}

Action ProjectScreen::deleteAreaFlow(QString areaId) {
    const bool confirmed = co_await dialogs().confirm(
        "Delete " + areaById(areaId)->name + "?",
        QStringLiteral("This removes the area and all its structures, tests and photos."),
        QStringLiteral("Delete"));
    Area* area = areaById(areaId);
    if (!confirmed || !area || !editable()) co_return;
    co_await state().deleteArea(project(), *area);
}

void ProjectScreen::addStructures(const QString& areaId) {
    if (editable() && areaById(areaId))
        run(addStructuresFlow(areaId), QStringLiteral("Could not add structures: "));
}

Action ProjectScreen::addStructuresFlow(QString areaId) {
    // New structures are numbered on from the area's count: an area with 4 structures suggests
    // starting at 5.
    const int start = static_cast<int>(areaById(areaId)->structures.size()) + 1;
    const std::optional<NewStructures> added = co_await askForStructures(dialogs(), start);
    Area* area = areaById(areaId);
    if (!added || !area || !editable()) co_return;
    Structure* last = nullptr;
    for (const QString& name : added->names)
        last = &state().addStructure(project(), *area, name, added->type);
    // Only a single added structure is opened straight away; after adding several, the user stays
    // on this list.
    if (added->names.size() == 1 && last) open(screens::structure(*scope(), project(), *last));
}

void ProjectScreen::openStructure(const QString& structureId) {
    if (Structure* structure = structureById(structureId))
        open(screens::structure(*scope(), project(), *structure));
}

void ProjectScreen::openPlan() {
    if (!jobGone()) open(screens::plan(*scope(), project()));
}

// --- Site plans ---

void ProjectScreen::setSitePlanWork(const QString& text) {
    if (setIfChanged(sitePlanWork_, text)) emit sitePlanWorkChanged();
}

void ProjectScreen::pickSitePlan() {
    addSitePlans(PlanIntake::picker);
}

void ProjectScreen::dropSitePlans(const QList<QUrl>& urls) {
    addSitePlanFiles(localFilesOf(urls));
}

void ProjectScreen::addSitePlanFiles(const QStringList& paths) {
    if (!paths.isEmpty()) addSitePlans(PlanIntake::files, paths);
}

void ProjectScreen::pasteSitePlan() {
    addSitePlans(PlanIntake::clipboard);
}

void ProjectScreen::addSitePlans(PlanIntake from, QStringList paths) {
    if (jobGone() || !editable()) return;
    // Only one site plan flow runs at a time; a second request is turned away with a message
    // rather than queued.
    if (addingSitePlans_) {
        showMessage(QStringLiteral("One site plan at a time: wait until this one is added."));
        return;
    }
    run(addSitePlansFlow(from, std::move(paths)), QStringLiteral("Could not add the site plan: "));
}

Action ProjectScreen::addSitePlansFlow(PlanIntake from, QStringList paths) {
    addingSitePlans_ = true;
    // Busy is handed the step that clears the flag and the work text, so that the next plan can be
    // added once this flow is done.
    const Busy busy(*this, [this] {
        addingSitePlans_ = false;
        setSitePlanWork({});
    });
    // A file to read, or a pasted picture's bytes.
    struct Offer {
        QString path;
        QByteArray bytes;
    };
    std::vector<Offer> offers;
    // The picker yields one path or none. The clipboard's files are preferred, and its picture is
    // read only when it holds no files. The files intake uses the paths it was given.
    if (from == PlanIntake::picker) {
        const std::optional<QString> path = co_await pickPlanFile(scope()->files());
        if (path) paths = {*path};
    } else if (from == PlanIntake::clipboard) {
        paths = scope()->clipboard().files();
        if (paths.isEmpty()) {
            const QByteArray picture = co_await scope()->clipboard().image();
            if (!picture.isEmpty()) offers.push_back({{}, picture});
        }
    }
    for (const QString& path : paths) offers.push_back({path, {}});

    for (Offer& offer : offers) {
        // A job that is gone or no longer editable ends the whole flow. Every other failure below
        // only skips to the next offer.
        if (jobGone() || !editable()) co_return;
        const bool pasted = offer.path.isEmpty();
        const QString shownAs =
            pasted ? QStringLiteral("The pasted picture") : QFileInfo(offer.path).fileName();
        setSitePlanWork("Reading " + (pasted ? QStringLiteral("the pasted picture") : shownAs) +
                        "…");
        QByteArray bytes = std::move(offer.bytes);
        // A pasted picture already carries its bytes; only a file path is read.
        if (!pasted) bytes = co_await readWholeFile(offer.path);
        // The work and its future are made before the wait: a lambda made inside a co_await
        // expression is not reliably destroyed once by every compiler.
        const auto countPages = [bytes] { return planPageCount(bytes, nullptr); };
        const QFuture<int> counted = onPool(countPages);
        const int pages = co_await counted;

        int page = 0;
        // The page is asked for only for more than one page. The answer is 1-based and stored
        // 0-based: with 5 pages, "3" gives page 2, while "7" or "x" asks again with a title naming
        // the bad answer.
        if (pages > 1) {
            setSitePlanWork({});
            const QString label = "Page (1 to " + QString::number(pages) + ")";
            const QString initial = QStringLiteral("1");
            QString title = "Which page of " + shownAs + "?";
            std::optional<int> chosen;
            for (;;) {
                const std::optional<QString> answer =
                    co_await dialogs().askText(initial, title, label);
                if (!answer) break;
                bool number = false;
                const int asked = answer->trimmed().toInt(&number);
                if (number && asked >= 1 && asked <= pages) {
                    chosen = asked - 1;
                    break;
                }
                title = "There is no page \"" + answer->trimmed() + "\". Which page of " + shownAs +
                        "?";
            }
            // A cancelled page question skips this file and goes on to the next one.
            if (!chosen) continue;
            page = *chosen;
        }
        // A page count of 0 means no pages were counted, so the text says "Reading" rather than
        // naming a page.
        setSitePlanWork(pages > 0
                            ? "Drawing page " + QString::number(page + 1) + " of " + shownAs + "…"
                            : "Reading " + shownAs + "…");
        const auto drawPage = [bytes, page] { return planPictureFrom(bytes, page); };
        const QFuture<PlanSource> drawn = onPool(drawPage);
        const PlanSource source = co_await drawn;
        // The file's bytes are released before the naming dialog; only the drawn picture is kept.
        bytes.clear();
        if (!source.error.isEmpty()) {
            showMessage(shownAs + ": " + source.error);
            continue;
        }

        setSitePlanWork({});
        // A pasted plan is named "Site plan N", with N one more than the current count. A file is
        // named by its base name without the last suffix, so "plan.v2.pdf" gives "plan.v2". A
        // chosen page is appended, as in ", page 3".
        QString suggested = pasted ? "Site plan " + QString::number(project().sitePlans.size() + 1)
                                   : QFileInfo(offer.path).completeBaseName();
        if (pages > 1) suggested += ", page " + QString::number(page + 1);
        const QString nameTitle = QStringLiteral("Name the site plan");
        const QString nameLabel = QStringLiteral("Name (e.g. Site layout, Level 2)");
        const std::optional<QString> name =
            co_await dialogs().askText(suggested, nameTitle, nameLabel);
        // Cancelling the name skips this plan, while a blank name falls back to the suggestion.
        if (!name) continue;
        if (jobGone() || !editable()) co_return;
        const QString planName = name->trimmed().isEmpty() ? suggested : name->trimmed();
        setSitePlanWork("Adding " + planName + "…");
        co_await state().addSitePlan(project(), planName, source.pictureBytes);
    }
}

void ProjectScreen::openSitePlan(const QString& planId) {
    if (jobGone()) return;
    if (SitePlan* plan = project().sitePlanById(planId))
        open(screens::sitePlan(*scope(), project(), *plan));
}

void ProjectScreen::renameSitePlan(const QString& planId) {
    if (editable() && project().sitePlanById(planId))
        run(renameSitePlanFlow(planId), QStringLiteral("Could not rename the site plan: "));
}

Action ProjectScreen::renameSitePlanFlow(QString planId) {
    const QString initial = project().sitePlanById(planId)->name;
    const QString title = QStringLiteral("Rename site plan");
    const std::optional<QString> name = co_await dialogs().askText(initial, title);
    if (!name || name->trimmed().isEmpty() || jobGone() || !editable()) co_return;
    const QString newName = name->trimmed();
    // The plan is looked up again after the dialog; if it was removed meanwhile, nothing is
    // renamed.
    if (SitePlan* plan = project().sitePlanById(planId))
        co_await state().renameSitePlan(project(), *plan, newName);
}

void ProjectScreen::removeSitePlan(const QString& planId) {
    if (editable() && project().sitePlanById(planId))
        run(removeSitePlanFlow(planId), QStringLiteral("Could not remove the site plan: "));
}

Action ProjectScreen::removeSitePlanFlow(QString planId) {
    // `shown` is read only before the dialog, to build its text; after the wait the plan is looked
    // up afresh.
    const SitePlan& shown = *project().sitePlanById(planId);
    const auto pins = shown.pins.size();
    const QString title = "Remove " + shown.name + "?";
    // 0 pins gives "the drawing", 1 gives "the drawing and its pin", and 3 gives "the drawing and
    // its 3 pins".
    const QString drawing = pins == 0   ? QStringLiteral("the drawing")
                            : pins == 1 ? QStringLiteral("the drawing and its pin")
                                        : "the drawing and its " + QString::number(pins) + " pins";
    const QString message = "This removes " + drawing + ". The structures and their tests stay.";
    const QString button = QStringLiteral("Remove");
    const bool confirmed = co_await dialogs().confirm(title, message, button);
    if (!confirmed || jobGone() || !editable()) co_return;
    if (SitePlan* plan = project().sitePlanById(planId))
        co_await state().removeSitePlan(project(), *plan);
}

void ProjectScreen::openSummary() {
    if (!jobGone()) open(screens::summary(*scope(), project()));
}

void ProjectScreen::deleteProject() {
    if (!jobGone()) run(deleteProjectFlow());
}

Action ProjectScreen::deleteProjectFlow() {
    const bool confirmed = co_await dialogs().confirm(
        QStringLiteral("Delete project?"),
        QStringLiteral("This removes the project and all its photos from this device. Export a "
                       "zip first if you want a copy."),
        QStringLiteral("Delete"));
    if (!confirmed || jobGone()) co_return;
    // From here on the project leaves the list: the screen no longer touches it.
    letGo();
    try {
        co_await state().deleteProject(project());
    } catch (const ActionCancelled&) {
        throw;
    } catch (const std::exception& error) {
        showMessage("Could not delete the project: " + QString::fromUtf8(error.what()));
    }
    if (shown()) close();
}

void ProjectScreen::startNextInspection() {
    if (!jobGone())
        run(startNextInspectionFlow(), QStringLiteral("Could not start the next inspection: "));
}

Action ProjectScreen::startNextInspectionFlow() {
    // The new job's id is kept before the save is awaited, and the job is looked up by it
    // afterwards. If the job is missing or this screen is no longer shown, nothing is pushed.
    const StartedVisit started = startNextVisit(state(), project());
    const QString nextId = started.project.id;
    co_await started.saved;
    Project* next = state().projectById(nextId);
    if (!next || !shown()) co_return;
    // The new job is what the user works on now: it takes this screen's place, so that going
    // back leads where this screen did.
    Navigator& navigator = this->navigator();
    AppScope& scope = *this->scope();
    close();
    navigator.push(screens::project(scope, *next));
}

void ProjectScreen::compareAndMerge() {
    // The comparison opens only while a copy banner is showing, that is, only when the copied job
    // is present.
    if (!jobGone() && !copyBanner_.isEmpty()) open(screens::mergeCopy(*scope(), project()));
}

namespace screens {

// Makes the controller for the project screen, bound to the given scope and job.
std::unique_ptr<ScreenController> project(AppScope& scope, Project& project) {
    return std::make_unique<ProjectScreen>(scope, project);
}

}  // namespace screens
}  // namespace kestrova
