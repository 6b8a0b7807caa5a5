#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "calc/plan_counts.h"
#include "models/datetime.h"
#include "models/project.h"
#include "widgets/status_row.h"

namespace kestrova {

// One structure of the review list: its id; done when none of its tests is still open (not
// started or in progress), otherwise in progress; "area · structure label"; "R of T tests
// resolved".
using ReviewRow = StatusRow;

// What the report screen shows of the job, worked out from it at once.
struct ReportFacts {
    QString title;
    bool approved = false;
    PlanCounts counts;
    std::vector<ReviewRow> rows;
    // "O planned tests are still open. …"; empty when none is open.
    QString openTests;
    bool hasStructures = false;
    QString approveSubtitle;
    // "Start version N + 1".
    QString nextVersion;
    QString fileName;
    QString lockedFileId;
    bool operator==(const ReportFacts&) const = default;
};

ReportFacts reportFacts(const Project& project);

}  // namespace kestrova
