/*
 * Draws markup shapes over a picture and measures where they land. Shape points are fractions of
 * the picture rectangle, mapped to painter coordinates by placed, and metricsOf scales stroke,
 * outline and text size to the picture's shorter side. outlineOf builds the stroke paths, and both
 * paintMarkup and markupBounds use it so a selection frame matches what is drawn. Each shape is
 * painted dark halo first, then the filled arrowhead, then the coloured stroke on top, then its
 * label.
 */
#include "models/markup_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

namespace kestrova {
namespace {

// Semi-transparent black, used for the halo behind every stroke and the border of label backings.
const QColor kOutline(0, 0, 0, 170);

struct Metrics {
    double stroke;
    double outline;
    double textSize;
};

// Shape width is a fraction of the shorter side; e.g. a 1000×600 picture with width 0.005 gives
// stroke 3, outline 0.9 and text 19.2. minStroke and minText keep markup visible on small
// thumbnails.
Metrics metricsOf(const MarkupShape& shape, const QRectF& picture, const MarkupStyle& style) {
    const double shorter = std::min(picture.width(), picture.height());
    const double stroke = std::max(style.minStroke, shape.width * shorter);
    return {stroke, std::max(0.6, stroke * 0.3), std::max(style.minText, shorter * 0.032)};
}

// E.g. fraction (0.5, 0.25) on a picture at (10, 20) sized 200×100 gives (110, 45).
QPointF placed(const QPointF& fraction, const QRectF& picture) {
    return {picture.left() + fraction.x() * picture.width(),
            picture.top() + fraction.y() * picture.height()};
}

// Text needs fonts, which need a QGuiApplication; without one, labels are skipped both when
// painting and when measuring bounds.
bool drawsText() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFont labelFont(const MarkupStyle& style, double size) {
    QFont font = style.fontFamily.isEmpty() ? QFont() : QFont(style.fontFamily);
    // Rounded, and kept at least 1 because Qt rejects pixel sizes below 1.
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(QFont::DemiBold);
    return font;
}

// The outline of a stroke's path: the lines of the shape, and the arrow's head.
struct Outline {
    // Paths stroked with the pen: shape lines, the arrow's shaft and the measure's ticks.
    QPainterPath lines;
    // Paths filled with the shape's colour; only the arrowhead uses it.
    QPainterPath filled;
};

Outline outlineOf(const MarkupShape& shape, const QRectF& picture, const Metrics& m) {
    Outline out;
    // Assumes shape.points is not empty; a and b are the first and last points, which coincide for
    // a single point.
    const QPointF a = placed(shape.points.front(), picture);
    const QPointF b = placed(shape.points.back(), picture);
    switch (shape.kind) {
        case MarkupKind::pen:
            out.lines.moveTo(a);
            for (size_t i = 1; i < shape.points.size(); ++i)
                out.lines.lineTo(placed(shape.points[i], picture));
            break;
        case MarkupKind::arrow: {
            const QLineF line(a, b);
            // The head grows with the stroke but never drops below 6 units; e.g. stroke 3 gives
            // 10.5.
            const double head = std::max(m.stroke * 3.5, 6.0);
            // A zero-length arrow has no direction, so it gets no path and its bounds fall back to
            // its point.
            if (line.length() > 0) {
                const double angle = qDegreesToRadians(line.angle());
                const double spread = qDegreesToRadians(28.0);
                // Qt's angles run counter-clockwise with y down.
                auto wing = [&](double side) {
                    // Each wing points back from the tip (angle + π) and turns 28° to either side;
                    // the sine is negated because y grows downward.
                    const double t = angle + M_PI + side * spread;
                    return b + QPointF(std::cos(t) * head, -std::sin(t) * head);
                };
                QPolygonF tip{b, wing(1), wing(-1)};
                out.filled.addPolygon(tip);
                out.filled.closeSubpath();
                // The line stops inside the head, so its end does not poke through the tip.
                const QLineF shaft(a, b);
                // E.g. a 100-unit arrow with head 10 keeps a shaft of 94; an arrow shorter than
                // 0.6 of the head collapses the shaft to its start.
                const double keep = std::max(0.0, shaft.length() - head * 0.6);
                out.lines.moveTo(a);
                out.lines.lineTo(shaft.pointAt(keep / shaft.length()));
            }
            break;
        }
        case MarkupKind::ellipse:
            // normalized() keeps the box valid whichever way the two corners were dragged.
            out.lines.addEllipse(QRectF(a, b).normalized());
            break;
        case MarkupKind::rect:
            out.lines.addRect(QRectF(a, b).normalized());
            break;
        case MarkupKind::measure: {
            out.lines.moveTo(a);
            out.lines.lineTo(b);
            const QLineF line(a, b);
            if (line.length() > 0) {
                // The tick runs along the unit normal, scaled to max(2.5 × stroke, 4), and is
                // drawn across both ends.
                const QLineF normal = line.normalVector().unitVector();
                const QPointF tick = (normal.p2() - normal.p1()) * std::max(m.stroke * 2.5, 4.0);
                for (const QPointF& end : {a, b}) {
                    out.lines.moveTo(end - tick);
                    out.lines.lineTo(end + tick);
                }
            }
            break;
        }
        // Text shapes have no path; they show only as a label.
        case MarkupKind::text:
            break;
    }
    return out;
}

// The label's box: a text label's top left at its point, a measure value centred on the line;
// moved back onto the picture where it would leave it.
QRectF labelBox(const MarkupShape& shape, const QRectF& picture, const QFont& font) {
    const QFontMetricsF metrics(font);
    // Padding follows the font height, so the backing scales with the text.
    const double padX = metrics.height() * 0.35, padY = metrics.height() * 0.15;
    const QSizeF size(metrics.horizontalAdvance(shape.text) + 2 * padX,
                      metrics.height() + 2 * padY);
    QRectF box(QPointF(), size);
    if (shape.kind == MarkupKind::text)
        box.moveTopLeft(placed(shape.points.front(), picture));
    else
        box.moveCenter(
            (placed(shape.points.front(), picture) + placed(shape.points.back(), picture)) / 2);
    // Right and bottom are corrected before left and top, so a label larger than the picture ends
    // up aligned to the picture's top-left corner.
    if (box.right() > picture.right()) box.moveRight(picture.right());
    if (box.bottom() > picture.bottom()) box.moveBottom(picture.bottom());
    if (box.left() < picture.left()) box.moveLeft(picture.left());
    if (box.top() < picture.top()) box.moveTop(picture.top());
    return box;
}

bool hasLabel(const MarkupShape& shape) {
    // A blank or whitespace-only text draws no label, and other kinds never have one.
    return (shape.kind == MarkupKind::text || shape.kind == MarkupKind::measure) &&
           !shape.text.trimmed().isEmpty();
}

void drawLabel(QPainter& painter, const MarkupShape& shape, const QRectF& picture, const Metrics& m,
               const MarkupStyle& style) {
    if (!hasLabel(shape) || !drawsText()) return;
    const QFont font = labelFont(style, m.textSize);
    const QRectF box = labelBox(shape, picture, font);
    const QColor backing(shape.color);
    // Dark text on the light colours, white on the red.
    const QColor ink = qGray(backing.rgb()) > 150 ? QColor(20, 20, 20) : QColor(Qt::white);
    const double radius = box.height() * 0.22;
    painter.setPen(QPen(kOutline, std::max(1.0, m.outline)));
    painter.setBrush(backing);
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, shape.text);
}

}  // namespace

