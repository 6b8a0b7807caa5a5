#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "calc/plan_counts.h"
#include "models/datetime.h"
#include "models/project.h"

namespace kestrova {

// One structure of the review list.
struct ReviewRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)

  public:
    // The structure's id.
    QString key;
    // Done when none of its tests is still open (not started or in progress), otherwise in
    // progress (a PlanStatus value).
    int status = 0;
    // The area · the structure's label.
    QString title;
    // "R of T tests resolved".
    QString subtitle;
    bool operator==(const ReviewRow&) const = default;
};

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
