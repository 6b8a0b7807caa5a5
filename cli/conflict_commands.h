/*
 * Declares the commands that list conflict copies and merge one back.
 */
#pragma once

#include "cli/cli_context.h"

namespace kestrova::cli {

int listConflicts(Context& context, const QStringList& args);
int mergeConflict(Context& context, const QStringList& args);

}  // namespace kestrova::cli
