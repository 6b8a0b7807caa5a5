/*
 * Paints a small progress ring for one set of plan counts. Setting new counts or a new stroke
 * repaints the ring, and so does a change of colour scheme. `paint` draws the track, then an arc
 * covering `fraction()` of the circle.
 */
#include "mini_ring.h"

#include <QPainter>
#include <QPen>

#include "theme/appearance.h"
#include "theme/theme.h"

namespace kestrova {

MiniRingArc::MiniRingArc(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitWidth(40);
    setImplicitHeight(40);
    // Colours are read from the current tokens in `paint`, so a change of scheme only needs a
    // repaint.
    connect(&AppearanceSetting::instance(), &AppearanceSetting::schemeChanged, this,
            [this] { update(); });
}

void MiniRingArc::setCounts(const PlanCountsValue& counts) {
    // An equal value sends no signal and causes no repaint.
    if (counts == counts_) return;
    counts_ = counts;
    emit countsChanged();
    update();
}

void MiniRingArc::setStroke(qreal stroke) {
    if (stroke == stroke_) return;
    stroke_ = stroke;
    emit strokeChanged();
    update();
}

bool MiniRingArc::complete(const PlanCounts& counts) {
    return counts.total() > 0 && counts.remaining() == 0;
}

void MiniRingArc::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    // The ring is inset by half the stroke so that the pen stays inside the item. A 40-wide item
    // with stroke 4 draws in the rectangle (2, 2, 36, 36).
    const qreal inset = stroke_ / 2;
    const QRectF ring(inset, inset, width() - stroke_, height() - stroke_);
    const ThemeColors& colors = currentTokens().colors;
    QPen pen(QColor(colors.line), stroke_);
    painter->setPen(pen);
    painter->drawEllipse(ring);

    const PlanCounts& counts = counts_.counts;
    // With nothing resolved, only the grey track shows.
    if (counts.total() == 0 || counts.resolved() == 0) return;
    pen.setColor(QColor(complete(counts) ? colors.done : colors.accent));
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    // From twelve o'clock, clockwise; angles in sixteenths of a degree.
    const int span = static_cast<int>(-360.0 * 16 * counts.fraction());
    painter->drawArc(ring, 90 * 16, span);
}

}  // namespace kestrova
