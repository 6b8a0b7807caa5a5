/*
 * Turns a photo file's bytes into the JPEG that a report tile embeds. decodeToCover has
 * QImageReader scale and crop while decoding when the format gives its size up front; otherwise it
 * decodes the whole image and then crops and scales it. tileJpeg flattens transparency onto the
 * photo ground and converts the image to RGB32. It then draws markup in the coordinates the whole
 * upright picture would have on the tile, and encodes the result at kTileQuality. tilePixels turns
 * the theme's tile size in points into pixels at print resolution.
 */
#include "report_pdf/photo_image.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "models/markup_painter.h"
#include "report_pdf/report_theme.h"

namespace kestrova {
namespace {

// The part of an image of size `from` with the shape of box, centred.
QRect centredCrop(QSize from, QSize box) {
    // scale is the number of source pixels per box pixel on the tighter axis. For example,
    // 4000x3000 into a 400x400 box gives 7.5, and so a 3000x3000 crop at x 500. The clamp keeps at
    // least one pixel and stays inside the source.
    const double scale = std::min(static_cast<double>(from.width()) / box.width(),
                                  static_cast<double>(from.height()) / box.height());
    const int w = std::clamp(static_cast<int>(std::lround(box.width() * scale)), 1, from.width());
    const int h = std::clamp(static_cast<int>(std::lround(box.height() * scale)), 1, from.height());
    return QRect((from.width() - w) / 2, (from.height() - h) / 2, w, h);
}

// Where the whole picture lies on a tile that shows its centred part (decodeToCover).
QRectF wholePictureOn(QSize tile, QSizeF whole) {
    // The picture is scaled to cover the tile, with the overflow split evenly, so the origin is
    // negative on the cropped axis. For example, 3000x2000 on a 300x300 tile scales by 0.15 to
    // 450x300 at x -75.
    const double scale = std::max(tile.width() / whole.width(), tile.height() / whole.height());
    const QSizeF shown = whole * scale;
    return {QPointF((tile.width() - shown.width()) / 2, (tile.height() - shown.height()) / 2),
            shown};
}

}  // namespace

QSize uprightSize(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // size() is the stored size, before the orientation tag is applied; a quarter turn swaps width
    // and height.
    const QSize stored = reader.size();
    if (!stored.isValid()) return {};
    return reader.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed()
                                                                             : stored;
}

QSize tilePixels() {
    using namespace report_theme;
    // A point is 1/72 inch, so points / 72 * dpi gives pixels.
    return QSize(static_cast<int>(std::lround(kTileWidth / 72 * kPrintDpi)),
                 static_cast<int>(std::lround(kTileHeight / 72 * kPrintDpi)));
}

QImage decodeToCover(const QByteArray& bytes, QSize box) {
    if (bytes.isEmpty() || box.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Turning by a quarter happens after decoding: work in the stored orientation.
    const QSize target =
        reader.transformation() & QImageIOHandler::TransformationRotate90 ? box.transposed() : box;
    const QSize stored = reader.size();
    if (stored.isValid() && !stored.isEmpty()) {
        const double scale = std::max(static_cast<double>(target.width()) / stored.width(),
                                      static_cast<double>(target.height()) / stored.height());
        // The image is larger than needed. It is scaled to cover the target, with ceil so rounding
        // never falls short, and the centred target is clipped out. For example, 4000x2000 for
        // 500x500 scales by 0.25 to 1000x500 and clips from x 250.
        if (scale < 1) {
            const QSize scaled(
                std::max(target.width(), static_cast<int>(std::ceil(stored.width() * scale))),
                std::max(target.height(), static_cast<int>(std::ceil(stored.height() * scale))));
            reader.setScaledSize(scaled);
            reader.setScaledClipRect(QRect((scaled.width() - target.width()) / 2,
                                           (scaled.height() - target.height()) / 2, target.width(),
                                           target.height()));
        } else {
            // The image is not larger on both axes, so nothing is enlarged; only the part with the
            // target's shape is cut out, at the stored resolution.
            reader.setClipRect(centredCrop(stored, target));
        }
        return reader.read();
    }
    // The format does not tell its size before decoding.
    QImage image = reader.read();
    if (image.isNull()) return image;
    const QRect crop = centredCrop(image.size(), box);
    image = image.copy(crop);
    // The crop already has the box's shape, so scaling is needed only when it is wider.
    if (image.width() > box.width())
        image = image.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

std::optional<JpegImage> tileJpeg(const QByteArray& bytes, QSize box,
                                  const std::vector<MarkupShape>& markup) {
    QImage image = decodeToCover(bytes, box);
    if (image.isNull()) return std::nullopt;
    // Transparent pixels take the photo ground's colour.
    if (image.hasAlphaChannel()) {
        QImage ground(image.size(), QImage::Format_RGB32);
        ground.fill(report_theme::kPhotoGround);
        QPainter(&ground).drawImage(0, 0, image);
        image = std::move(ground);
    } else if (image.format() != QImage::Format_RGB32) {
        // Three colour channels whatever the photo held (grey, CMYK): the document names
        // them so.
        image = image.convertToFormat(QImage::Format_RGB32);
    }
    if (!markup.empty()) {
        // Markup is placed relative to the whole upright picture, so it is drawn into the rect
        // that picture would fill on the tile. When the header gives no size, the tile itself
        // stands in for the picture.
        const QSize whole = uprightSize(bytes);
        QPainter painter(&image);
        MarkupStyle style;
        // At print resolution: hairlines and labels that read at the tile's size on paper.
        style.minStroke = 3;
        style.minText = 30;
        style.fontFamily = QStringLiteral("Liberation Sans");
        paintMarkup(painter,
                    whole.isEmpty() ? QRectF(QPointF(0, 0), QSizeF(image.size()))
                                    : wholePictureOn(image.size(), QSizeF(whole)),
                    markup, style);
    }
    // The pixels recorded here are the ones imageHead later declares in the PDF.
    JpegImage jpeg{{}, image.size()};
    QBuffer buffer(&jpeg.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kTileQuality);
    writer.setOptimizedWrite(true);
    // A failed encode gives none, like bytes that do not decode.
    if (!writer.write(image)) return std::nullopt;
    return jpeg;
}

}  // namespace kestrova
