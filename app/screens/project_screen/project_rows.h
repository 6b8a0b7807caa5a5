#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "models/project.h"
#include "widgets/plan_bar.h"

namespace kestrova {

class AppState;

// One row of the project screen's list, under the job details: the areas and structures, the
// site plans, the test plan, the progress with its open tests, and the finish. `kind` says
// which:
//   "areasHead"      the section's header; button: "Area" when editable
//   "noAreas"        the hint of a job without areas, with "Add area" when editable
//   "areaHead"       an area's name, menu and plan bar (hasPlan)
//   "structure"      a structure's ring, title and subtitle; its flag tag is asked for by the
//                    row on screen (structureFlagText), since counting reads every answer
//   "addStructures"  the area's "Add structures" button
//   "sitePlansHead"  the site plans' header; button: "Add site plan" when editable
//   "sitePlan"       one site plan: its name and how many of the job's structures are on it
//   "plan"           the test plan section, with its chips
//   "progressHead"   the progress section's header and plan bar
//   "openTest"       one planned test still to do, with its status
//   "finish"         the finish section
// Sections whose body is a list are drawn a row at a time: `cardTop` and `cardBottom` say where
// the section's card begins and ends, `areaTop` and `areaBottom` the same for an area's box.
struct ProjectRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString targetId MEMBER targetId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString buttonText MEMBER buttonText)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(kestrova::PlanCountsValue counts MEMBER counts)
    Q_PROPERTY(bool hasPlan MEMBER hasPlan)
    Q_PROPERTY(bool editable MEMBER editable)
    Q_PROPERTY(QStringList chips MEMBER chips)
    Q_PROPERTY(bool cardTop MEMBER cardTop)
    Q_PROPERTY(bool cardBottom MEMBER cardBottom)
    Q_PROPERTY(bool areaTop MEMBER areaTop)
    Q_PROPERTY(bool areaBottom MEMBER areaBottom)

  public:
    QString key;
    QString kind;
    // The area, structure or site plan the row acts on.
    QString targetId;
    QString title;
    QString subtitle;
    QString buttonText;
    // The plan status of an open test (a PlanStatus value).
    int status = 0;
    PlanCountsValue counts;
    bool hasPlan = false;
    bool editable = true;
    QStringList chips;
    bool cardTop = false;
    bool cardBottom = false;
    bool areaTop = false;
    bool areaBottom = false;
    bool operator==(const ProjectRow&) const = default;
};

// "3 of 12 structures placed": the structures of the job with a pin drawn on the plan.
QString placedText(const Project& project, const SitePlan& plan);

// The rows of a project, worked out in one pass over its areas and structures.
std::vector<ProjectRow> projectRows(const Project& project, const AppState& state);

// A structure's line under its name: type, location and photo count, the empty ones left out.
QString structureSubtitle(const Structure& structure);
// "3 flags" for the structure's row (structureFlagCount, each record with the template it was
// made with); empty for none.
QString structureFlagText(const Structure& structure, const AppState& state);
// "3 tests still to do", or "Every planned test is resolved".
QString progressSubtitle(const PlanCounts& counts);

}  // namespace kestrova
