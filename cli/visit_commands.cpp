/*
 * Commands that start a project's next inspection and list what changed since the inspection it
 * follows. The first writes the new project and prints its id once it is saved. The second reads
 * the state, compares the project with the earlier visit and prints one tab-separated line per
 * change.
 */
#include "cli/visit_commands.h"

#include "app_state/next_visit.h"
#include "calc/visit_changes.h"
#include "models/futures.h"

namespace kestrova::cli {
namespace {

// An empty before or after value prints as "-", so a missing value is shown rather than an empty
// column.
QString orDash(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

}  // namespace

int addNextVisit(Context& context, const QStringList& args) {
    AppState& state = context.open(true);
    const StartedVisit next = startNextVisit(state, context.project(args[0]));
    // Waits until the new project is saved, so its id is printed only once it exists in the
    // folder.
    await(next.saved);
    context.out << next.project.id << '\n';
    return 0;
}

int printChanges(Context& context, const QStringList& args) {
    const AppState& state = context.open(false);
    const Project& project = context.project(args[0]);
    const VisitChanges changes = changesSinceLastVisit(
        project, earlierVisitOf(state, project),
        [&state](const TestRecord& record) { return state.templateFor(record); });
    // With no earlier visit, or with one whose project is not in this folder, the command fails
    // with status 1 instead of printing nothing.
    switch (changes.earlier) {
        case EarlierVisit::none:
            throw CommandError("The project " + args[0].toStdString() +
                               " does not follow an earlier visit");
        case EarlierVisit::notHere:
            throw CommandError("The earlier visit is not here: no project with the id " +
                               project.previousProjectId.toStdString());
        case EarlierVisit::here:
            break;
    }
    for (const VisitChange& change : changes.changes) {
        // An unnamed structure is shown by its type, as in the results command.
        const Structure& s = *change.structure;
        context.out << (s.name.isEmpty() ? s.type : s.name) << '\t' << change.test << '\t'
                    << change.item << '\t' << orDash(change.before) << '\t' << orDash(change.after)
                    << '\t' << changeKindText(change.kind) << '\n';
    }
    return 0;
}

}  // namespace kestrova::cli
