#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "calc/results.h"
#include "models/project.h"
#include "models/test_template.h"

namespace kestrova {

// A pin as plans, reports and screen readers show it.
struct PlacedPin {
    int number;
    const Area* area;
    const Structure* structure;
    PlanStatus status;
    int flags;
    double x, y;
};

// The plan's drawable pins of structures the job still has, numbered from 1 in the job's area
// and structure order (not the order the pins were placed in).
std::vector<PlacedPin> placedPins(const Project& project, const SitePlan& plan,
                                  const TemplateOf& templateFor);

// A structure's status over all its planned tests: done when every one is resolved, not
// started when none is planned or none has begun, in progress otherwise.
PlanStatus structureOverallStatus(const Structure& structure);

// "done", "in progress" or "not started".
QString pinStatusText(PlanStatus status);
// The structure's name, its status and its flags, as a screen reader says the pin:
// "P1, done, 6 flags"; no flag part when there is none.
QString pinSpokenName(const PlacedPin& pin);

}  // namespace kestrova
