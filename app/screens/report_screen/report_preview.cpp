/*
 * Gets the report PDF for the report screen, hands it to a PdfRenderer, and tracks loading,
 * failure and build progress. show calls start only for a new key made of version, status and
 * format. start resets everything, then builds the PDF, or for a locked project reads the stored
 * file and builds only if that file is missing or empty. Every step carries the generation it
 * began under and does nothing once generation_ has moved on. A later show, stop or format change
 * therefore quietly overtakes earlier work.
 */
#include "screens/report_screen/report_preview.h"

#include "report_pdf/approval.h"
#include "report_pdf/report_thread.h"

namespace kestrova {
namespace {

// Turns a caught exception into text, using what() for standard exceptions.
QString messageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace

ReportPreview::ReportPreview(AppState& state, QObject* parent) : QObject(parent), state_(state) {}

ReportPreview::~ReportPreview() {
    stopBuild();
    try {
        // waitForFinished rethrows the build's failure or cancellation, hence the catch-all.
        build_.waitForFinished();
    } catch (...) {
        // Stopped, or failed: either way it is over.
    }
}

QString ReportPreview::format() const {
    return format_ == PageFormat::a3 ? QStringLiteral("A3") : QStringLiteral("A4");
}

void ReportPreview::setFormat(const QString& format) {
    const std::optional<PageFormat> chosen = pageFormatNamed(format);
    // An unknown name, or the format already chosen, changes nothing and emits nothing.
    if (!chosen || *chosen == format_) return;
    format_ = *chosen;
    emit formatChanged();
    emit formatChosen();
}

void ReportPreview::show(const Project& project) {
    // An approved document is the stored one, whatever format is chosen.
    const Key key{project.reportVersion, project.status,
                  project.locked() ? PageFormat::a4 : format_};
    // Moving a draft from A4 to A3 gives a new key and a rebuild. A locked project always keys on
    // A4, so changing its format does nothing.
    if (key_ == key) return;
    key_ = key;
    start(project);
}

void ReportPreview::stop() {
    key_.reset();
    // Raising the generation makes every reply still on its way be ignored.
    ++generation_;
    stopBuild();
}

void ReportPreview::stopBuild() {
    if (job_) job_->stop();
    job_.reset();
}

void ReportPreview::start(const Project& project) {
    // Raised before the old build is stopped, so that build's continuation sees a stale generation
    // if it still runs.
    const int generation = ++generation_;
    stopBuild();
    bytes_.clear();
    renderer_.clear();
    error_.clear();
    loading_ = true;
    building_ = false;
    emit stateChanged();
    emit progressChanged();
    if (!project.locked()) {
        build(project, generation);
        return;
    }
    state_.store()
        .readPhoto(lockedFileId(project))
        .then(this, [this, generation,
                     snapshot = project](QFuture<std::optional<QByteArray>> read) mutable {
            if (generation != generation_) return;
            std::optional<QByteArray> stored;
            try {
                stored = read.result();
            } catch (...) {
                return fail(
                    "The approved report could not be read: " + messageOf(std::current_exception()),
                    generation);
            }
            // A missing or empty stored file falls back to building the report from the snapshot.
            if (stored && !stored->isEmpty()) return display(*stored, generation);
            build(std::move(snapshot), generation);
        });
}

void ReportPreview::build(Project snapshot, int generation) {
    building_ = true;
    // The new job replaces the last one, and its progressed signal drives progressChanged.
    job_ = std::make_unique<ProgressJob<BuildProgress>>();
    connect(job_.get(), &ProgressFeed::progressed, this, &ReportPreview::progressChanged);
    emit progressChanged();
    ReportOptions options;
    options.stop = job_->stopToken();
    options.progress = [report = job_->reporter()](int done, int total) { report({done, total}); };
    JobSources sources = JobSources::of(state_, snapshot);
    build_ = buildReportInBackground(std::move(sources), std::move(snapshot), format_,
                                     std::move(options));
    job_->follow(build_);
    build_.then(this, [this, generation](QFuture<QByteArray> built) {
        if (generation != generation_) return;
        if (job_) job_->settle();
        QByteArray bytes;
        try {
            bytes = built.result();
        } catch (...) {
            return fail("The report could not be built: " + messageOf(std::current_exception()),
                        generation);
        }
        display(bytes, generation);
    });
}

void ReportPreview::display(const QByteArray& bytes, int generation) {
    bytes_ = bytes;
    // If the renderer cannot read the bytes, they are cleared so that bytes() stays empty, and the
    // read error becomes the message shown.
    renderer_.setDocument(bytes).then(this, [this, generation](QFuture<void> read) {
        if (generation != generation_) return;
        try {
            read.waitForFinished();
        } catch (...) {
            bytes_.clear();
            return fail(messageOf(std::current_exception()), generation);
        }
        loading_ = false;
        emit stateChanged();
        emit progressChanged();
    });
}

void ReportPreview::fail(const QString& message, int generation) {
    // A failure from an older generation would overwrite the current state, so it is dropped here
    // too.
    if (generation != generation_) return;
    error_ = message;
    loading_ = false;
    emit stateChanged();
    emit progressChanged();
}

ReportPreview::BuildProgress ReportPreview::shownProgress() const {
    return job_ ? job_->shown().value_or(BuildProgress{0, 0}) : BuildProgress{0, 0};
}

QString ReportPreview::progressText() const {
    const auto [done, total] = shownProgress();
    if (!loading_) return {};
    if (!building_) return QStringLiteral("Opening the approved report…");
    // With 3 of 14 photos done this reads "Building the report: 3 of 14 photos"; at 14 of 14 it
    // reads "Finishing the report…".
    if (total <= 0 || done <= 0) return QStringLiteral("Building the report…");
    if (done >= total) return QStringLiteral("Finishing the report…");
    return "Building the report: " + QString::number(done) + " of " + QString::number(total) +
           " photos";
}

double ReportPreview::progress() const {
    const auto [done, total] = shownProgress();
    // A total of 0 gives 0 rather than dividing by zero; 3 of 12 gives 0.25.
    return total > 0 ? static_cast<double>(done) / total : 0.0;
}

}  // namespace kestrova
