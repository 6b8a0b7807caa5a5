#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>
#include <stop_token>

#include "export/job_sources.h"
#include "models/project.h"
#include "report_pdf/report_error.h"

namespace kestrova {

enum class PageFormat { a4, a3 };

// "A4" or "A3", in any case; none for anything else.
std::optional<PageFormat> pageFormatNamed(const QString& name);

struct ReportOptions {
    // Called on the building thread each time a photo's tile is drawn: the photos drawn so
    // far and the job's number of photos.
    std::function<void(int done, int total)> progress;
    // A stop requested from any thread ends the build at the next photo or page with
    // ReportStopped.
    std::stop_token stop;
};

// The build ended because it was asked to stop.
class ReportStopped : public ReportError {
  public:
    ReportStopped() : ReportError("The report was stopped") {}
};

// The job's condition report as PDF: the cover, then the body (scope and method, equipment,
// summary, findings with result tables and photographs, tests not done) with a footer on
// every page, and a "DRAFT" mark on every page until the job is approved; when any photo has
// a file, an appendix of photo fingerprints. Reads the project and its sources and changes
// nothing, with one exception: fingerprints read for photos that held none are handed back
// through the sources, for the job to keep them (see keepEvidence).
//
// Blocks until the document is made; needs a QGuiApplication (fonts). It first waits, running
// this thread's events, for the writes asked of the store before. Each photo file is then
// read once from the data folder (not through the photo cache, which it would fill) and
// decoded at the size of its tile on worker threads, a few photos ahead of the page being
// drawn; the tile is embedded as JPEG of quality 85. Throws ReportError when a font cannot be
// loaded or the PDF cannot be written; a failure to read a photo file, other than a missing
// one, is passed on.
QByteArray buildReportPdf(const JobSources& sources, const Project& project,
                          PageFormat format = PageFormat::a4, const ReportOptions& options = {});
// The same written to a device as it is made: the photos' JPEGs wait in a temporary file, not
// in memory, so that the memory it takes does not grow with the number of photos. Throws
// ReportError as well when the device cannot be written.
void writeReportPdf(const JobSources& sources, const Project& project, QIODevice& out,
                    PageFormat format = PageFormat::a4, const ReportOptions& options = {});

}  // namespace kestrova
