/*
 * Writes a project's PDF report to a file, in A4 unless an optional --format names another page
 * format.
 */
#include "cli/report_commands.h"

#include <QSaveFile>

#include "app_state/app_state.h"
#include "report_pdf/report_pdf.h"

namespace kestrova::cli {

int writeReport(Context& context, const QStringList& args) {
    PageFormat format = PageFormat::a4;
    // Beyond two arguments, only the exact form ID FILE --format NAME is accepted, and it is
    // checked before the folder is opened; a third argument alone is a usage error.
    if (args.size() > 2) {
        if (args.size() != 4 || args[2] != "--format")
            throw UsageError("report takes ID FILE.pdf and optionally --format A4|A3");
        const auto named = pageFormatNamed(args[3]);
        if (!named) throw UsageError("unknown page format " + args[3].toStdString());
        format = *named;
    }
    AppState& state = context.open(false);
    const Project& project = context.project(args[0]);
    // QSaveFile writes aside and replaces the target only on commit, so a failed write leaves any
    // earlier file at that path as it was.
    QSaveFile file(args[1]);
    // Called only at the point of failure, so the message carries the file's error from that
    // moment.
    const auto cannotWrite = [&] {
        return CommandError("Could not write " + args[1].toStdString() + ": " +
                            file.errorString().toStdString());
    };
    if (!file.open(QIODevice::WriteOnly)) throw cannotWrite();
    writeReportPdf(JobSources::of(state, project), project, file, format);
    if (!file.commit()) throw cannotWrite();
    return 0;
}

}  // namespace kestrova::cli
