#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "app_state/app_state.h"
#include "calc/last_visit.h"
#include "calc/plan_counts.h"
#include "models/project.h"
#include "widgets/status_row.h"

namespace kestrova {

// One result line at flag level: which structure, which test, and the line.
struct FlaggedItem {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)

  public:
    QString key;
    // The structure's label · the test's title.
    QString title;
    // The area · the line's label: value (note).
    QString subtitle;
    QString structureId;
    bool operator==(const FlaggedItem&) const = default;
};

// One planned test that is not done (not started, in progress, left with a reason or skipped):
// its status; "structure label · test name"; the area, the status label and the reason when
// there is one, joined by " · ".
using OpenTest = StatusRow;

// One item of a test that reads differently from the visit before. The items come grouped by
// structure and test; the first item of a group carries the group's heading ("area /
// structure · test"), the others none.
struct ChangeRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString heading MEMBER heading)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString change MEMBER change)

  public:
    QString key;
    QString heading;
    // The item.
    QString title;
    // Before → after, each "-" when the item had no value, and the kind of change.
    QString subtitle;
    // "newFlag", "cleared" or "changed".
    QString change;
    QString structureId;
    bool operator==(const ChangeRow&) const = default;
};

// The changes since the visit before, for a job that follows one.
struct ChangesSection {
    EarlierVisit earlier = EarlierVisit::none;
    // "Changes since the inspection of Mar 14, 2026", or "Changes since the earlier
    // inspection" when that inspection is not here or has no date; empty for a first visit.
    QString title;
    // Why nothing is listed: the earlier visit is not here, or nothing changed.
    QString note;
    std::vector<ChangeRow> rows;
    bool operator==(const ChangesSection&) const = default;
};

ChangesSection changesSection(const AppState& state, const Project& project);

// What the summary shows of a job, worked out in one pass over it.
struct SummaryFacts {
    int areas = 0;
    int structures = 0;
    int photos = 0;
    PlanCounts counts;
    // Area by area, structure by structure, record by record; records whose template is not
    // held are left out.
    std::vector<FlaggedItem> flagged;
    // In area, structure and plan order.
    std::vector<OpenTest> open;
    ChangesSection changes;
    bool operator==(const SummaryFacts&) const = default;
};

SummaryFacts summaryFacts(const AppState& state, const Project& project);

}  // namespace kestrova
