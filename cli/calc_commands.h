/*
 * Declares the results command, run with a Context like every other command.
 */
#pragma once

#include "cli/cli_context.h"

namespace kestrova::cli {

int printResults(Context& context, const QStringList& args);

}  // namespace kestrova::cli
