#pragma once

#include <QString>

#include "models/project.h"

namespace kestrova {

// The note to an AI chat that travels in the export: what the folder holds and how to draft
// the condition report from it. Fixed text; only its last line names the job.
QString buildAiInstructions(const Project& project);

}  // namespace kestrova
