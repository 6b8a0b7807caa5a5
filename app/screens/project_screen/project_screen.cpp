#include "project_screen.h"

#include <QDate>
#include <exception>

#include "main/app_scope.h"
#include "screens/plan_screen/add_structures.h"
#include "screens/project_screen/job_fields.h"
#include "screens/screens.h"
#include "widgets/date_picker_model.h"
#include "widgets/display_texts.h"

namespace kestrova {

ProjectScreen::ProjectScreen(AppScope& scope, Project& project, QObject* parent)
    : ScreenController(scope, parent),
      project_(project),
      hold_(state().holdProject(project.id)),
      // A new job opens with its details to fill in.
      jobOpen_(project.name.isEmpty() && project.jobNumber.isEmpty()) {}

bool ProjectScreen::concerns(const StateChange& change) const {
    if (gone_) return false;
    const bool relevant =
        change.kind == StateChange::Kind::templates || change.projectId == project_.id;
    if (relevant && !savingJobDetails_) rowsStale_ = true;
    return relevant;
}

void ProjectScreen::refresh() {
    if (gone_) return;
    const QString title = project_.title();
    const QString shown = title.isEmpty() ? QStringLiteral("New project") : title;
    if (shown != title_) {
        title_ = shown;
        emit titleChanged();
    }
    refreshJob();
    if (!rowsStale_) return;
    rowsStale_ = false;
    const bool editable = !project_.locked();
    const QString banner = lockedBannerText(project_).value_or(QString());
    if (editable != editable_ || banner != bannerText_) {
        editable_ = editable;
        bannerText_ = banner;
        emit editableChanged();
        emit jobOpenChanged();
    }
    rows_.show(projectRows(project_, state()));
}

void ProjectScreen::refreshJob() {
    const QString summary = jobSummary(project_);
    const QString date = kestrova::visitDateText(project_);
    if (summary == jobSummary_ && date == visitDate_) return;
    jobSummary_ = summary;
    visitDate_ = date;
    emit jobSummaryChanged();
}

QString ProjectScreen::jobButtonText() const {
    if (jobOpen_) return QStringLiteral("Done");
    return editable_ ? QStringLiteral("Edit") : QStringLiteral("Show");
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
    emit jobSummaryChanged();
}

QString ProjectScreen::fieldText(int index) const {
    const auto& fields = jobFields();
    if (gone_ || index < 0 || index >= static_cast<int>(fields.size())) return {};
    const JobField& field = fields[static_cast<std::size_t>(index)];
    return field.text ? project_.*field.text : visitDate_;
}

void ProjectScreen::setField(int index, const QString& text) {
    const auto& fields = jobFields();
    if (!canEdit() || index < 0 || index >= static_cast<int>(fields.size())) return;
    const JobField& field = fields[static_cast<std::size_t>(index)];
    if (!field.text) return;
    project_.*field.text = text;
    saveJobDetails();
}

void ProjectScreen::saveJobDetails() {
    savingJobDetails_ = true;
    AppState::unawaited(state().saveProject(project_));
    savingJobDetails_ = false;
}

void ProjectScreen::pickVisitDate() {
    if (canEdit()) run(pickVisitDateFlow(), QStringLiteral("Could not set the date: "));
}

Action ProjectScreen::pickVisitDateFlow() {
    QDate selected = QDate::currentDate();
    if (project_.visitDate) {
        const DateTime local =
            project_.visitDate->isUtc() ? project_.visitDate->toLocal() : *project_.visitDate;
        selected = QDate(local.year(), local.month(), local.day());
    }
    const std::optional<QDate> date =
        co_await pickDate(dialogs(), selected, QDate(2000, 1, 1), QDate(2100, 1, 1));
    if (!date || !canEdit()) co_return;
    project_.visitDate = DateTime::fromFields(date->year(), date->month(), date->day());
    saveJobDetails();
}

Area* ProjectScreen::areaById(const QString& id) const {
    if (gone_) return nullptr;
    for (Area& area : project_.areas)
        if (area.id == id) return &area;
    return nullptr;
}

Structure* ProjectScreen::structureById(const QString& id) const {
    if (gone_) return nullptr;
    for (Structure* structure : project_.structures())
        if (structure->id == id) return structure;
    return nullptr;
}

void ProjectScreen::addArea() {
    if (canEdit()) run(addAreaFlow(), QStringLiteral("Could not add the area: "));
}

Action ProjectScreen::addAreaFlow() {
    const std::optional<QString> name = co_await dialogs().askText(
        "Area " + QString::number(project_.areas.size() + 1), QStringLiteral("New area"),
        QStringLiteral("e.g. Pipe rack 1, Tank farm, Level 2"));
    if (!name || name->trimmed().isEmpty() || !canEdit()) co_return;
    Area area;
    area.name = name->trimmed();
    project_.areas.append(std::move(area));
    co_await state().saveProject(project_);
}

void ProjectScreen::renameArea(const QString& areaId) {
    if (canEdit() && areaById(areaId))
        run(renameAreaFlow(areaId), QStringLiteral("Could not rename the area: "));
}

Action ProjectScreen::renameAreaFlow(QString areaId) {
    const std::optional<QString> name =
        co_await dialogs().askText(areaById(areaId)->name, QStringLiteral("Rename area"));
    Area* area = areaById(areaId);
    if (!name || name->trimmed().isEmpty() || !area || !canEdit()) co_return;
    area->name = name->trimmed();
    AppState::unawaited(state().saveProject(project_));
}

void ProjectScreen::deleteArea(const QString& areaId) {
    if (canEdit() && areaById(areaId))
        run(deleteAreaFlow(areaId), QStringLiteral("Could not delete the area: "));
}

Action ProjectScreen::deleteAreaFlow(QString areaId) {
    const bool confirmed = co_await dialogs().confirm(
        "Delete " + areaById(areaId)->name + "?",
        QStringLiteral("This removes the area and all its structures, tests and photos."),
        QStringLiteral("Delete"));
    if (!confirmed || !areaById(areaId) || !canEdit()) co_return;
    // The photo files go first, one after another; the area only once they are gone.
    std::vector<Structure*> structures;
    for (Structure& structure : areaById(areaId)->structures) structures.push_back(&structure);
    for (Structure* structure : structures) {
        std::vector<Photo*> photos;
        for (Photo& photo : structure->photos) photos.push_back(&photo);
        for (Photo* photo : photos)
            co_await state().deletePhoto(project_, *structure, *photo, false);
    }
    if (Area* area = areaById(areaId)) project_.areas.remove(area);
    AppState::unawaited(state().saveProject(project_));
}

void ProjectScreen::addStructures(const QString& areaId) {
    if (canEdit() && areaById(areaId))
        run(addStructuresFlow(areaId), QStringLiteral("Could not add structures: "));
}

Action ProjectScreen::addStructuresFlow(QString areaId) {
    const int start = static_cast<int>(areaById(areaId)->structures.size()) + 1;
    const std::optional<NewStructures> added = co_await askForStructures(dialogs(), start);
    Area* area = areaById(areaId);
    if (!added || !area || !canEdit()) co_return;
    Structure* last = nullptr;
    for (const QString& name : added->names)
        last = &state().addStructure(project_, *area, name, added->type);
    if (added->names.size() == 1 && last) open(screens::structure(*scope(), project_, *last));
}

void ProjectScreen::openStructure(const QString& structureId) {
    if (Structure* structure = structureById(structureId))
        open(screens::structure(*scope(), project_, *structure));
}

void ProjectScreen::openPlan() {
    if (!gone_) open(screens::plan(*scope(), project_));
}

void ProjectScreen::openSummary() {
    if (!gone_) open(screens::summary(*scope(), project_));
}

void ProjectScreen::deleteProject() {
    if (!gone_) run(deleteProjectFlow());
}

Action ProjectScreen::deleteProjectFlow() {
    const bool confirmed = co_await dialogs().confirm(
        QStringLiteral("Delete project?"),
        QStringLiteral("This removes the project and all its photos from this device. Export a "
                       "zip first if you want a copy."),
        QStringLiteral("Delete"));
    if (!confirmed || gone_) co_return;
    // From here on the project leaves the list: the screen no longer touches it.
    gone_ = true;
    try {
        co_await state().deleteProject(project_);
    } catch (const ActionCancelled&) {
        throw;
    } catch (const std::exception& error) {
        showMessage("Could not delete the project: " + QString::fromUtf8(error.what()));
    }
    if (shown()) close();
}

namespace screens {

std::unique_ptr<ScreenController> project(AppScope& scope, Project& project) {
    return std::make_unique<ProjectScreen>(scope, project);
}

}  // namespace screens
}  // namespace kestrova
