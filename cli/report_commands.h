#pragma once

#include "cli/cli_context.h"

namespace kestrova::cli {

// report ID FILE.pdf [--format A4|A3]
int writeReport(Context& context, const QStringList& args);

}  // namespace kestrova::cli
