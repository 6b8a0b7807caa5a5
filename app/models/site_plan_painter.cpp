/*
 * Draws numbered, status-coloured markers for site-plan pins, either on a caller's painter or into
 * a new image. planWithPins flattens the picture onto white and passes its full rectangle to
 * paintPins. paintPins works out every size from the picture's shorter side, skips pins whose
 * position lies outside 0 to 1, clamps each marker and its flag inside the rectangle, and draws
 * numbers and labels only when a QGuiApplication exists. pinColor gives the fill colour for a plan
 * status.
 */
#include "models/site_plan_painter.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kestrova {
namespace {

const QColor kOutline(0x14, 0x1A, 0x22);
const QColor kFlagRed(0xB4, 0x23, 0x18);

// The marker's radius: a share of the picture's shorter side, never below the minimum.
constexpr double kRadiusShare = 0.02;
// Example: a 1000×600 picture gives r = max(7, 600 × 0.02) = 12 and an outline of 1.68; a 200×150
// picture gives 3, raised to 7.
constexpr double kMinRadius = 7.0;

// False both with no application and with a plain QCoreApplication.
bool drawsText() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFont pinFont(const QString& family, double pixels) {
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    // Rounded to whole pixels and kept at 1 or more, since a pixel size must be positive.
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setWeight(QFont::Bold);
    return font;
}

bool inside(double v) {
    // Both edges, 0 and 1, count as inside; NaN and infinities do not.
    return std::isfinite(v) && v >= 0.0 && v <= 1.0;
}

// The flag mark: a red pennant on a short pole, standing on the marker's upper right.
void paintFlag(QPainter& painter, const QPointF& centre, double r, double outline) {
    // The pole rises 1.15r from a foot half a radius up and right of the centre, so the flag
    // reaches about 1.65r above and right of the centre, within the 1.7r that paintPins keeps
    // clear.
    const QPointF foot = centre + QPointF(r * 0.5, -r * 0.5);
    const QPointF top = foot + QPointF(0, -r * 1.15);
    QPainterPath pennant;
    pennant.moveTo(top);
    pennant.lineTo(top + QPointF(r * 1.15, r * 0.42));
    pennant.lineTo(top + QPointF(0, r * 0.84));
    pennant.closeSubpath();
    // The pole is drawn with a thick pen before the brush is set; the pennant is then filled red
    // with a thinner outline.
    painter.setPen(QPen(kOutline, outline * 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(foot, top);
    painter.setBrush(kFlagRed);
    painter.setPen(QPen(kOutline, outline * 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(pennant);
}

}  // namespace

QColor pinColor(PlanStatus status) {
    switch (status) {
        case PlanStatus::done:
            return {0x06, 0x76, 0x47};
        case PlanStatus::inProgress:
            return {0x1D, 0x4F, 0xD7};
        case PlanStatus::leftWithReason:
            return {0x8A, 0x5A, 0x00};
        case PlanStatus::skipped:
        // Skipped and not-started structures share the grey below.
        case PlanStatus::notStarted:
            break;
    }
    // The plan bar's pale grey would not carry a white number: a darker grey of that family.
    return {0x5B, 0x65, 0x73};
}

void paintPins(QPainter& painter, const QRectF& picture, const std::vector<PinMark>& pins,
               const QString& fontFamily) {
    // isEmpty is also true for a zero or negative width or height.
    if (pins.empty() || picture.isEmpty()) return;
    const double shorter = std::min(picture.width(), picture.height());
    const double r = std::max(kMinRadius, shorter * kRadiusShare);
    const double outline = std::max(0.8, r * 0.14);
    const bool text = drawsText();
    // Fonts are made only when text is drawn.
    const QFont numberFont = text ? pinFont(fontFamily, r * 1.05) : QFont();
    const QFont labelFont = text ? pinFont(fontFamily, r * 0.95) : QFont();

    // Saved and restored so the hints, clip, pen, brush and font set here do not carry over to the
    // caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Intersected with any clip the caller already set.
    painter.setClipRect(picture, Qt::IntersectClip);
    for (const PinMark& pin : pins) {
        if (!inside(pin.x) || !inside(pin.y)) continue;
        const QString number = QString::number(pin.number);
        // Wider numbers stretch the marker into a pill rather than shrinking the digits.
        double halfWidth = r;
        if (text) {
            const double textWidth = QFontMetricsF(numberFont).horizontalAdvance(number);
            // Example: with r = 12, a number 30 wide gives max(12, 15 + 5.4) = 20.4, a pill 40.8
            // wide.
            halfWidth = std::max(r, textWidth / 2 + r * 0.45);
        }
        const double edge = outline / 2;
        const double reach = pin.flagged ? r * 1.7 : 0;  // the flag stands above and right
        QPointF centre(picture.left() + pin.x * picture.width(),
                       picture.top() + pin.y * picture.height());
        // The outer max keeps the upper bound at or above the lower one, as std::clamp needs; on a
        // picture too narrow the marker rests at the left edge. The right bound leaves room for
        // the flag.
        centre.setX(std::clamp(centre.x(), picture.left() + halfWidth + edge,
                               std::max(picture.left() + halfWidth + edge,
                                        picture.right() - std::max(halfWidth, reach) - edge)));
        // The top bound leaves room for the flag, which stands above the marker.
        centre.setY(std::clamp(
            centre.y(), picture.top() + std::max(r, reach) + edge,
            std::max(picture.top() + std::max(r, reach) + edge, picture.bottom() - r - edge)));

        const QRectF body(centre.x() - halfWidth, centre.y() - r, halfWidth * 2, r * 2);
        // The flag is drawn first so the marker covers the pole's foot.
        if (pin.flagged) paintFlag(painter, centre, r, outline);
        painter.setPen(QPen(kOutline, outline));
        painter.setBrush(pin.color);
        painter.drawRoundedRect(body, r, r);
        if (!text) continue;
        painter.setFont(numberFont);
        painter.setPen(Qt::white);
        painter.drawText(body, Qt::AlignCenter | Qt::TextSingleLine, number);
        if (pin.label.isEmpty()) continue;
        // The label on a white backing beside the marker, on whichever side has room.
        painter.setFont(labelFont);
        const QFontMetricsF metrics(labelFont);
        const QSizeF size(metrics.horizontalAdvance(pin.label) + r * 0.6,
                          metrics.height() + r * 0.2);
        QRectF box(QPointF(body.right() + r * 0.3, centre.y() - size.height() / 2), size);
        // A box that would run past the right edge is moved to the marker's left; anything beyond
        // the picture is cut off by the clip.
        if (box.right() > picture.right()) box.moveRight(body.left() - r * 0.3);
        painter.setPen(QPen(kOutline, outline * 0.5));
        painter.setBrush(QColor(255, 255, 255, 230));
        painter.drawRoundedRect(box, r * 0.25, r * 0.25);
        painter.setPen(kOutline);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, pin.label);
    }
    painter.restore();
}

QImage planWithPins(const QImage& picture, const std::vector<PinMark>& pins,
                    const QString& fontFamily) {
    if (picture.isNull()) return {};
    // Transparent parts of a drawing show as paper, not black.
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, picture);
    paintPins(painter, QRectF(QPointF(0, 0), QSizeF(out.size())), pins, fontFamily);
    // Ended before returning so that every drawing call has been applied to the image.
    painter.end();
    return out;
}

}  // namespace kestrova
