#pragma once

#include <QByteArray>
#include <vector>

#include "export/job_sources.h"
#include "export/photo_paths.h"
#include "export/plan_paths.h"
#include "models/datetime.h"
#include "models/project.h"

namespace kestrova {

// The value of "format" by which an import knows an export of this program.
inline constexpr char kExportFormat[] = "kestrova-export";

// Every template version the project uses, each once, in the order first met: per structure,
// the template of each record, then the latest template of each plan entry.
std::vector<const TestTemplate*> templatesForExport(const JobSources& sources,
                                                    const Project& project);

// The "project.json" of an export: format, format version, export time, the project, its
// templates and the photo paths, then the pictures of its site plans by plan id ("planFiles")
// when it has any; indented by two spaces, UTF-8.
QByteArray envelopeText(const Project& project, const std::vector<const TestTemplate*>& templates,
                        const PhotoPaths& photos, const DateTime& exportedAt,
                        const std::vector<PlanPath>& plans = {});

}  // namespace kestrova
