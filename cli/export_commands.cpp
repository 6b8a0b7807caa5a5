/*
 * Commands that print a project's summary or report-drafting instructions, and that export or
 * import its zip. Only import opens the folder for writing and takes its lock.
 */
#include "cli/export_commands.h"

#include "export/export.h"
#include "models/futures.h"

namespace kestrova::cli {

int printSummary(Context& context, const QStringList& args) {
    AppState& state = context.open(false);
    const Project& project = context.project(args[0]);
    context.out << buildSummary(JobSources::of(state, project), project);
    return 0;
}

// open() must still run, because project() looks the id up in the state it loads.
int printInstructions(Context& context, const QStringList& args) {
    context.open(false);
    context.out << buildAiInstructions(context.project(args[0]));
    return 0;
}

int exportProject(Context& context, const QStringList& args) {
    AppState& state = context.open(false);
    await(exportZip(state, context.project(args[0]), args[1]));
    return 0;
}

int importProject(Context& context, const QStringList& args) {
    AppState& state = context.open(true);
    const Project* project = await(importZip(state, args[0]));
    context.out << project->id << '\n';
    return 0;
}

}  // namespace kestrova::cli
