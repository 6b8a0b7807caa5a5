#pragma once

#include <QFuture>

#include "app_state/app_state.h"
#include "models/project.h"

namespace kestrova {

// The next inspection of a job, not yet held by any state: the earlier job's name, job
// number, client, site and engineer, an inspection date of now, and its areas and structures
// (names, types, exposure, locations and notes) under new ids, each structure with the same
// plan, every decision back to to-do and no reason. Weather, equipment and notes start empty;
// it has no records, photos or approval and is a draft at report version 1. It is linked to
// the earlier job: previousProjectId on the job, previousStructureId on each structure. Its site
// plans are the earlier ones under new ids, showing the same picture files, with the pins
// moved to the new structures.
Project nextVisitOf(const Project& earlier);

// The next visit added to the state (at the front of the list) and its save under way. Its
// plans' pictures are copied to files of their own first; with plans, the job joins the state
// once they are written.
struct StartedVisit {
    Project& project;
    QFuture<void> saved;
};
StartedVisit startNextVisit(AppState& state, const Project& earlier);

// The job a follow-up job follows, when the state holds it; null for a first visit and for an
// earlier job that is not here (see earlierVisitState).
const Project* earlierVisitOf(const AppState& state, const Project& project);

}  // namespace kestrova
