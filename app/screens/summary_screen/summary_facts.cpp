/*
 * Works out what the summary screen lists for a job in one walk over its areas and structures: the
 * counts, each result line at flag level, each planned test not done, and the changes since the
 * earlier visit. Each row carries a key built from the structure id and positions, which the
 * screen uses to find the row again, and the id of the structure to open.
 */
#include "screens/summary_screen/summary_facts.h"

#include <QStringList>

#include "app_state/next_visit.h"
#include "calc/record_checks.h"
#include "calc/results.h"
#include "calc/visit_changes.h"
#include "widgets/structure_label.h"

namespace kestrova {
namespace {

void addFlags(const AppState& state, const Area& area, const Structure& structure,
              std::vector<FlaggedItem>& flagged) {
    for (const TestRecord& record : structure.records) {
        const TestTemplate* tmpl = state.templateFor(record);
        // A record whose template is not held yields no lines, so it is never flagged.
        if (!tmpl) continue;
        const std::vector<ResultLine> lines = resultsFor(*tmpl, record, structure.exposure);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const ResultLine& line = lines[i];
            if (line.level != LineLevel::flag) continue;
            QString subtitle = area.name + " · " + line.label + ": " + line.value;
            if (!line.note.isEmpty()) subtitle += " (" + line.note + ")";
            // The key is structure/record/line index, e.g. "S1/R3/2" for the third line of record
            // R3.
            flagged.push_back({structure.id + "/" + record.id + "/" + QString::number(i),
                               structureLabel(structure) + " · " + recordTitle(tmpl, record),
                               subtitle, structure.id});
        }
    }
}

void addOpenTests(const QHash<QString, const TestTemplate*>& templates, const Area& area,
                  const Structure& structure, std::vector<OpenTest>& open) {
    int index = 0;
    for (const PlanEntry& entry : structure.plan) {
        // The position counts every plan entry, done ones included, so an open test keeps its key
        // when an earlier one gets done: plan [done, open] gives "S1/1".
        const int at = index++;
        const PlanStatus status = structure.statusOf(entry.templateId);
        if (status == PlanStatus::done) continue;
        // A template that is not held falls back to its id as the test's name.
        const TestTemplate* tmpl = templates.value(entry.templateId);
        QStringList parts{area.name, PlanStatusLabel::label(status)};
        if (!entry.reason.isEmpty()) parts.append(entry.reason);
        open.push_back({structure.id + "/" + QString::number(at), int(status),
                        structureLabel(structure) + " · " + (tmpl ? tmpl->name : entry.templateId),
                        parts.join(QStringLiteral(" · ")), structure.id});
    }
}

QString changeName(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::newFlag:
            return QStringLiteral("newFlag");
        case ChangeKind::cleared:
            return QStringLiteral("cleared");
        case ChangeKind::changed:
            break;
    }
    // changed, and any value the switch does not list, end here.
    return QStringLiteral("changed");
}

QString orDash(const QString& value) {
    return value.isEmpty() ? QStringLiteral("-") : value;
}

}  // namespace

ChangesSection changesSection(const AppState& state, const Project& project) {
    ChangesSection section;
    const VisitChanges changes = changesSinceLastVisit(
        project, earlierVisitOf(state, project),
        [&state](const TestRecord& record) { return state.templateFor(record); });
    section.earlier = changes.earlier;
    // A first visit gets an empty section: no title, note or rows.
    if (changes.earlier == EarlierVisit::none) return section;
    if (changes.earlier == EarlierVisit::notHere || !changes.earlierProject->visitDate) {
        section.title = QStringLiteral("Changes since the earlier inspection");
    } else {
        section.title = "Changes since the inspection of " +
                        inspectionDateText(*changes.earlierProject->visitDate);
    }
    if (changes.earlier == EarlierVisit::notHere) {
        section.note =
            QStringLiteral("The earlier visit is not here: its job is not in this data folder.");
        return section;
    }
    if (changes.changes.empty()) section.note = QStringLiteral("No changes.");
    QString group;
    for (const VisitChange& c : changes.changes) {
        const QString groupKey = c.structure->id + "/" + c.test;
        // Only the first row of each structure/test run gets the heading, which relies on the
        // changes arriving grouped: two changes for S1/Cover give a heading on the first row and
        // an empty one on the second.
        const bool first = groupKey != group;
        group = groupKey;
        section.rows.push_back(
            {groupKey + "/" + c.item,
             first ? c.area->name + " / " + structureLabel(*c.structure) + " · " + c.test
                   : QString(),
             c.item,
             orDash(c.before) + " \u2192 " + orDash(c.after) + " · " + changeKindText(c.kind),
             changeName(c.kind), c.structure->id});
    }
    return section;
}

SummaryFacts summaryFacts(const AppState& state, const Project& project) {
    SummaryFacts facts;
    // Templates are fetched once for the whole job and shared by every structure's open tests.
    const QHash<QString, const TestTemplate*> templates = state.templates();
    facts.areas = static_cast<int>(project.areas.size());
    for (const Area& area : project.areas) {
        for (const Structure& structure : area.structures) {
            ++facts.structures;
            facts.photos += static_cast<int>(structure.photos.size());
            addPlanOf(structure, facts.counts);
            addFlags(state, area, structure, facts.flagged);
            addOpenTests(templates, area, structure, facts.open);
        }
    }
    // The changes are worked out once after the walk, not per structure.
    facts.changes = changesSection(state, project);
    return facts;
}

}  // namespace kestrova
