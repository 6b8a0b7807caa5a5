/*
 * Declares the summary, instructions, export and import commands; each takes the project id or zip
 * path as its first argument.
 */
#pragma once

#include "cli/cli_context.h"

namespace kestrova::cli {

int printSummary(Context& context, const QStringList& args);
int printInstructions(Context& context, const QStringList& args);
int exportProject(Context& context, const QStringList& args);
int importProject(Context& context, const QStringList& args);

}  // namespace kestrova::cli
