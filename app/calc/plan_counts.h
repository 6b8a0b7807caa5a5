#pragma once

#include <initializer_list>

#include "models/project.h"

namespace kestrova {

// How many planned tests are in each status.
struct PlanCounts {
    int done = 0;
    int leftWithReason = 0;
    int skipped = 0;
    int inProgress = 0;
    int notStarted = 0;

    void add(PlanStatus status);
    PlanCounts& operator+=(const PlanCounts& other);
    int total() const { return resolved() + remaining(); }
    // Done, left with a reason, or skipped.
    int resolved() const { return done + leftWithReason + skipped; }
    int remaining() const { return inProgress + notStarted; }
    // Resolved over total, 0 when nothing is planned.
    double fraction() const;

    bool operator==(const PlanCounts&) const = default;
};

// Adds the status of every plan entry of the structure, once per entry; records of tests
// that are not planned do not count.
void addPlanOf(const Structure& structure, PlanCounts& counts);

namespace detail {
inline const Structure* structurePointer(const Structure* s) {
    return s;
}
inline const Structure* structurePointer(const Structure& s) {
    return &s;
}
}  // namespace detail

// The counts over a sequence of structures: pointers (Project::structures()), an area's own
// list, or a braced list such as {&structure}.
template <typename Structures>
PlanCounts countsFor(const Structures& structures) {
    PlanCounts counts;
    for (const auto& s : structures)
        if (const Structure* structure = detail::structurePointer(s)) addPlanOf(*structure, counts);
    return counts;
}
inline PlanCounts countsFor(std::initializer_list<const Structure*> structures) {
    return countsFor<std::initializer_list<const Structure*>>(structures);
}

}  // namespace kestrova
