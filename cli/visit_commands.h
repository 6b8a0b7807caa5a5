/*
 * Declares the next-visit and changes commands.
 */
#pragma once

#include "cli/cli_context.h"

namespace kestrova::cli {

int addNextVisit(Context& context, const QStringList& args);
int printChanges(Context& context, const QStringList& args);

}  // namespace kestrova::cli
