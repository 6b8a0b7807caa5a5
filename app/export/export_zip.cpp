#include "export/export_zip.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>

#include "calc/site_plan_pins.h"
#include "export/ai_instructions.h"
#include "export/envelope.h"
#include "export/photo_deflater.h"
#include "export/photo_fingerprint.h"
#include "export/photo_paths.h"
#include "export/plan_paths.h"
#include "export/safe_names.h"
#include "export/summary.h"
#include "export/zip_writer.h"
#include "models/futures.h"
#include "models/site_plan_painter.h"
#include "store/store.h"

namespace kestrova {
namespace {

constexpr int kTextLevel = 6;

// "…/01 General.jpg" → "…/01 General_marked.jpg".
QString markedPath(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash) return path + QStringLiteral("_marked");
    return path.left(dot) + QStringLiteral("_marked") + path.mid(dot);
}

// The first bytes of a file, enough to tell a PNG; none when it cannot be read.
QByteArray headOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
}

// The plan's pins as the marked copy draws them: numbered, named, in their status colour.
std::vector<PinMark> pinMarks(const JobSources& sources, const Project& project,
                              const SitePlan& plan) {
    std::vector<PinMark> marks;
    const auto templateFor = [&sources](const TestRecord& record) {
        return sources.templateFor(record);
    };
    for (const PlacedPin& pin : placedPins(project, plan, templateFor))
        marks.push_back({pin.number, structureName(*pin.structure), pinColor(pin.status),
                         pin.flags > 0, pin.x, pin.y});
    return marks;
}

struct TextEntry {
    QString name;
    QByteArray bytes;
};

struct ExportPlan {
    QString zipPath;
    std::time_t modified = 0;
    std::vector<TextEntry> texts;
    std::vector<PhotoFile> photos;  // sizes are filled in on the worker thread
};

ExportPlan planExport(const JobSources& sources, const Project& project, const QString& zipPath) {
    const FileStore* store = sources.photoFiles();
    if (!store) throw ZipWriteError("The data folder keeps no photo files to export");

    const DateTime now = DateTime::now();
    ExportPlan plan;
    plan.zipPath = zipPath;
    plan.modified = static_cast<std::time_t>(now.toEpochMicros() / 1000000);

    const PhotoPaths paths = photoPaths(sources, project);
    const std::vector<PlanPath> planFiles = planPaths(project, [store](const SitePlan& sitePlan) {
        if (!isSafeStoreName(sitePlan.fileId)) return planExtension({});
        return planExtension(headOf(store->photoPath(sitePlan.fileId)));
    });
    const QString folder = projectFolderName(project) + "/";
    plan.texts.push_back({folder + "AI_INSTRUCTIONS.md", buildAiInstructions(project).toUtf8()});
    plan.texts.push_back(
        {folder + "summary.md", buildSummary(sources, project, &paths, &planFiles).toUtf8()});
    plan.texts.push_back(
        {folder + "project.json",
         envelopeText(project, templatesForExport(sources, project), paths, now, planFiles)});
    for (const Structure* structure : project.structures()) {
        for (const Photo& photo : structure->photos) {
            const QString* path = paths.find(photo.id);
            // An id that could lead out of the photos folder names no file of the store.
            if (!photo.fileId || !path || !isSafeStoreName(*photo.fileId)) continue;
            plan.photos.push_back({folder + *path, store->photoPath(*photo.fileId), 0, {}, {}});
            // Beside the original, a copy with the markup drawn on it.
            std::vector<MarkupShape> markup = drawableShapes(photo.markup);
            if (!markup.empty())
                plan.photos.push_back({folder + markedPath(*path),
                                       store->photoPath(*photo.fileId),
                                       0,
                                       std::move(markup),
                                       {}});
        }
    }
    // Each site plan's picture as it is and, when it has pins to draw, a copy with them drawn.
    for (const PlanPath& planFile : planFiles) {
        const SitePlan* sitePlan = project.sitePlanById(planFile.planId);
        if (!sitePlan || !isSafeStoreName(sitePlan->fileId)) continue;
        const QString file = store->photoPath(sitePlan->fileId);
        plan.photos.push_back({folder + planFile.picture, file, 0, {}, {}});
        std::vector<PinMark> pins = pinMarks(sources, project, *sitePlan);
        if (!pins.empty())
            plan.photos.push_back({folder + planFile.pinned, file, 0, {}, std::move(pins)});
    }
    return plan;
}

void writeZip(ExportPlan& plan, const ExportOptions& options) {
    ExportProgress progress;
    std::erase_if(plan.photos, [&progress](PhotoFile& photo) {
        const QFileInfo file(photo.file);
        photo.size = file.isFile() ? file.size() : 0;
        progress.photoBytesTotal += photo.size;
        return photo.size == 0;  // a missing photo has no entry
    });

    ZipWriter zip(plan.zipPath);
    for (const TextEntry& text : plan.texts)
        zip.add(text.name, deflateAt(text.bytes, kTextLevel), plan.modified);
    PhotoDeflater photos(plan.photos, options.stop);
    for (const PhotoFile& photo : plan.photos) {
        if (options.stop.stop_requested()) throw ExportStopped();
        progress.photo = photo.name;
        if (options.progress) options.progress(progress);
        zip.add(photo.name, photos.next(), plan.modified);
        progress.photoBytesWritten += photo.size;
    }
    if (options.stop.stop_requested()) throw ExportStopped();
    progress.photo.clear();
    if (options.progress) options.progress(progress);
    zip.commit();
}

}  // namespace

QFuture<void> exportZip(AppState& state, const Project& project, const QString& zipPath,
                        ExportOptions options) {
    const auto* store = dynamic_cast<const FileStore*>(&state.store());
    auto unfingerprinted = std::make_shared<std::vector<PhotoFileEvidence>>(
        store ? photoFilesOf(*store, project, true) : std::vector<PhotoFileEvidence>());
    if (!unfingerprinted->empty()) {
        // Photos kept from before fingerprints were taken get theirs from their files first,
        // so that the job's data in the zip carries them; the job keeps them once the zip is
        // made (an approved job excepted).
        auto fingerprinted = std::make_shared<Project>(project);
        return state.store()
            .whenIdle()
            .then(QtFuture::Launch::Async, [unfingerprinted] { readEvidence(*unfingerprinted); })
            .then(&state,
                  [&state, fingerprinted, unfingerprinted, zipPath] {
                      applyEvidence(*fingerprinted, *unfingerprinted);
                      return std::make_shared<ExportPlan>(planExport(
                          JobSources::of(state, *fingerprinted), *fingerprinted, zipPath));
                  })
            .then(QtFuture::Launch::Async,
                  [options = std::move(options)](const std::shared_ptr<ExportPlan>& plan) {
                      writeZip(*plan, options);
                  })
            .then(&state, [&state, id = project.id, unfingerprinted] {
                keepEvidence(state, id, *unfingerprinted);
            });
    }
    std::shared_ptr<ExportPlan> plan;
    try {
        plan = std::make_shared<ExportPlan>(
            planExport(JobSources::of(state, project), project, zipPath));
    } catch (...) {
        return failedFuture<void>(std::current_exception());
    }
    // Photo writes asked for before the export are on disk before their files are read.
    return state.store().whenIdle().then(
        QtFuture::Launch::Async,
        [plan, options = std::move(options)] { writeZip(*plan, options); });
}

}  // namespace kestrova
