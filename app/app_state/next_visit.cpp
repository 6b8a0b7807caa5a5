#include "app_state/next_visit.h"

namespace kestrova {

Project nextVisitOf(const Project& earlier) {
    Project next;
    next.name = earlier.name;
    next.jobNumber = earlier.jobNumber;
    next.client = earlier.client;
    next.site = earlier.site;
    next.engineer = earlier.engineer;
    next.visitDate = DateTime::now();
    next.plan = earlier.plan;
    next.previousProjectId = earlier.id;
    for (const Area& area : earlier.areas) {
        Area& copy = next.areas.append(Area{});
        copy.name = area.name;
        copy.notes = area.notes;
        for (const Structure& structure : area.structures) {
            Structure& s = copy.structures.append(Structure{});
            s.name = structure.name;
            s.type = structure.type;
            s.location = structure.location;
            s.exposure = structure.exposure;
            s.notes = structure.notes;
            s.previousStructureId = structure.id;
            for (const PlanEntry& entry : structure.plan)
                s.plan.append(PlanEntry{entry.templateId, PlanDecision::todo, QString()});
        }
    }
    return next;
}

StartedVisit startNextVisit(AppState& state, const Project& earlier) {
    auto owned = std::make_unique<Project>(nextVisitOf(earlier));
    Project& project = *owned;
    QFuture<void> saved = state.addProject(std::move(owned));
    return {project, std::move(saved)};
}

const Project* earlierVisitOf(const AppState& state, const Project& project) {
    if (project.previousProjectId.isEmpty()) return nullptr;
    return state.projectById(project.previousProjectId);
}

}  // namespace kestrova
