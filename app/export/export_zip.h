#pragma once

#include <QFuture>
#include <QString>
#include <functional>
#include <stdexcept>
#include <stop_token>

#include "app_state/app_state.h"
#include "models/project.h"

namespace kestrova {

// How far an export has come.
struct ExportProgress {
    // Bytes of photo files in the zip so far, out of those of every photo it will hold.
    qint64 photoBytesWritten = 0;
    qint64 photoBytesTotal = 0;
    // The path in the zip of the photo being written; empty once every photo is in.
    QString photo;

    bool operator==(const ExportProgress&) const = default;
};

struct ExportOptions {
    // Called on the export's worker thread before each photo is written, and once more when
    // all are in (written equals total). It must not block for long, and must hand what it
    // shows to its own thread (a queued call).
    std::function<void(const ExportProgress&)> progress;
    // A stop requested from any thread ends the export at the next photo with ExportStopped;
    // the destination is left as it was.
    std::stop_token stop;
};

// The export ended because it was asked to stop.
class ExportStopped : public std::runtime_error {
  public:
    ExportStopped() : std::runtime_error("The export was stopped") {}
};

// Writes the job's zip to zipPath: under the folder projectFolderName, the drafting
// instructions, the summary, the "project.json" envelope, every photo that has a file, and the
// picture of each site plan with a copy that has its pins drawn (see plan_paths.h), in that
// order. The texts and the envelope are made from the project as it is when called; the
// archive is then written on a worker thread, while photo files are read and compressed ahead
// of it on all cores, a few photos at a time, so memory stays small whatever the size of the
// job. A photo whose file is missing or empty has no entry. The zip is written to a temporary
// file beside zipPath and renamed at the end: on failure (the future's error) zipPath is left
// as it was.
//
// Photos that hold no fingerprint yet (kept from before fingerprints were taken) are read for
// theirs first, so that the job's data in the zip carries every photo's; once the zip is made
// the job held by the state keeps them and is saved, unless it is approved or the state only
// reads.
QFuture<void> exportZip(AppState& state, const Project& project, const QString& zipPath,
                        ExportOptions options = {});

}  // namespace kestrova
