#include "report_pdf/report_thread.h"

#include <QPromise>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <memory>

namespace kestrova {
namespace {

// One thread: the fonts are registered on first use without a lock, and two big builds at
// once would only share the same cores.
QThreadPool& reportThread() {
    static QThreadPool pool;
    static const bool oneThread = [] {
        pool.setMaxThreadCount(1);
        return true;
    }();
    (void)oneThread;
    return pool;
}

}  // namespace

QFuture<QByteArray> buildReportInBackground(JobSources sources, Project snapshot, PageFormat format,
                                            ReportOptions options) {
    auto project = std::make_shared<const Project>(std::move(snapshot));
    return QtConcurrent::run(
        &reportThread(), [sources = std::move(sources), project, format,
                          options = std::move(options)](QPromise<QByteArray>& promise) {
            try {
                promise.addResult(buildReportPdf(sources, *project, format, options));
            } catch (...) {
                promise.setException(std::current_exception());
            }
        });
}

}  // namespace kestrova
