/*
 * Reads photo files into reused buffers, optionally redraws them as JPEGs with markup or pins, and
 * deflates them on a pool of its own. PhotoDeflater keeps up to ahead_ tasks queued in photo order
 * as futures. next() takes the front one, starts another, then waits for it. Buffers travel
 * between tasks through a mutex-guarded free list, so the same memory is filled photo after photo.
 */
#include "export/photo_deflater.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QThread>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "export/export_zip.h"
#include "export/zip_writer.h"
#include "models/markup_painter.h"

namespace kestrova {
namespace {

// The whole file, read into the buffer given (which keeps its memory when it is large
// enough).
QByteArray readPhotoFile(const QString& path, QByteArray buffer) {
    QFile file(path);
    const auto failed = [&file, &path] {
        return ZipWriteError(("Could not read " + path + ": " + file.errorString()).toStdString());
    };
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) throw failed();
    // Sized from the reported file size; a file that shrinks mid-read is trimmed by the final
    // resize, and bytes added after opening are not read.
    buffer.resize(file.size());
    qint64 done = 0;
    while (done < buffer.size()) {
        const qint64 n = file.read(buffer.data() + done, buffer.size() - done);
        if (n < 0) throw failed();
        if (n == 0) break;  // the file got shorter
        done += n;
    }
    buffer.resize(done);
    return buffer;
}

// Marked copies are for reading on screen: a JPEG quality at which writing stays crisp.
constexpr int kMarkedQuality = 90;

std::optional<QByteArray> markedJpeg(const QImage& marked) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kMarkedQuality);
    // On a failed encode the callers fall back to the original bytes.
    if (!writer.write(marked)) return std::nullopt;
    return out;
}

}  // namespace

QByteArray markedCopy(const QByteArray& bytes, const std::vector<MarkupShape>& markup) {
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in);
    // Applies the orientation the file records, so markup is drawn on the upright picture.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) return bytes;
    MarkupStyle style;
    style.minStroke = 2;
    style.minText = 14;
    return markedJpeg(withMarkup(picture, markup, style)).value_or(bytes);
}

QByteArray pinnedCopy(const QByteArray& bytes, const std::vector<PinMark>& pins) {
    // Unlike markedCopy, no orientation is applied here: pins go on the picture as stored.
    const QImage picture = QImage::fromData(bytes);
    if (picture.isNull()) return bytes;
    return markedJpeg(planWithPins(picture, pins)).value_or(bytes);
}

PhotoDeflater::PhotoDeflater(std::vector<PhotoFile> photos, std::stop_token stop)
    : photos_(std::move(photos)), stop_(std::move(stop)) {
    // For example, 8 cores give 8 pool threads and ahead_ = 9; with only 3 photos, all 3 start at
    // once.
    const int workers = std::max(1, QThread::idealThreadCount());
    pool_.setMaxThreadCount(workers);
    // One photo for each worker, and one ready to be written.
    ahead_ = static_cast<std::size_t>(workers) + 1;
    while (underWay_.size() < ahead_ && started_ < photos_.size()) startNext();
}

PhotoDeflater::~PhotoDeflater() {
    // Drops queued tasks that have not begun and waits for running ones, since each task uses this
    // object's stop token and buffer list.
    pool_.clear();
    pool_.waitForDone();
}

Deflated PhotoDeflater::next() {
    // The previous photo's data, kept only when its stored flag was set, returns to the free
    // buffers now; callers must have written it before asking again.
    if (!lastGiven_.isNull()) giveBack(std::exchange(lastGiven_, {}));
    std::future<Deflated> front = std::move(underWay_.front());
    underWay_.pop_front();
    // Starting the next task before waiting keeps ahead_ photos under way; get() rethrows a read
    // failure or ExportStopped from that task.
    if (started_ < photos_.size()) startNext();
    Deflated photo = front.get();
    if (photo.stored) lastGiven_ = photo.data;
    return photo;
}

QByteArray PhotoDeflater::takeBuffer() {
    std::lock_guard lock(buffersMutex_);
    // An empty free list gives an empty array, so readPhotoFile allocates fresh memory.
    if (buffers_.empty()) return {};
    QByteArray buffer = std::move(buffers_.back());
    buffers_.pop_back();
    return buffer;
}

void PhotoDeflater::giveBack(QByteArray buffer) {
    std::lock_guard lock(buffersMutex_);
    buffers_.push_back(std::move(buffer));
}

void PhotoDeflater::startNext() {
    // Runs on the pool, which is emptied before this object goes.
    auto task = std::make_shared<std::packaged_task<Deflated()>>(
        [this, file = photos_[started_].file, markup = photos_[started_].markup,
         pins = photos_[started_].pins]() -> Deflated {
            // Stop is checked only when a task begins, so photos already being read still finish.
            if (stop_.stop_requested()) throw ExportStopped();
            QByteArray bytes = readPhotoFile(file, takeBuffer());
            if (markup.empty() && pins.empty()) return deflatePhoto(std::move(bytes));
            // When a photo has both, pins win and its markup is not drawn.
            QByteArray marked = pins.empty() ? markedCopy(bytes, markup) : pinnedCopy(bytes, pins);
            giveBack(std::move(bytes));
            return deflatePhoto(std::move(marked));
        });
    underWay_.push_back(task->get_future());
    // packaged_task is move-only, so it is shared through a pointer to make the pool's callable
    // copyable.
    pool_.start([task] { (*task)(); });
    ++started_;
}

}  // namespace kestrova
