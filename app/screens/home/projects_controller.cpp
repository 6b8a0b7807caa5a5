#include "screens/home/projects_controller.h"

#include <QPointer>

#include "app_state/app_state.h"
#include "models/futures.h"
#include "demo/demo.h"
#include "screens/home/home_layout.h"
#include "widgets/dialogs.h"

namespace kestrova {

Project newProjectRecord() {
    Project project;
    Area& area = project.areas.append(Area{});
    area.name = QStringLiteral("Area 1");
    project.plan = {"safety", "photos", "geometry", "cracking", "surface"};
    project.visitDate = DateTime::now();
    return project;
}

ProjectsController::ProjectsController(QObject* parent) : ScreenController(parent) {}

ProjectsController::ProjectsController(AppScope* scope, QObject* parent)
    : ScreenController(parent) {
    setScope(scope);
}

void ProjectsController::refresh() {
    cards_.show(scope()->state().projects());
}

void ProjectsController::loadExample() {
    if (!scope()) return;
    AppState::unawaited(scope()->state().addProject(std::make_unique<Project>(exampleProject())));
}

QFuture<void> ProjectsController::startNewProject() {
    if (!scope()) return readyFuture();
    AppScope* scope = this->scope();
    auto project = std::make_unique<Project>(newProjectRecord());
    const QString id = project->id;
    QPointer<ProjectsController> self(this);
    return scope->state()
        .addProject(std::move(project))
        .then(scope,
              [self, scope, id] {
                  if (!self || !self->shown()) return;
                  if (const Project* added = scope->state().projectById(id))
                      scope->navigator()->openProject(*added);
              })
        .onFailed(scope, [scope](const std::exception& error) {
            scope->messages()->show("Could not save: " + QString::fromUtf8(error.what()));
        });
}

QFuture<void> ProjectsController::startOpenZip() {
    if (!scope()) return readyFuture();
    AppScope* scope = this->scope();
    QPointer<ProjectsController> self(this);
    return pickZip(scope->files())
        .then(scope,
              [scope](const std::optional<QString>& path) {
                  if (!path) return readyFuture<Project*>(nullptr);
                  return scope->importZip()(scope->state(), *path);
              })
        .unwrap()
        .then(scope,
              [self, scope](Project* imported) {
                  if (!imported || !self || !self->shown()) return;
                  scope->navigator()->openProject(*imported);
              })
        .onFailed(scope,
                  [scope](const std::exception& error) {
                      scope->messages()->show("Could not open: " + QString::fromUtf8(error.what()));
                  })
        .onFailed(scope, [scope] { scope->messages()->show("Could not open: unknown error"); });
}

void ProjectsController::openProject(const QString& projectId) {
    if (!scope()) return;
    if (const Project* project = scope()->state().projectById(projectId))
        scope()->navigator()->openProject(*project);
}

bool ProjectsController::compactHero(qreal windowWidth) const {
    return homeLayout::compactHero(windowWidth);
}

bool ProjectsController::actionsSideBySide(qreal availableWidth) const {
    return homeLayout::actionsSideBySide(availableWidth);
}

}  // namespace kestrova
