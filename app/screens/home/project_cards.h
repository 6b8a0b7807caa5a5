#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "calc/plan_counts.h"
#include "models/datetime.h"
#include "models/owned_list.h"
#include "models/project.h"
#include "widgets/plan_bar.h"

namespace kestrova {

// What one project card shows.
struct ProjectCard {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool approved MEMBER approved)
    Q_PROPERTY(QString info MEMBER info)
    Q_PROPERTY(QString follows MEMBER follows)
    Q_PROPERTY(kestrova::PlanCountsValue counts MEMBER counts)

  public:
    // The project's id.
    QString key;
    QString title;
    bool approved = false;
    QString info;
    // The inspection the job follows (followsText); empty for a first visit.
    QString follows;
    PlanCountsValue counts;
    bool operator==(const ProjectCard&) const = default;
};

// `earlier` is the job found under the project's previousProjectId, or null.
ProjectCard projectCard(const Project& project, const Project* earlier = nullptr);
// Each job's earlier visit is looked for among the others.
std::vector<ProjectCard> projectCards(const OwnedList<Project>& projects);

// The short English date of a time, as in "Jan 5, 2025", on the local calendar.
QString shortDate(const DateTime& time);

}  // namespace kestrova
