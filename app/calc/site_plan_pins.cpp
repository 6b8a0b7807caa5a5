/*
 * Builds the numbered pins a site plan shows, each with its structure's overall status and flag
 * count, and the text a screen reader speaks for a pin.
 */
#include "calc/site_plan_pins.h"

#include "calc/plan_counts.h"
#include "calc/results.h"

namespace kestrova {

std::vector<PlacedPin> placedPins(const Project& project, const SitePlan& plan,
                                  const TemplateOf& templateFor) {
    std::vector<PlacedPin> pins;
    for (const Area& area : project.areas) {
        for (const Structure& structure : area.structures) {
            const SitePin* pin = plan.pinOf(structure.id);
            if (!pin || !pin->drawable()) continue;
            // Numbering uses the count of pins kept so far, so structures without a drawable pin
            // leave no gap. The pin holds pointers into project, which stay valid only while its
            // areas and structures stay in place.
            pins.push_back({static_cast<int>(pins.size()) + 1, &area, &structure,
                            structureOverallStatus(structure),
                            structureFlagCount(structure, templateFor), *pin->x, *pin->y});
        }
    }
    return pins;
}

PlanStatus structureOverallStatus(const Structure& structure) {
    const PlanCounts counts = countsFor({&structure});
    // Example: 2 done and 1 not started make a total of 3 with 2 resolved, so the status is in
    // progress. A structure whose tests are all skipped counts as done.
    if (counts.total() == 0 || counts.notStarted == counts.total()) return PlanStatus::notStarted;
    if (counts.resolved() == counts.total()) return PlanStatus::done;
    return PlanStatus::inProgress;
}

QString pinStatusText(PlanStatus status) {
    switch (status) {
        case PlanStatus::done:
            return QStringLiteral("done");
        case PlanStatus::notStarted:
            return QStringLiteral("not started");
        default:
            return QStringLiteral("in progress");
    }
}

QString pinSpokenName(const PlacedPin& pin) {
    const Structure& structure = *pin.structure;
    QString text = structure.name.isEmpty() ? structure.type : structure.name;
    text += QStringLiteral(", ") + pinStatusText(pin.status);
    if (pin.flags == 1) text += QStringLiteral(", 1 flag");
    if (pin.flags > 1) text += QStringLiteral(", ") + QString::number(pin.flags) + " flags";
    return text;
}

}  // namespace kestrova
