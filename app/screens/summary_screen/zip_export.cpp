#include "screens/summary_screen/zip_export.h"

#include <QFile>
#include <QLocale>
#include <QUuid>
#include <mutex>

#include "platform/on_pool.h"
#include "screens/summary_screen/file_move.h"

namespace kestrova {
namespace {

constexpr int kPollMs = 200;

void removeFile(const QString& path) {
    QFile::remove(path);
}

}  // namespace

// What the export's worker thread reports, read by the screen's thread.
struct ZipExport::Shared {
    std::mutex mutex;
    std::optional<ExportProgress> latest;
};

ZipExport::ZipExport(AppState& state, const Project& project, const QString& temporaryFolder,
                     QObject* parent)
    : QObject(parent),
      temporary_(temporaryFolder + "/kestrova-export-" +
                 QUuid::createUuid().toString(QUuid::WithoutBraces) + ".zip"),
      shared_(std::make_shared<Shared>()) {
    ExportOptions options;
    options.stop = stop_.get_token();
    options.progress = [shared = shared_](const ExportProgress& progress) {
        std::lock_guard lock(shared->mutex);
        shared->latest = progress;
    };
    made_ = exportZip(state, project, temporary_, std::move(options));
    connect(&poll_, &QTimer::timeout, this, &ZipExport::poll);
    poll_.start(kPollMs);
}

ZipExport::~ZipExport() {
    stop_.request_stop();
    if (moved_.isValid() && !moved_.isFinished()) return;  // the move removes it when done
    if (made_.isFinished()) {
        removeFile(temporary_);
        return;
    }
    // The export still writes the file: it goes once the export has ended, however it ends.
    made_.then([path = temporary_](QFuture<void>) { removeFile(path); });
}

void ZipExport::stop() {
    stop_.request_stop();
}

std::optional<ExportProgress> ZipExport::progress() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->latest;
}

void ZipExport::poll() {
    const std::optional<ExportProgress> now = progress();
    const bool same =
        now.has_value() == shown_.has_value() &&
        (!now || (now->photoBytesWritten == shown_->photoBytesWritten &&
                  now->photoBytesTotal == shown_->photoBytesTotal && now->photo == shown_->photo));
    if (made_.isFinished()) poll_.stop();
    if (same) return;
    shown_ = now;
    emit progressed();
}

QFuture<void> ZipExport::moveTo(const QString& destination) {
    moved_ = onPool([from = temporary_, destination] {
        try {
            moveFileReplacing(from, destination);
        } catch (...) {
            removeFile(from);
            throw;
        }
        removeFile(from);
    });
    return moved_;
}

QString exportProgressText(const std::optional<ExportProgress>& progress) {
    if (!progress) return QStringLiteral("Preparing the zip…");
    if (progress->photo.isEmpty()) return QStringLiteral("Finishing the zip…");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const auto size = [&english](qint64 bytes) {
        return english.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
    };
    return "Zipping photos: " + size(progress->photoBytesWritten) + " of " +
           size(progress->photoBytesTotal);
}

double exportFraction(const std::optional<ExportProgress>& progress) {
    if (!progress || progress->photoBytesTotal <= 0) return progress ? 1.0 : 0.0;
    return static_cast<double>(progress->photoBytesWritten) /
           static_cast<double>(progress->photoBytesTotal);
}

}  // namespace kestrova
