/*
 * Builds the next inspection of a job and starts saving it: nextVisitOf copies the earlier job's
 * layout and plan without results under fresh ids, and startNextVisit copies each site plan's
 * picture to a new file before adding the job to the state, all in one sequence. earlierVisitOf
 * follows previousProjectId back to the earlier job when the state holds it.
 */
#include "app_state/next_visit.h"

#include <QHash>

#include "models/futures.h"
#include "models/ids.h"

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
    // Maps each earlier structure id to the id its new copy has, so the site plan pins below can
    // be moved onto the new structures.
    QHash<QString, QString> newStructureIds;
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
            newStructureIds.insert(structure.id, s.id);
            // Each planned test is kept by template id but reset to to-do with an empty reason.
            for (const PlanEntry& entry : structure.plan)
                s.plan.append(PlanEntry{entry.templateId, PlanDecision::todo, QString()});
        }
    }
    for (const SitePlan& plan : earlier.sitePlans) {
        SitePlan& copy = next.sitePlans.append(SitePlan{});
        copy.name = plan.name;
        copy.fileId = plan.fileId;
        for (const SitePin& pin : plan.pins) {
            const QString structureId = newStructureIds.value(pin.structureId);
            // A pin whose structure is not in the earlier job's areas has no new id and is dropped
            // rather than left pointing into the earlier job.
            if (structureId.isEmpty()) continue;
            SitePin& moved = copy.pins.append(pin);
            moved.structureId = structureId;
        }
    }
    return next;
}

StartedVisit startNextVisit(AppState& state, const Project& earlier) {
    // The job is held on the heap through a shared unique_ptr, so the last step can move that same
    // object into the state while the returned reference keeps pointing at it.
    auto owned =
        std::make_shared<std::unique_ptr<Project>>(std::make_unique<Project>(nextVisitOf(earlier)));
    Project& project = **owned;
    // Each plan gets a copy of its picture, written before the job that shows it, so that
    // deleting either job leaves the other's picture alone.
    std::vector<std::function<QFuture<void>()>> steps;
    Store& store = state.store();
    for (SitePlan& plan : project.sitePlans) {
        if (plan.fileId.isEmpty()) continue;
        // The plan takes a fresh file id, and the step keeps the old one to read the picture from.
        const QString from = std::exchange(plan.fileId, newId());
        steps.push_back([&state, &store, from, to = plan.fileId] {
            return store.readPhoto(from)
                .then(&state,
                      [&store, to](const std::optional<QByteArray>& bytes) {
                          // A picture missing already stays missing in the new job.
                          return bytes ? store.writePhoto(to, *bytes) : readyFuture();
                      })
                .unwrap();
        });
    }
    // Queued last, so inSequence adds the job only after every picture copy has finished.
    steps.push_back([&state, owned] { return state.addProject(std::move(*owned)); });
    QFuture<void> saved = inSequence(&state, std::move(steps));
    return {project, std::move(saved)};
}

const Project* earlierVisitOf(const AppState& state, const Project& project) {
    if (project.previousProjectId.isEmpty()) return nullptr;
    return state.projectById(project.previousProjectId);
}

}  // namespace kestrova
