/*
 * Runs the projects page. refresh rebuilds the cards from every project on any state change except
 * a template change. loadExample, newProject and openZip add projects through the app state; the
 * last two run as Actions with a prefix for their error text. Opening a project pushes the project
 * screen built from the app scope.
 */
#include "screens/home/projects_controller.h"

#include "app_state/app_state.h"
#include "demo/demo.h"
#include "main/app_scope.h"
#include "screens/home/home_layout.h"
#include "screens/screens.h"
#include "widgets/pickers.h"

namespace kestrova {

Project newProjectRecord() {
    Project project;
    Area& area = project.areas.append(Area{});
    area.name = QStringLiteral("Area 1");
    project.plan = {"safety", "photos", "geometry", "cracking", "surface"};
    project.visitDate = DateTime::now();
    return project;
}

ProjectsController::ProjectsController(AppScope& scope, QObject* parent)
    : ScreenController(scope, parent), website_(scope.urls()) {}

bool ProjectsController::concerns(const StateChange& change) const {
    // Template changes belong to the tests page; any other change may alter a card.
    return change.kind != StateChange::Kind::templates;
}

void ProjectsController::refresh() {
    cards_.show(projectCards(state().projects()));
}

void ProjectsController::loadExample() {
    // The save is not awaited, and the page stays put; the new card arrives through refresh.
    AppState::unawaited(state().addProject(std::make_unique<Project>(exampleProject())));
}

void ProjectsController::newProject() {
    run(newProjectFlow(), QStringLiteral("Could not save: "));
}

Action ProjectsController::newProjectFlow() {
    // The reference is taken before ownership passes to the state. The Project object itself does
    // not move with the unique_ptr, so the reference still points at the project the state now
    // owns.
    auto owned = std::make_unique<Project>(newProjectRecord());
    Project& project = *owned;
    co_await state().addProject(std::move(owned));
    // The project opens only after addProject has finished.
    show(project);
}

void ProjectsController::openZip() {
    run(openZipFlow(), QStringLiteral("Could not open: "));
}

Action ProjectsController::openZipFlow() {
    const std::optional<QString> path = co_await pickZip(scope()->files());
    // A cancelled picker ends the flow without a message.
    if (!path) co_return;
    Project* imported = co_await scope()->importZip()(state(), *path);
    // When the import yields null, nothing opens.
    if (imported) show(*imported);
}

void ProjectsController::openProject(const QString& projectId) {
    // An id that names no project is ignored.
    if (Project* project = state().projectById(projectId)) show(*project);
}

void ProjectsController::show(Project& project) {
    open(screens::project(*scope(), project));
}

bool ProjectsController::compactHero(qreal windowWidth) const {
    return homeLayout::compactHero(windowWidth);
}

bool ProjectsController::actionsSideBySide(qreal availableWidth) const {
    return homeLayout::actionsSideBySide(availableWidth);
}

}  // namespace kestrova
