/*
 * Works out the report screen's facts from one project in a single pass over its areas and
 * structures. It makes one review row per structure, sums the plan counts of all structures, and
 * builds the texts for the version, the approval and the open tests.
 */
#include "screens/report_screen/report_facts.h"

#include <QDate>
#include <QLocale>

#include "report_pdf/approval.h"
#include "widgets/display_texts.h"
#include "widgets/structure_label.h"

namespace kestrova {

ReportFacts reportFacts(const Project& project) {
    ReportFacts facts;
    const QString version = QString::number(project.reportVersion);
    facts.title = "Report · version " + version;
    facts.approved = project.status == ProjectStatus::approved;
    for (const Area& area : project.areas) {
        for (const Structure& structure : area.structures) {
            // This structure's own counts give its row, and addPlanOf then adds the same structure
            // into the job-wide counts.
            const PlanCounts counts = countsFor({&structure});
            facts.rows.push_back(
                {structure.id,
                 int(counts.remaining() == 0 ? PlanStatus::done : PlanStatus::inProgress),
                 area.name + " / " + structureLabel(structure),
                 QString::number(counts.resolved()) + " of " + QString::number(counts.total()) +
                     " tests resolved"});
            addPlanOf(structure, facts.counts);
        }
    }
    facts.hasStructures = !facts.rows.empty();
    // With 3 tests still open the text begins "3 planned tests are still open."; with none, it
    // stays empty.
    if (const int open = facts.counts.remaining(); open > 0)
        facts.openTests = QString::number(open) +
                          " planned tests are still open. They show as not done in the report.";
    if (facts.approved) {
        facts.approveSubtitle =
            project.approval
                ? "Approved " + mediumDate(project.approval->date) + " by " + project.approval->name
                : QStringLiteral("Approved");
    } else {
        facts.approveSubtitle = "Your name, qualification and signature lock this version";
    }
    facts.nextVersion = "Start version " + QString::number(project.reportVersion + 1);
    facts.fileName = reportFileName(project);
    facts.lockedFileId = lockedFileId(project);
    return facts;
}

}  // namespace kestrova
