#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "app_state/app_state.h"
#include "export/export_zip.h"
#include "models/project.h"
#include "platform/progress_job.h"

namespace kestrova {

// One export of a job's zip as the summary screen makes it: the zip is written into a
// temporary file of its own in `temporaryFolder`, and moved to the place the user picks once
// it is complete. Whatever happens (stopped, failed, not wanted, or this object gone while
// the zip is still being written), the temporary file does not stay behind.
class ZipExport : public QObject {
    Q_OBJECT

  public:
    ZipExport(AppState& state, const Project& project, const QString& temporaryFolder,
              QObject* parent = nullptr);
    // Stops an export still under way; its temporary file is removed once the export has let
    // go of it.
    ~ZipExport() override;

    // Completes when the zip is whole in its temporary file; fails with the export's error
    // (ExportStopped after stop()).
    QFuture<void> made() const { return made_; }
    // Asks the export to end at the next photo.
    void stop();
    // The progress the export reported, as last told; none before its first photo.
    std::optional<ExportProgress> progress() const { return job_.shown(); }
    QString temporaryPath() const { return temporary_; }

    // Puts the made zip at `destination` on a worker thread (moveFileReplacing) and then
    // removes the temporary file, also when the move failed.
    QFuture<void> moveTo(const QString& destination);

  signals:
    // The progress changed; told a few times a second at most.
    void progressed();

  private:
    QString temporary_;
    ProgressJob<ExportProgress> job_;
    QFuture<void> made_;
    QFuture<void> moved_;
};

// How the screen words an export's progress: "Preparing the zip…" before the first photo,
// "Zipping photos: 1.2 MB of 4.5 MB" while photos are written, "Finishing the zip…" after.
QString exportProgressText(const std::optional<ExportProgress>& progress);
// The share of the photo bytes written, from 0 to 1; 0 before the first photo.
double exportFraction(const std::optional<ExportProgress>& progress);

}  // namespace kestrova
