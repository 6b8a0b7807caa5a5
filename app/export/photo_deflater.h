#pragma once

#include <QString>
#include <QThreadPool>
#include <cstddef>
#include <deque>
#include <future>
#include <mutex>
#include <stop_token>
#include <vector>

#include "export/deflate.h"
#include "models/photo_markup.h"
#include "models/site_plan_painter.h"

namespace kestrova {

// A photo file going into a zip: the file's bytes as they are or, with markup, a JPEG copy of
// the picture with its markup drawn on it; with pins (a site plan's picture), a JPEG copy with
// the pins drawn on it.
struct PhotoFile {
    QString name;  // in the zip
    QString file;
    qint64 size = 0;
    std::vector<MarkupShape> markup;
    std::vector<PinMark> pins;
};

// The picture of a photo file, turned upright, with the markup drawn on it, as a JPEG; the
// bytes as they are when they hold no picture.
QByteArray markedCopy(const QByteArray& bytes, const std::vector<MarkupShape>& markup);
// The plan's picture with its pins drawn on it, as a JPEG; the bytes as they are when they hold
// no picture.
QByteArray pinnedCopy(const QByteArray& bytes, const std::vector<PinMark>& pins);

// Reads and deflates photo files on worker threads of its own (one per core), ahead of the
// one who takes them, in order. At most a few photos are read ahead, into buffers that are
// used again from photo to photo, so memory holds about one photo per worker whatever the
// number of photos. A photo that cannot be read throws from next() when its turn comes; once
// a stop is requested, photos not yet started are not read and throw ExportStopped.
class PhotoDeflater {
  public:
    PhotoDeflater(std::vector<PhotoFile> photos, std::stop_token stop);
    // Waits for the photos under way.
    ~PhotoDeflater();
    PhotoDeflater(const PhotoDeflater&) = delete;
    PhotoDeflater& operator=(const PhotoDeflater&) = delete;

    // The next photo, deflated; one call per photo. Its data is read into again once the
    // photo after it is asked for: write it before (a copy kept longer stays as it was).
    Deflated next();

  private:
    void startNext();
    QByteArray takeBuffer();
    void giveBack(QByteArray buffer);

    std::vector<PhotoFile> photos_;
    std::stop_token stop_;
    std::size_t started_ = 0;
    std::size_t ahead_ = 0;
    QThreadPool pool_;
    std::deque<std::future<Deflated>> underWay_;
    QByteArray lastGiven_;
    std::mutex buffersMutex_;
    std::vector<QByteArray> buffers_;  // free for the next photo
};

}  // namespace kestrova
