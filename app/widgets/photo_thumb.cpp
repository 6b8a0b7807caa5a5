/*
 * Decodes photo thumbnails at the size they are shown and draws them in a QML item.
 * `loadThumbnail` looks the picture up in the `ThumbnailCache` by file id, size and fit; otherwise
 * it takes the bytes from `AppState`, decodes them on a worker with `decodeThumbnail`, and puts
 * the result in the cache. `PhotoImage` calls it from `reload` when its state, file, fit or a
 * larger size asks for it, and it drops the answers of loads that a newer one has replaced. It
 * paints the picture rounded, cropped or fitted, with the cached markup over it, and looks the
 * markup up again whenever the state changes.
 */
#include "widgets/photo_thumb.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QtConcurrent/QtConcurrentRun>

#include "app_state/app_state.h"
#include "models/futures.h"
#include "models/markup_painter.h"
#include "widgets/thumbnail_cache.h"

namespace kestrova {

QImage decodeThumbnail(const QByteArray& bytes, QSize cover, bool fit) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize full = reader.size();
    // With no known size, or an empty cover, the picture is decoded at full size.
    if (full.isValid() && cover.isValid() && !cover.isEmpty()) {
        // A picture stored 4000×3000 and rotated by 90 degrees shows as 3000×4000, so the target
        // is worked out in the shown orientation.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90) full.transpose();
        const QSize target =
            full.scaled(cover, fit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
        // Only scaling down is asked for; a picture already smaller than the target is decoded at
        // its own size.
        if (target.width() < full.width()) {
            QSize scaled = target;
            // The reader scales before it rotates.
            if (reader.transformation() & QImageIOHandler::TransformationRotate90)
                scaled.transpose();
            reader.setScaledSize(scaled);
        }
    }
    return reader.read();
}

QFuture<QImage> loadThumbnail(AppState& state, const QString& fileId, QSize cover, bool fit) {
    // An empty file id gives a null image without asking the state.
    if (fileId.isEmpty()) return readyFuture(QImage());
    const QString key = ThumbnailCache::keyOf(fileId, cover, fit);
    // A cached picture comes back at once, without reading any bytes.
    if (QImage kept = ThumbnailCache::of(state).find(key); !kept.isNull()) return readyFuture(kept);
    // The photo is built only to carry the file id to `photoBytes`.
    Photo photo(Blank{});
    photo.fileId = fileId;
    return state.photoBytes(photo)
        .then(&state,
              [cover, fit](const std::optional<QByteArray>& bytes) {
                  // Missing or empty bytes give a null image without a decode.
                  if (!bytes || bytes->isEmpty()) return readyFuture(QImage());
                  // The decode runs on the thread pool; the nested future is flattened by
                  // `unwrap`.
                  return QtConcurrent::run(decodeThumbnail, *bytes, cover, fit);
              })
        .unwrap()
        .then(&state,
              [&state, key](const QImage& image) {
                  // Null results are put as well, but `find` above only returns a non-null image,
                  // so those never count as a hit.
                  ThumbnailCache::of(state).put(key, image);
                  return image;
              })
        .onFailed([] { return QImage(); });
}

PhotoImage::PhotoImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

QObject* PhotoImage::photos() const {
    return photos_;
}

void PhotoImage::setPhotos(QObject* photos) {
    // An object that is not an `AppState` becomes null, which detaches the item.
    auto* state = qobject_cast<AppState*>(photos);
    if (state == photos_) return;
    // The old state's connections to this item are dropped, so its changes no longer reach
    // `findMarkup`.
    if (photos_) disconnect(photos_, nullptr, this, nullptr);
    photos_ = state;
    if (state) {
        // Made first, so that the cache hears of a change before this item asks it.
        ThumbnailCache::of(*state);
        connect(state, &AppState::changed, this, &PhotoImage::findMarkup);
    }
    emit photosChanged();
    // A new state brings new markup and a new picture.
    findMarkup();
    reload();
}

void PhotoImage::setFileId(const QString& fileId) {
    if (fileId == fileId_) return;
    fileId_ = fileId;
    emit fileIdChanged();
    // The old file's picture is cleared at once, so it is never shown under the new id and `ready`
    // goes false while loading.
    setImage(QImage());
    findMarkup();
    reload();
}

void PhotoImage::setRadius(qreal radius) {
    if (qFuzzyCompare(radius, radius_)) return;
    radius_ = radius;
    emit radiusChanged();
    // The radius only changes the painting, so no new decode is needed.
    update();
}

void PhotoImage::setFit(bool fit) {
    if (fit == fit_) return;
    fit_ = fit;
    emit fitChanged();
    // `fit` changes both the decode size and the cache key.
    reload();
}

void PhotoImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only a larger size needs a new decode; a smaller one draws the picture scaled down.
    if (newGeometry.width() > loadedFor_.width() || newGeometry.height() > loadedFor_.height())
        reload();
}

