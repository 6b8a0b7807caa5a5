#include "export/export_zip.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <vector>

#include "models/futures.h"
#include "export/ai_instructions.h"
#include "export/envelope.h"
#include "export/photo_paths.h"
#include "export/safe_names.h"
#include "export/summary.h"
#include "export/zip_writer.h"
#include "store/store.h"

namespace kestrova {
namespace {

// Photos are compressed already: the fastest level keeps Deflate and loses almost nothing.
constexpr int kPhotoLevel = 1;

struct PlannedEntry {
    QString name;
    QByteArray bytes;   // a text entry
    QString photoFile;  // or a photo, read from this file
};

struct ExportPlan {
    QString zipPath;
    std::time_t modified = 0;
    std::vector<PlannedEntry> entries;
};

ExportPlan planExport(AppState& state, const Project& project, const QString& zipPath) {
    const auto* store = dynamic_cast<const FileStore*>(&state.store());
    if (!store) throw ZipWriteError("The data folder keeps no photo files to export");

    const DateTime now = DateTime::now();
    ExportPlan plan;
    plan.zipPath = zipPath;
    plan.modified = static_cast<std::time_t>(now.toEpochMicros() / 1000000);

    const PhotoPaths paths = photoPaths(state, project);
    const QString folder = projectFolderName(project) + "/";
    plan.entries.push_back(
        {folder + "AI_INSTRUCTIONS.md", buildAiInstructions(project).toUtf8(), {}});
    plan.entries.push_back(
        {folder + "summary.md", buildSummary(state, project, &paths).toUtf8(), {}});
    plan.entries.push_back({folder + "project.json",
                            envelopeText(project, templatesForExport(state, project), paths, now),
                            {}});
    for (const Structure* structure : project.structures()) {
        for (const Photo& photo : structure->photos) {
            const QString* path = paths.find(photo.id);
            // An id that could lead out of the photos folder names no file of the store.
            if (!photo.fileId || !path || !isSafeStoreName(*photo.fileId)) continue;
            plan.entries.push_back({folder + *path, {}, store->photoPath(*photo.fileId)});
        }
    }
    return plan;
}

void writeZip(const ExportPlan& plan) {
    ZipWriter zip(plan.zipPath);
    for (const PlannedEntry& entry : plan.entries) {
        if (entry.photoFile.isEmpty()) {
            zip.addBytes(entry.name, entry.bytes, {plan.modified, 0});
            continue;
        }
        const QFileInfo file(entry.photoFile);
        if (!file.isFile() || file.size() == 0) continue;  // a missing photo has no entry
        zip.addFile(entry.name, entry.photoFile, {plan.modified, kPhotoLevel});
    }
    zip.commit();
}

}  // namespace

QFuture<void> exportZip(AppState& state, const Project& project, const QString& zipPath) {
    std::shared_ptr<const ExportPlan> plan;
    try {
        plan = std::make_shared<const ExportPlan>(planExport(state, project, zipPath));
    } catch (...) {
        return failedFuture<void>(std::current_exception());
    }
    // Photo writes asked for before the export are on disk before their files are read.
    return state.store().whenIdle().then(QtFuture::Launch::Async, [plan] { writeZip(*plan); });
}

}  // namespace kestrova
