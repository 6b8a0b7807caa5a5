#pragma once

#include <QByteArray>
#include <QFuture>

#include "export/job_sources.h"
#include "models/project.h"
#include "report_pdf/report_pdf.h"

namespace kestrova {

// Builds the report of `snapshot` (a copy of the project, taken by the caller) on the one
// thread that builds reports, so that the window stays free while a big job's report is
// made. Builds run one after another, in the order asked. The progress callback and the
// stop token work as buildReportPdf says. The state the sources were taken from must outlive
// the build: a caller that goes away first stops it and waits for its future.
QFuture<QByteArray> buildReportInBackground(JobSources sources, Project snapshot,
                                            PageFormat format = PageFormat::a4,
                                            ReportOptions options = {});

}  // namespace kestrova
