/*
 * Commands to list the projects, add the example job and delete a project. Listing opens the
 * folder read-only, while adding and deleting take the write lock through open(true).
 */
#include "cli/project_commands.h"

#include "demo/demo.h"
#include "models/futures.h"

namespace kestrova::cli {

int listProjects(Context& context, const QStringList&) {
    AppState& state = context.open(false);
    for (const Project& p : state.projects()) {
        const QString title = p.titleOrUntitled();
        context.out << p.id << '\t' << title << '\t' << p.updatedAt.toIsoString() << '\n';
    }
    return 0;
}

int addExample(Context& context, const QStringList&) {
    AppState& state = context.open(true);
    auto project = std::make_unique<Project>(exampleProject());
    // The id is read before the project is moved into the state.
    const QString id = project->id;
    await(state.addProject(std::move(project)));
    context.out << id << '\n';
    return 0;
}

int deleteProject(Context& context, const QStringList& args) {
    AppState& state = context.open(true);
    await(state.deleteProject(context.project(args[0])));
    return 0;
}

}  // namespace kestrova::cli
