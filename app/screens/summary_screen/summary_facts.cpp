#include "screens/summary_screen/summary_facts.h"

#include <QStringList>

#include "calc/record_checks.h"
#include "calc/results.h"
#include "widgets/structure_label.h"

namespace kestrova {
namespace {

void addFlags(const AppState& state, const Area& area, const Structure& structure,
              std::vector<FlaggedItem>& flagged) {
    for (const TestRecord& record : structure.records) {
        const TestTemplate* tmpl = state.templateFor(record);
        if (!tmpl) continue;
        const std::vector<ResultLine> lines = resultsFor(*tmpl, record, structure.exposure);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const ResultLine& line = lines[i];
            if (line.level != LineLevel::flag) continue;
            QString subtitle = area.name + " · " + line.label + ": " + line.value;
            if (!line.note.isEmpty()) subtitle += " (" + line.note + ")";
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
        const int at = index++;
        const PlanStatus status = structure.statusOf(entry.templateId);
        if (status == PlanStatus::done) continue;
        const TestTemplate* tmpl = templates.value(entry.templateId);
        QStringList parts{area.name, PlanStatusLabel::label(status)};
        if (!entry.reason.isEmpty()) parts.append(entry.reason);
        open.push_back({structure.id + "/" + QString::number(at), int(status),
                        structureLabel(structure) + " · " + (tmpl ? tmpl->name : entry.templateId),
                        parts.join(QStringLiteral(" · ")), structure.id});
    }
}

}  // namespace

SummaryFacts summaryFacts(const AppState& state, const Project& project) {
    SummaryFacts facts;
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
    return facts;
}

}  // namespace kestrova
