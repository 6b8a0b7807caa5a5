#pragma once

#include <QString>
#include <vector>

#include "calc/last_visit.h"
#include "models/datetime.h"
#include "models/project.h"

namespace kestrova {

enum class ChangeKind { newFlag, cleared, changed };

// "new flag", "cleared" or "changed".
QString changeKindText(ChangeKind kind);

// One item of a test that reads differently from the visit before.
struct VisitChange {
    // Where it is in this visit's job.
    const Area* area = nullptr;
    const Structure* structure = nullptr;
    // The test's title with its entry's label ("Check for cracking · Crack 1").
    QString test;
    // The result line's label; the lines a reading series adds below its own are named after
    // it ("Rebound: Average value").
    QString item;
    // The values as the result lines show them, numbers with their units; empty when the item
    // had no line on that visit.
    QString before;
    QString after;
    ChangeKind kind = ChangeKind::changed;

    bool operator==(const VisitChange&) const = default;
};

struct VisitChanges {
    // How the job stands to the visit before; nothing is listed unless it is here.
    EarlierVisit earlier = EarlierVisit::none;
    // The earlier job when here.
    const Project* earlierProject = nullptr;
    // In area, structure, record and line order.
    std::vector<VisitChange> changes;
};

// What differs from the visit before, test entry by test entry: each record of a structure
// that follows one is compared with its match there (lastVisitFor's rule), item by item over
// their result lines. A flag that is new, a flag that cleared and a value that changed are
// listed; an unchanged item is not. An item counts once its item of the form is answered on
// this visit: a form item not filled in yet lists nothing, while in one that is, a line gone
// since (a table row now empty) is listed with no value after. Records whose template, on
// either visit, is not held are left out.
VisitChanges changesSinceLastVisit(const Project& project, const Project* earlier,
                                   const TemplateLookup& templateFor);

// An inspection date as the screens put it in a sentence, "Mar 14, 2026", on the local calendar.
QString inspectionDateText(const DateTime& date);

// Which inspection a job follows, as its screens say it, given the job found under its
// previousProjectId (null when none): "Follows the inspection of Mar 14, 2026", "Follows the
// earlier inspection" when that job has no date, or "Follows an earlier inspection that is not
// here"; empty for a first visit.
QString followsText(const Project& project, const Project* earlier);

}  // namespace kestrova
