#pragma once

#include <vector>

#include "export/job_sources.h"
#include "models/project.h"
#include "report_pdf/report_builders.h"

namespace kestrova::report {

// Each of the job's site plans in turn: its name as a heading, its picture fitted to the
// frame's width and height with the pins drawn and numbered, a key to the marker colours,
// and a legend of the pins (number, area and structure, status, flags). A plan whose picture
// is missing or does not decode gets a line saying so in the place of the picture. Each
// picture is read from the data folder while the flow is laid out and decoded again, at the
// size it is drawn, when its page is painted. Nothing for a job without plans.
void sitePlans(std::vector<FlowItem>& flow, const JobSources& sources, const Project& project,
               const Frame& frame);

}  // namespace kestrova::report
