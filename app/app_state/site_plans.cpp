/*
 * AppState methods that change a job's site plans and their pins. Each one returns a
 * JobLockedError future for a locked project before it touches anything, then changes the project
 * in memory and saves it through saveProject. Adding a plan writes its picture first and caches
 * it. If the save then fails, the plan is taken out again and the picture is deleted. Removing a
 * plan deletes its picture only after a successful save, and only when photoFileInUse reports no
 * other use.
 */
#include <algorithm>
#include <cmath>

#include "app_state/app_state.h"
#include "models/futures.h"
#include "models/ids.h"

namespace kestrova {
namespace {

template <typename T>
QFuture<T> refusedAsLocked() {
    return failedFuture<T>(std::make_exception_ptr(JobLockedError()));
}

// Pins sit at fractions of the picture, so finite values are clamped to 0..1 and NaN or infinities
// become 0; for example 1.3 gives 1 and -0.2 gives 0.
double withinPicture(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

}  // namespace

JobLockedError::JobLockedError()
    : std::runtime_error("The job is approved: start a new report version to change it") {}

QFuture<SitePlan*> AppState::addSitePlan(Project& project, const QString& name,
                                         const QByteArray& pictureBytes) {
    if (project.locked()) return refusedAsLocked<SitePlan*>();
    // The id is made before the write so that the file, the cache entry and the plan all share it.
    const QString fileId = newId();
    return store_->writePhoto(fileId, pictureBytes)
        .then(this,
              [this, &project, name, pictureBytes, fileId] {
                  // Only runs after the write succeeded; caching the bytes just written means the
                  // plan can be shown without reading the file back.
                  photoCache_.put(fileId, pictureBytes);
                  SitePlan plan;
                  plan.name = name;
                  plan.fileId = fileId;
                  // Only the plan's id is carried into the save's continuation, which looks the
                  // plan up again by it.
                  const QString planId = project.sitePlans.append(std::move(plan)).id;
                  return saveProject(project)
                      .then(this,
                            [this, &project, planId,
                             fileId](QFuture<void> saved) -> QFuture<SitePlan*> {
                                try {
                                    saved.waitForFinished();  // rethrows a failed write
                                    return readyFuture(project.sitePlanById(planId));
                                } catch (...) {
                                    // The caught save error is passed on so that the returned
                                    // future fails with it.
                                    return dropAddedPlan(project, planId, fileId,
                                                         std::current_exception());
                                }
                            })
                      .unwrap();
              })
        .unwrap();
}

// A plan whose job could not be saved goes again, and its picture with it; the future fails
// with the write's error whether or not the file could be deleted.
QFuture<SitePlan*> AppState::dropAddedPlan(Project& project, const QString& planId,
                                           const QString& fileId, std::exception_ptr error) {
    // When the plan is already gone nothing is removed, but listeners are still told the project
    // changed.
    if (SitePlan* plan = project.sitePlanById(planId)) project.sitePlans.remove(plan);
    notifyListeners({StateChange::Kind::project, project.id});
    photoCache_.remove(fileId);
    // The deletion's own outcome is ignored, because the continuation takes it as a future and
    // always rethrows the save error.
    return store_->deletePhoto(fileId).then(
        [error](QFuture<void>) -> SitePlan* { std::rethrow_exception(error); });
}

QFuture<void> AppState::renameSitePlan(Project& project, SitePlan& plan, const QString& name) {
    if (project.locked()) return refusedAsLocked<void>();
    plan.name = name;
    return saveProject(project);
}

QFuture<void> AppState::removeSitePlan(Project& project, SitePlan& plan) {
    if (project.locked()) return refusedAsLocked<void>();
    // The id is copied first because the continuation runs after the plan has left the list.
    const QString fileId = plan.fileId;
    project.sitePlans.remove(&plan);
    return saveProject(project)
        .then(this,
              [this, fileId] {
                  // This continuation takes no future, so it runs only after a successful save and
                  // a failed save never deletes the picture.
                  if (fileId.isEmpty() || photoFileInUse(fileId)) return readyFuture();
                  photoCache_.remove(fileId);
                  return store_->deletePhoto(fileId);
              })
        .unwrap();
}

QFuture<void> AppState::placePin(Project& project, SitePlan& plan, const QString& structureId,
                                 double x, double y) {
    if (project.locked()) return refusedAsLocked<void>();
    // A pin may only name a structure of this job; any other id fails with invalid_argument and
    // changes nothing.
    if (!project.structureById(structureId))
        return failedFuture<void>(std::make_exception_ptr(
            std::invalid_argument("There is no such structure in the job to place")));
    // There is one pin per structure: an existing pin is moved, otherwise a new one is appended.
    SitePin* pin = plan.pinOf(structureId);
    if (!pin) {
        SitePin added;
        added.structureId = structureId;
        pin = &plan.pins.append(std::move(added));
    }
    pin->x = withinPicture(x);
    pin->y = withinPicture(y);
    return saveProject(project);
}

QFuture<void> AppState::removePin(Project& project, SitePlan& plan, const QString& structureId) {
    if (project.locked()) return refusedAsLocked<void>();
    // The loop repeats while pinOf still finds a pin for the structure, so every such pin goes.
    bool removed = false;
    while (SitePin* pin = plan.pinOf(structureId)) removed = plan.pins.remove(pin);
    // When nothing was removed there is nothing to save, and an already ready future is returned.
    return removed ? saveProject(project) : readyFuture();
}

}  // namespace kestrova