void paintMarkup(QPainter& painter, const QRectF& picture, const std::vector<MarkupShape>& shapes,
                 const MarkupStyle& style) {
    // Returning before save() leaves the painter's state untouched when there is nothing to draw.
    if (shapes.empty() || picture.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Intersecting with any existing clip keeps markup inside both the picture and whatever the
    // caller already clipped.
    painter.setClipRect(picture, Qt::IntersectClip);
    for (size_t i = 0; i < shapes.size(); ++i) {
        const MarkupShape& shape = shapes[i];
        const Metrics m = metricsOf(shape, picture, style);
        const Outline outline = outlineOf(shape, picture, m);
        const QColor color(shape.color);
        painter.setBrush(Qt::NoBrush);
        if (!outline.lines.isEmpty()) {
            // The halo pen is wider by twice the outline, so once the coloured stroke covers it, a
            // dark rim of outline width shows on each side.
            painter.setPen(QPen(kOutline, m.stroke + 2 * m.outline, Qt::SolidLine, Qt::RoundCap,
                                Qt::RoundJoin));
            painter.drawPath(outline.lines);
        }
        if (!outline.filled.isEmpty()) {
            // The arrowhead is filled with the shape's colour and ringed by the halo colour.
            painter.setPen(
                QPen(kOutline, 2 * m.outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(color);
            painter.drawPath(outline.filled);
            painter.setBrush(Qt::NoBrush);
        }
        // The coloured stroke goes after the halo and head so it sits on top of both.
        if (!outline.lines.isEmpty()) {
            painter.setPen(QPen(color, m.stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(outline.lines);
        }
        drawLabel(painter, shape, picture, m, style);
        // style.selected is compared by index, so -1 never matches.
        if (static_cast<int>(i) == style.selected) {
            const QRectF frame = markupBounds(shape, picture, style).adjusted(-3, -3, 3, 3);
            painter.setBrush(Qt::NoBrush);
            // A dark solid frame under white dashes keeps the selection visible on both light and
            // dark pictures.
            painter.setPen(QPen(QColor(0, 0, 0, 200), 3));
            painter.drawRect(frame);
            QPen dashes(Qt::white, 1.5, Qt::DashLine);
            painter.setPen(dashes);
            painter.drawRect(frame);
        }
    }
    painter.restore();
}

QImage withMarkup(const QImage& upright, const std::vector<MarkupShape>& shapes,
                  const MarkupStyle& style) {
    // The conversion gives a copy in a paintable format; a null source gives a null result, which
    // is returned undrawn.
    QImage out = upright.convertToFormat(QImage::Format_RGB32);
    if (out.isNull() || shapes.empty()) return out;
    QPainter painter(&out);
    // The picture rectangle is the whole image, so point fractions map straight to image pixels.
    paintMarkup(painter, QRectF(QPointF(0, 0), QSizeF(out.size())), shapes, style);
    // The painter is ended before returning, so all drawing is finished in out.
    painter.end();
    return out;
}

QRectF markupBounds(const MarkupShape& shape, const QRectF& picture, const MarkupStyle& style) {
    const Metrics m = metricsOf(shape, picture, style);
    const Outline outline = outlineOf(shape, picture, m);
    // Half the stroke plus the outline covers the pen's width and its halo.
    const double grow = m.stroke / 2 + m.outline;
    QRectF box = outline.lines.boundingRect().united(outline.filled.boundingRect());
    // A null bounding rect means there is no path, as for a text shape, so it is not grown.
    if (!box.isNull()) box = box.adjusted(-grow, -grow, grow, grow);
    if (hasLabel(shape) && drawsText()) {
        const QRectF label = labelBox(shape, picture, labelFont(style, m.textSize));
        box = box.isNull() ? label : box.united(label);
    }
    // A shape with no path and no label, such as a zero-length arrow or a text without words,
    // still gets a small box around its first point so it can be framed.
    if (box.isNull()) {
        const QPointF at = placed(shape.points.front(), picture);
        box = QRectF(at, at).adjusted(-grow, -grow, grow, grow);
    }
    return box;
}

}  // namespace kestrova
