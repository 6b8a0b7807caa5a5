#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app_state/app_state.h"
#include "models/photo_evidence.h"
#include "models/project.h"
#include "store/store.h"

namespace kestrova {

// A photo's file as an export or a report reads it, and what its bytes say.
struct PhotoFileEvidence {
    QString photoId;
    QString fileId;
    // The file in the data folder.
    QString path;
    // Worked out from the file's bytes; none when the file is missing or empty.
    std::optional<PhotoEvidence> evidence;
};

// The photos of the job that have a file, walking its structures and their photos in order;
// with `onlyWithout`, only those that hold no fingerprint yet. File ids that could lead out of
// the photos folder are left out. Read on the job's thread.
std::vector<PhotoFileEvidence> photoFilesOf(const FileStore& store, const Project& project,
                                            bool onlyWithout);

// Reads each file and works out its evidence, several files at a time on the thread pool, and
// waits for them all. A file that is missing or cannot be read gives none.
void readEvidence(std::vector<PhotoFileEvidence>& files);

// Gives the photos of the job that hold no fingerprint the evidence read for them (matched by
// photo id and file id). A photo that holds one keeps it, whatever its file says now. Whether
// any photo took one.
bool applyEvidence(Project& project, const std::vector<PhotoFileEvidence>& files);

// Keeps evidence read for an export or a report in the job the state holds (found by its id)
// and saves it; on the state's thread. An approved job is left as it is (its approved content
// does not change), and so is a job being approved and every job of a state that only reads.
void keepEvidence(AppState& state, const QString& projectId,
                  const std::vector<PhotoFileEvidence>& files);

}  // namespace kestrova