void PhotoImage::componentComplete() {
    QQuickPaintedItem::componentComplete();
    // Loads wait for completion, so that the properties set at creation cause one load rather than
    // several.
    reload();
}

void PhotoImage::reload() {
    // Nothing loads before completion, without a state, or at zero size.
    if (!isComponentComplete() || !photos_ || width() <= 0 || height() <= 0) return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The cover is in device pixels: a 100×80 item at ratio 2 asks for 200×160.
    const QSize cover = (size() * ratio).toSize();
    // Recorded in item units, as `geometryChange` compares it with the new geometry.
    loadedFor_ = size().toSize();
    // Each load takes a new generation; the answer of an older load sees a newer number and is
    // dropped, so `loading` stays true until the latest load answers.
    const int generation = ++generation_;
    setLoading(true);
    loadThumbnail(*photos_, fileId_, cover, fit_)
        .then(this, [this, generation](const QImage& image) {
            if (generation != generation_) return;
            setImage(image);
            setLoading(false);
        });
}

void PhotoImage::findMarkup() {
    std::vector<MarkupShape> markup =
        photos_ ? ThumbnailCache::of(*photos_).markupOf(fileId_) : std::vector<MarkupShape>();
    // Unchanged markup causes no repaint.
    if (markup == markup_) return;
    const bool was = markedUp();
    markup_ = std::move(markup);
    // `markedUpChanged` is emitted only when the markup goes from none to some or back.
    if (was != markedUp()) emit markedUpChanged();
    update();
}

void PhotoImage::setLoading(bool loading) {
    if (loading == loading_) return;
    loading_ = loading;
    emit loadingChanged();
}

void PhotoImage::setImage(const QImage& image) {
    const bool wasReady = ready();
    image_ = image;
    // `readyChanged` is emitted only when the picture goes from null to present or back.
    if (wasReady != ready()) emit readyChanged();
    update();
}

void PhotoImage::paint(QPainter* painter) {
    // With no picture nothing is drawn, so the placeholder under the item shows.
    if (image_.isNull()) return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF bounds(0, 0, width(), height());
    if (fit_) {
        // Whole and centred, corners rounded on the picture itself.
        const QSizeF shown = QSizeF(image_.size()).scaled(bounds.size(), Qt::KeepAspectRatio);
        const QRectF target(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                            shown);
        QPainterPath corners;
        corners.addRoundedRect(target, radius_, radius_);
        painter->setClipPath(corners);
        painter->drawImage(target, image_);
        paintMarkup(*painter, target, markup_);
        return;
    }
    QPainterPath corners;
    corners.addRoundedRect(bounds, radius_, radius_);
    painter->setClipPath(corners);
    // Cropped to fill: the picture's middle part of the item's shape.
    const QSizeF shown = QSizeF(bounds.size()).scaled(image_.size(), Qt::KeepAspectRatio);
    const QRectF source((image_.width() - shown.width()) / 2,
                        (image_.height() - shown.height()) / 2, shown.width(), shown.height());
    painter->drawImage(bounds, image_, source);
    // The markup over the whole picture, of which the item shows the middle part.
    const double scale = bounds.width() / source.width();
    paintMarkup(*painter,
                QRectF(-source.x() * scale, -source.y() * scale, image_.width() * scale,
                       image_.height() * scale),
                markup_);
}

}  // namespace kestrova
