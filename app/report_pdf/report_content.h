#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "export/job_sources.h"
#include "models/project.h"
#include "report_pdf/report_builders.h"

// What the report says, laid out: the cover and the body's flow.
namespace kestrova::report {

// True exactly when the project is approved and holds its approval.
bool isApproved(const Project& project);

// The cover: what stands from the top of the page, and what stands at its foot.
struct Cover {
    std::vector<FlowItem> top;
    std::vector<FlowItem> foot;
};
Cover cover(const Project& project, const Frame& frame);

// What a photo's file showed when it was read for the report, beside the fingerprint the
// photo holds.
enum class FileCheck { same, changed, missing };
// By photo id; a photo not in it counts as the same.
using PhotoChecks = QHash<QString, FileCheck>;

// Scope and method with the site plans, equipment, summary, findings, tests not done and the
// closing note; then, when any photo has a file, the photo fingerprints.
std::vector<FlowItem> body(const JobSources& sources, const Project& project, const Frame& frame,
                           const PhotoImages& images, const PhotoChecks& checks = {});

// The left text of the body pages' footer.
QString footerText(const Project& project);

// What a structure's flag lines come to in the summary: the labels without their prefix up
// to the first ": ", each once, the first four, joined by ", ".
QString keyFlaggedItems(const QStringList& flagLabels);

// The templates of the project's records, each id once where first met, holding the template
// of the last record met with that id. Records whose template is not held are left out.
std::vector<const TestTemplate*> templatesUsed(const JobSources& sources, const Project& project);

}  // namespace kestrova::report
