#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "app_state/app_state.h"
#include "models/project.h"
#include "report_pdf/report_error.h"

namespace kestrova {

enum class PageFormat { a4, a3 };

// "A4" or "A3", in any case; none for anything else.
std::optional<PageFormat> pageFormatNamed(const QString& name);

// The job's condition report as PDF: the cover, then the body (scope and method, equipment,
// summary, findings with result tables and photographs, tests not done) with a footer on
// every page, and a "DRAFT" mark on every page until the job is approved. Reads the project
// and the state and changes nothing.
//
// Blocks until the document is made, running this thread's events while it waits for photo
// bytes: needs a QGuiApplication (fonts). Each photo is read through the state's cache and
// decoded once, when its page is drawn, at the size of its tile; one photo is held at a time.
// Throws ReportError when a font cannot be loaded or the PDF cannot be written; a failure to
// read a photo file, other than a missing one, is passed on.
QByteArray buildReportPdf(AppState& state, const Project& project,
                          PageFormat format = PageFormat::a4);

}  // namespace kestrova
