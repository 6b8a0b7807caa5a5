#pragma once

#include <QString>

#include "export/job_sources.h"
#include "export/photo_paths.h"
#include "export/plan_paths.h"
#include "models/project.h"

namespace kestrova {

// The job as Markdown in reading order: details, flagged items, then area by area and
// structure by structure the plan, every filled-in test with its result lines, and the
// photos. With `photos` (the paths of an export) each photo with a path is named by it;
// without, photos read "photo" or "example photo (no file)". Line feeds only; the same
// inputs always give the same text. A job with site plans ends with them: each plan's pins in
// their numbers' order, and with `plans` the path of its picture.
QString buildSummary(const JobSources& sources, const Project& project,
                     const PhotoPaths* photos = nullptr,
                     const std::vector<PlanPath>* plans = nullptr);

}  // namespace kestrova
