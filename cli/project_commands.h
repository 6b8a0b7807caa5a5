/*
 * Declares the list, example and delete commands, each run with a Context.
 */
#pragma once

#include "cli/cli_context.h"

namespace kestrova::cli {

int listProjects(Context& context, const QStringList& args);
int addExample(Context& context, const QStringList& args);
int deleteProject(Context& context, const QStringList& args);

}  // namespace kestrova::cli
