/*
 * Lists a job's photo files, reads a fingerprint from each in parallel, and copies the results
 * onto photos that still lack one. keepEvidence then saves the job only when the state writes, the
 * job is unlocked and it is not being approved.
 */
#include "export/photo_fingerprint.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentMap>

namespace kestrova {

std::vector<PhotoFileEvidence> photoFilesOf(const FileStore& store, const Project& project,
                                            bool onlyWithout) {
    std::vector<PhotoFileEvidence> files;
    for (const Structure* structure : project.structures()) {
        for (const Photo& photo : structure->photos) {
            // Photos without a file or with a name the store cannot hold are skipped.
            if (!photo.fileId || !isSafeStoreName(*photo.fileId)) continue;
            if (onlyWithout && hasFingerprint(photo)) continue;
            files.push_back({photo.id, *photo.fileId, store.photoPath(*photo.fileId), {}});
        }
    }
    return files;
}

void readEvidence(std::vector<PhotoFileEvidence>& files) {
    // Blocks until every file is done; each call writes only its own element, so no locking is
    // needed.
    QtConcurrent::blockingMap(files, [](PhotoFileEvidence& file) {
        QFile source(file.path);
        if (!source.open(QIODevice::ReadOnly)) return;
        const QByteArray bytes = source.readAll();
        // Unreadable or empty files keep no evidence, and applyEvidence then passes them by.
        if (source.error() != QFileDevice::NoError || bytes.isEmpty()) return;
        file.evidence = photoEvidence(bytes);
    });
}

bool applyEvidence(Project& project, const std::vector<PhotoFileEvidence>& files) {
    QHash<QString, const PhotoFileEvidence*> byPhoto;
    for (const PhotoFileEvidence& file : files)
        if (file.evidence) byPhoto.insert(file.photoId, &file);
    if (byPhoto.isEmpty()) return false;
    bool any = false;
    for (Structure* structure : project.structures()) {
        for (Photo& photo : structure->photos) {
            const PhotoFileEvidence* file = byPhoto.value(photo.id);
            // The file id must still match: a photo that got another file since the read, or
            // already has a fingerprint, is left alone.
            if (!file || hasFingerprint(photo) || photo.fileId != file->fileId) continue;
            setEvidence(photo, *file->evidence);
            any = true;
        }
    }
    return any;
}

void keepEvidence(AppState& state, const QString& projectId,
                  const std::vector<PhotoFileEvidence>& files) {
    if (!state.writesFolder()) return;
    Project* project = state.projectById(projectId);
    // While the job is being approved it must stay what its report was made from.
    if (!project || project->locked() || state.approving(projectId)) return;
    // The save is not awaited; nothing is saved unless some photo actually changed.
    if (applyEvidence(*project, files)) AppState::unawaited(state.saveProject(*project));
}

}  // namespace kestrova
