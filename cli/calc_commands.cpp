/*
 * Prints a project's test results as tab-separated lines: one per result line of each record whose
 * template is found, then one "counts" line with the plan counts of all its structures. The state
 * is opened read-only, so no lock is taken.
 */
#include "cli/calc_commands.h"

#include "calc/calc.h"

namespace kestrova::cli {
namespace {

// Each level maps to its lowercase name; the empty string after the switch covers a value outside
// the three cases.
const char* levelName(LineLevel level) {
    switch (level) {
        case LineLevel::ok:
            return "ok";
        case LineLevel::flag:
            return "flag";
        case LineLevel::info:
            return "info";
    }
    return "";
}

}  // namespace

int printResults(Context& context, const QStringList& args) {
    AppState& state = context.open(false);
    const Project& project = context.project(args[0]);
    const auto structures = project.structures();
    for (const Structure* structure : structures) {
        // A structure without a name is shown by its type.
        const QString name = structure->name.isEmpty() ? structure->type : structure->name;
        for (const TestRecord& record : structure->records) {
            const TestTemplate* tmpl = state.templateFor(record);
            // A record whose template cannot be found prints no lines, but its structure still
            // counts in countsFor below.
            if (!tmpl) continue;
            const QString title = recordTitle(tmpl, record);
            for (const ResultLine& line : resultsFor(*tmpl, record, structure->exposure)) {
                context.out << name << '\t' << title << '\t' << levelName(line.level) << '\t'
                            << line.label << '\t' << line.value << '\t' << line.note << '\n';
            }
        }
    }
    const PlanCounts counts = countsFor(structures);
    context.out << "counts\t" << counts.done << '\t' << counts.leftWithReason << '\t'
                << counts.skipped << '\t' << counts.inProgress << '\t' << counts.notStarted << '\t'
                << counts.total() << '\n';
    return 0;
}

}  // namespace kestrova::cli
