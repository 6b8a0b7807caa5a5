/*
 * Tallies the plan statuses of structures. add raises one counter per status and += merges two
 * tallies. fraction gives resolved over total, and addPlanOf adds one status for each plan entry
 * of a structure.
 */
#include "calc/plan_counts.h"

namespace kestrova {

void PlanCounts::add(PlanStatus status) {
    switch (status) {
        case PlanStatus::done:
            ++done;
            break;
        case PlanStatus::leftWithReason:
            ++leftWithReason;
            break;
        case PlanStatus::skipped:
            ++skipped;
            break;
        case PlanStatus::inProgress:
            ++inProgress;
            break;
        case PlanStatus::notStarted:
            ++notStarted;
            break;
    }
}

PlanCounts& PlanCounts::operator+=(const PlanCounts& other) {
    done += other.done;
    leftWithReason += other.leftWithReason;
    skipped += other.skipped;
    inProgress += other.inProgress;
    notStarted += other.notStarted;
    return *this;
}

double PlanCounts::fraction() const {
    const int all = total();
    // An empty tally gives 0 instead of dividing by zero; with resolved() at 3 and total() at 4
    // the result is 0.75.
    return all == 0 ? 0.0 : static_cast<double>(resolved()) / all;
}

void addPlanOf(const Structure& structure, PlanCounts& counts) {
    // Each plan entry adds one count, with its status looked up by template id, so two entries of
    // one template count twice.
    for (const PlanEntry& entry : structure.plan) counts.add(structure.statusOf(entry.templateId));
}

}  // namespace kestrova
