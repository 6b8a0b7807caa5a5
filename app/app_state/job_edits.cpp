/*
 * Edits a job's areas, structures and test plan in memory, then saves the whole project. Deleting
 * an area or structure first deletes each of its photos in its own step; inSequence runs these
 * steps one after another, and only then is the area or structure removed and the project saved.
 */
#include "app_state/app_state.h"
#include "models/futures.h"

namespace kestrova {

QFuture<void> AppState::saveJobDetails(Project& project) {
    StateChange change{StateChange::Kind::project, project.id};
    change.detailsOnly = true;
    return writeKeepingText(project, std::move(change), nullptr);
}

QFuture<void> AppState::addArea(Project& project, const QString& name) {
    Area area;
    area.name = name;
    project.areas.append(std::move(area));
    return saveProject(project);
}

QFuture<void> AppState::renameArea(Project& project, Area& area, const QString& name) {
    area.name = name;
    return saveProject(project);
}

// Each step captures the project, the structure and one photo by address, so all three must still
// exist when the steps run.
std::vector<std::function<QFuture<void>()>> AppState::photoDeletions(Project& project,
                                                                     Structure& structure) {
    std::vector<std::function<QFuture<void>()>> steps;
    for (Photo& photo : structure.photos)
        steps.push_back([this, &project, &structure, p = &photo] {
            return deletePhoto(project, structure, *p, false);
        });
    return steps;
}

QFuture<void> AppState::deleteArea(Project& project, Area& area) {
    std::vector<std::function<QFuture<void>()>> steps;
    for (Structure& structure : area.structures)
        for (auto& step : photoDeletions(project, structure)) steps.push_back(std::move(step));
    // This step looks the area up again by id when it runs rather than keeping the reference; an
    // area no longer present is skipped and the project is still saved.
    steps.push_back([this, &project, areaId = area.id] {
        for (Area& candidate : project.areas)
            if (candidate.id == areaId) {
                for (const Structure& structure : candidate.structures)
                    project.removePinsOf(structure.id);
                project.areas.remove(&candidate);
                break;
            }
        return saveProject(project);
    });
    return inSequence(this, std::move(steps));
}

QFuture<std::shared_ptr<Structure>> AppState::deleteStructure(Project& project,
                                                              Structure& structure) {
    // Shared so the last step can hand the taken structure to the final continuation; it stays
    // null when the structure lies in no area.
    auto taken = std::make_shared<std::shared_ptr<Structure>>();
    std::vector<std::function<QFuture<void>()>> steps = photoDeletions(project, structure);
    steps.push_back([this, &project, &structure, taken] {
        if (Area* area = project.areaOf(&structure)) {
            project.removePinsOf(structure.id);
            *taken = std::shared_ptr<Structure>(area->structures.take(&structure));
        }
        return saveProject(project);
    });
    return inSequence(this, std::move(steps)).then([taken] { return *taken; });
}

QFuture<void> AppState::planForAll(Project& project, const QString& templateId, bool planned) {
    for (Structure* structure : project.structures()) {
        // When unplanning, a structure that already holds records for the template keeps it
        // planned.
        if (!planned && !structure->recordsFor(templateId).empty()) continue;
        setPlanned(*structure, templateId, planned);
    }
    if (planned && !project.plan.contains(templateId)) project.plan.append(templateId);
    if (!planned) project.plan.removeAll(templateId);
    return saveProject(project);
}

QFuture<void> AppState::planOn(Project& project, Structure& structure, const QString& templateId,
                               bool planned) {
    // Returns without saving when records exist, so unplanning a structure that has entries does
    // nothing.
    if (!planned && !structure.recordsFor(templateId).empty()) return readyFuture();
    setPlanned(structure, templateId, planned);
    return saveProject(project);
}

QFuture<void> AppState::decide(Project& project, Structure& structure, const QString& templateId,
                               PlanDecision decision, const QString& reason) {
    // A decision always marks the template planned. A reason is kept only for leftWithReason; any
    // other decision clears it.
    setPlanned(structure, templateId, true);
    PlanEntry* entry = structure.entryFor(templateId);
    entry->decision = decision;
    entry->reason = decision == PlanDecision::leftWithReason ? reason : QString();
    return saveProject(project);
}

// Bumps the version number, returns the job to draft and clears the approval; mergeBlocker points
// to this step when a job is locked.
QFuture<void> AppState::startNextReportVersion(Project& project) {
    project.reportVersion += 1;
    project.status = ProjectStatus::draft;
    project.approval.reset();
    return saveProject(project);
}

}  // namespace kestrova
