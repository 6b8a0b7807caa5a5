/*
 * Turns projects into the cards of the projects page. Each card has a title, an approval flag, an
 * info line, the earlier visit the job follows, and the plan counts of its structures.
 * projectCards first links each job to its predecessor within the same list, then builds the cards
 * in list order.
 */
#include "screens/home/project_cards.h"

#include <QDate>
#include <QHash>
#include <QLocale>

#include "calc/plan_counts.h"
#include "calc/visit_changes.h"
#include "widgets/display_texts.h"
#include "widgets/plan_bar.h"

namespace kestrova {

QString shortDate(const DateTime& time) {
    // A UTC time is turned into local time first, so the date shown is the day on the local
    // calendar.
    const DateTime local = time.isUtc() ? time.toLocal() : time;
    const QDate date(local.year(), local.month(), local.day());
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, "MMM d, yyyy");
}

ProjectCard projectCard(const Project& project, const Project* earlier) {
    ProjectCard card;
    card.key = project.id;
    card.title = project.titleOrUntitled();
    card.approved = project.status == ProjectStatus::approved;

    const std::vector<Structure*> structures = project.structures();
    QStringList parts;
    if (!project.client.isEmpty()) parts.append(project.client);
    // The words stay plural: one area reads "1 areas".
    parts.append(QString::number(project.areas.size()) + " areas, " +
                 QString::number(structures.size()) + " structures");
    parts.append("updated " + shortDate(project.updatedAt));
    // The client (left out when empty), then "2 areas, 5 structures", then "updated Jan 5, 2025",
    // joined by middle dots.
    card.info = parts.join(QStringLiteral(" · "));
    card.follows = followsText(project, earlier);
    card.counts = PlanCountsValue(countsFor(structures));
    return card;
}

std::vector<ProjectCard> projectCards(const OwnedList<Project>& projects) {
    std::vector<ProjectCard> cards;
    cards.reserve(projects.size());
    // The first pass records, with null, only the ids that some project names as its predecessor.
    // The second pass fills in the ones present in the list. value() then gives null for an empty,
    // missing or unfilled id, so such a job gets no earlier project.
    QHash<QString, const Project*> byId;
    for (const Project& project : projects)
        if (!project.previousProjectId.isEmpty()) byId.insert(project.previousProjectId, nullptr);
    // The second pass is skipped when no project follows another.
    if (!byId.isEmpty())
        for (const Project& project : projects)
            if (byId.contains(project.id)) byId[project.id] = &project;
    for (const Project& project : projects)
        cards.push_back(projectCard(project, byId.value(project.previousProjectId)));
    return cards;
}

}  // namespace kestrova
