/*
 * Paints the page background in two steps: it fills the page colour of the look in use, then lays
 * four radial fades over it unless that look is flat. siteBlobs places each blob's centre at a
 * fraction of the area's size and sizes it from the shorter side. A change of scheme triggers a
 * repaint.
 */
#include "widgets/blob_painter.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

#include "theme/appearance.h"
#include "theme/theme.h"

namespace kestrova {

std::array<Blob, 4> siteBlobs(qreal width, qreal height) {
    const qreal side = std::min(width, height);
    // For a 1000×600 area, side is 600, so 0.77 gives 462 and 0.63 gives 378; for a side of 400,
    // 0.77 gives 308, which is raised to 320.
    const auto radius = [side](qreal factor) { return std::clamp(side * factor, 320.0, 900.0); };
    const auto at = [&](qreal x, qreal y) { return QPointF(width * x, height * y); };
    const auto& colors = currentTokens().colors.blobs;
    return {{
        {at(0.08, 0.04), radius(0.77), QColor::fromRgba(colors[0])},
        {at(0.95, 0.18), radius(0.63), QColor::fromRgba(colors[1])},
        {at(0.15, 0.85), radius(0.70), QColor::fromRgba(colors[2])},
        {at(0.90, 0.95), radius(0.63), QColor::fromRgba(colors[3])},
    }};
}

BlobPainter::BlobPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // The page fill covers every pixel, so the item can declare itself opaque.
    setOpaquePainting(true);
    connect(&AppearanceSetting::instance(), &AppearanceSetting::schemeChanged, this,
            [this] { update(); });
}

void BlobPainter::paint(QPainter* painter) {
    const QRectF area(0, 0, width(), height());
    const ThemeTokens& tokens = currentTokens();
    painter->fillRect(area, QColor::fromRgba(tokens.colors.page));
    if (tokens.flat) return;
    for (const Blob& blob : siteBlobs(width(), height())) {
        QRadialGradient fade(blob.centre, blob.radius);
        QColor clear = blob.color;
        // The fade ends in the blob's own colour at zero alpha rather than transparent black, so
        // the colour does not darken as it thins.
        clear.setAlpha(0);
        fade.setColorAt(0, blob.color);
        fade.setColorAt(1, clear);
        const QRectF reach(blob.centre.x() - blob.radius, blob.centre.y() - blob.radius,
                           2 * blob.radius, 2 * blob.radius);
        // Only the square the gradient reaches is filled, clipped to the item; beyond the radius
        // the gradient is already fully clear.
        painter->fillRect(area.intersected(reach), fade);
    }
}

}  // namespace kestrova
