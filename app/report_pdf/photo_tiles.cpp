/*
 * Produces photo tiles on a pool of worker threads ahead of their use. The constructor waits for
 * the store to go idle and starts the first `ahead` photos. take hands the futures back in order
 * from underWay_ and refills the window each time; a photo not found at or after next_ is started
 * and waited for on its own. Each task reads its file into a thread-local buffer and calls
 * tileJpeg. readReportEvidence separately reads the fingerprints of the job's photo files and
 * compares them with those the photos hold.
 */
#include "report_pdf/photo_tiles.h"

#include <QFile>
#include <QThread>
#include <algorithm>
#include <memory>

#include "models/futures.h"
#include "report_pdf/photo_image.h"

namespace kestrova::report {
namespace {

// The photo file's bytes, read into this thread's buffer, which keeps its memory from photo
// to photo; none when the file is missing.
std::optional<QByteArray> readPhotoFile(const QString& path) {
    // There is one buffer per worker thread, reused from file to file.
    thread_local QByteArray buffer;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        // A file that does not exist gives none; any other failure to open it is thrown.
        if (!file.exists()) return std::nullopt;
        throw StoreError(("Could not read " + path + ": " + file.errorString()).toStdString());
    }
    // Reads until the size found at open is filled; if the file got shorter, the buffer is cut to
    // what was read.
    buffer.resize(file.size());
    qint64 done = 0;
    while (done < buffer.size()) {
        const qint64 n = file.read(buffer.data() + done, buffer.size() - done);
        if (n < 0)
            throw StoreError(("Could not read " + path + ": " + file.errorString()).toStdString());
        if (n == 0) break;  // the file got shorter
        done += n;
    }
    buffer.resize(done);
    return buffer;
}

}  // namespace

PhotoTiles::PhotoTiles(FileStore& store, std::vector<Photo> photos, QSize box, int ahead)
    : store_(store),
      photos_(std::move(photos)),
      box_(box),
      ahead_(static_cast<std::size_t>(std::max(1, ahead))) {
    // One thread per core, and at least one.
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    // Photo files written before are on disk before they are read.
    await(store.whenIdle());
    fill();
}

PhotoTiles::~PhotoTiles() {
    // Queued tasks are removed first, so only the running ones are waited for.
    pool_.clear();
    pool_.waitForDone();
}

std::future<std::optional<JpegImage>> PhotoTiles::start(const Photo& photo) {
    std::promise<std::optional<JpegImage>> none;
    // A file id that could lead out of the photos folder names no file.
    if (!photo.fileId || !isSafeStoreName(*photo.fileId)) {
        none.set_value(std::nullopt);
        return none.get_future();
    }
    // The packaged_task is held by a shared_ptr because the pool takes a copyable callable and a
    // packaged_task is move-only.
    auto task = std::make_shared<std::packaged_task<std::optional<JpegImage>()>>(
        [path = store_.photoPath(*photo.fileId), box = box_,
         markup = drawableShapes(photo.markup)]() -> std::optional<JpegImage> {
            const std::optional<QByteArray> bytes = readPhotoFile(path);
            return bytes ? tileJpeg(*bytes, box, markup) : std::nullopt;
        });
    pool_.start([task] { (*task)(); });
    return task->get_future();
}

void PhotoTiles::fill() {
    // The started photos stay in [next_, next_ + ahead_); for example, with ahead_ 4 and next_ 10,
    // photos 10 to 13 are under way.
    while (started_ < photos_.size() && started_ < next_ + ahead_) {
        underWay_.push_back(start(photos_[started_]));
        ++started_;
    }
}

std::optional<JpegImage> PhotoTiles::take(const Photo& photo) {
    // The search starts at next_, so a photo already taken is started afresh.
    std::size_t at = next_;
    while (at < photos_.size() && photos_[at].id != photo.id) ++at;
    std::future<std::optional<JpegImage>> tile;
    if (at == photos_.size()) {
        // The task is queued on the pool behind those already started.
        tile = start(photo);
    } else {
        // Photos passed over are dropped: they finish on their own, unseen.
        for (; next_ <= at; ++next_) {
            tile = std::move(underWay_.front());
            underWay_.pop_front();
        }
        fill();
    }
    // get rethrows a StoreError thrown on the worker.
    return tile.get();
}

ReportEvidence readReportEvidence(const FileStore& store, const Project& project) {
    ReportEvidence evidence;
    std::vector<PhotoFileEvidence> files = photoFilesOf(store, project, false);
    if (files.empty()) return evidence;
    readEvidence(files);
    // Maps each photo id to the fingerprint the photo holds; an empty one means none.
    QHash<QString, QString> held;
    for (const Structure* s : project.structures())
        for (const Photo& photo : s->photos) held.insert(photo.id, photo.sha256);
    for (PhotoFileEvidence& file : files) {
        const QString sha256 = held.value(file.photoId);
        // A missing file is marked missing, and a differing fingerprint is marked changed; a
        // matching one gets no entry.
        if (!file.evidence)
            evidence.checks.insert(file.photoId, FileCheck::missing);
        else if (!sha256.isEmpty() && sha256 != file.evidence->sha256)
            evidence.checks.insert(file.photoId, FileCheck::changed);
        // Only photos that held no fingerprint, and whose file was read, are collected for
        // applying.
        if (sha256.isEmpty() && file.evidence) evidence.found.push_back(std::move(file));
    }
    if (!evidence.found.empty()) {
        // The job is copied only when there is something to apply.
        evidence.fingerprinted.emplace(project);
        applyEvidence(*evidence.fingerprinted, evidence.found);
    }
    return evidence;
}

}  // namespace kestrova::report
