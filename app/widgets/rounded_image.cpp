/*
 * Draws one image stretched over the item and clipped to a rounded rectangle; setSource decodes
 * the file once, and paint keeps a copy resampled to the item's device pixel size for later
 * paints.
 */
#include "widgets/rounded_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

namespace kestrova {

RoundedImage::RoundedImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void RoundedImage::setSource(const QUrl& source) {
    if (source == source_) return;
    source_ = source;
    // A qrc URL becomes a ":" resource path and any other is read as a local file; a failed load
    // leaves a null image, which paint skips.
    image_ = QImage(source.scheme() == QLatin1String("qrc") ? ":" + source.path()
                                                            : source.toLocalFile());
    scaled_ = QImage();
    emit sourceChanged();
    update();
}

void RoundedImage::setRadius(qreal radius) {
    if (qFuzzyCompare(radius, radius_)) return;
    radius_ = radius;
    emit radiusChanged();
    update();
}

void RoundedImage::paint(QPainter* painter) {
    if (image_.isNull()) return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF bounds(0, 0, width(), height());
    QPainterPath corners;
    corners.addRoundedRect(bounds, radius_, radius_);
    painter->setClipPath(corners);
    // Scaled once with a proper filter: a 512-pixel logo drawn at 30 would alias.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (bounds.size() * ratio).toSize();
    // Resampled only when the pixel size changes: a 30 by 30 item at ratio 2 needs 60 by 60.
    if (scaled_.size() != pixels)
        scaled_ = image_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter->drawImage(bounds, scaled_);
}

}  // namespace kestrova
