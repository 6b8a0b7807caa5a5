#pragma once

#include <QFuture>
#include <QString>

#include "app_state/app_state.h"
#include "models/project.h"

namespace kestrova {

// Writes the job's zip to zipPath: under the folder projectFolderName, the drafting
// instructions, the summary, the "project.json" envelope and every photo that has a file, in
// that order. The texts and the envelope are made from the project as it is when called; the
// archive is then compressed and written on a worker thread, reading one photo file at a
// time in small pieces, so memory stays small whatever the size of the job. A photo whose file
// is missing or empty has no entry. The zip is written to a temporary file beside zipPath and
// renamed at the end: on failure (the future's error) zipPath is left as it was.
QFuture<void> exportZip(AppState& state, const Project& project, const QString& zipPath);

}  // namespace kestrova
