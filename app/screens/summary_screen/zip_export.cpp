/*
 * Runs one zip export into a temporary file with a unique name and keeps that file from outliving
 * it. The progress job supplies the stop token and the reporter, and its signal is passed on as
 * progressed. The destructor removes the file at once, or after the export ends; while a move is
 * under way it leaves the file, which the move then removes.
 */
#include "screens/summary_screen/zip_export.h"

#include <QFile>
#include <QLocale>
#include <QUuid>

#include "platform/on_pool.h"
#include "screens/summary_screen/file_move.h"

namespace kestrova {
namespace {

void removeFile(const QString& path) {
    QFile::remove(path);
}

}  // namespace

ZipExport::ZipExport(AppState& state, const Project& project, const QString& temporaryFolder,
                     QObject* parent)
    : QObject(parent),
      temporary_(temporaryFolder + "/kestrova-export-" +
                 QUuid::createUuid().toString(QUuid::WithoutBraces) + ".zip") {
    ExportOptions options;
    // The stop token and the reporter go in before exportZip starts, so stop() and progress reach
    // the export from its first photo.
    options.stop = job_.stopToken();
    options.progress = job_.reporter();
    made_ = exportZip(state, project, temporary_, std::move(options));
    connect(&job_, &ProgressFeed::progressed, this, &ZipExport::progressed);
    job_.follow(made_);
}

ZipExport::~ZipExport() {
    job_.stop();
    if (moved_.isValid() && !moved_.isFinished()) return;  // the move removes it when done
    if (made_.isFinished()) {
        removeFile(temporary_);
        return;
    }
    // The export still writes the file: it goes once the export has ended, however it ends.
    made_.then([path = temporary_](QFuture<void>) { removeFile(path); });
}

void ZipExport::stop() {
    job_.stop();
}

QFuture<void> ZipExport::moveTo(const QString& destination) {
    // The lambda takes copies of both paths, not this, since it may still run after this object is
    // gone.
    moved_ = onPool([from = temporary_, destination] {
        try {
            moveFileReplacing(from, destination);
        } catch (...) {
            removeFile(from);
            // Rethrown after the cleanup, so the returned future fails with the move's error.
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
    // With no progress yet the share is 0; with no photo bytes to write it is 1, which also keeps
    // a zero total out of the division. 1.2 MB written of 4.8 MB gives 0.25.
    if (!progress || progress->photoBytesTotal <= 0) return progress ? 1.0 : 0.0;
    return static_cast<double>(progress->photoBytesWritten) /
           static_cast<double>(progress->photoBytesTotal);
}

}  // namespace kestrova
