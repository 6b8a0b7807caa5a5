#include "theme/icon.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <cmath>
#include <functional>

namespace kestrova {
namespace {

using Draw = std::function<void(QPainter&, const QColor&)>;

QPen pen(const QColor& color, qreal width = 2.0) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void stroke(QPainter& p, const QColor& color, const QPainterPath& path, qreal width = 2.0) {
    p.setPen(pen(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void fill(QPainter& p, const QColor& color, const QPainterPath& path) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}

// The outline of a stroked path, to cut a shape out of a filled one.
QPainterPath outlineOf(const QPainterPath& path, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

QPainterPath circle(qreal cx, qreal cy, qreal r) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    return path;
}

QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    return path;
}

QPainterPath tick() {
    return polyline({{7.5, 12.3}, {10.6, 15.3}, {16.5, 9.2}});
}

QPainterPath house() {
    QPainterPath path = polyline({{3.5, 10.2},
                                  {12, 3.2},
                                  {20.5, 10.2},
                                  {20.5, 20.5},
                                  {14.5, 20.5},
                                  {14.5, 14.5},
                                  {9.5, 14.5},
                                  {9.5, 20.5},
                                  {3.5, 20.5}});
    path.closeSubpath();
    return path;
}

QPainterPath flask() {
    QPainterPath path;
    path.moveTo(9.8, 3.5);
    path.lineTo(9.8, 9.2);
    path.lineTo(4.4, 18.6);
    path.quadTo(3.6, 20.5, 5.8, 20.5);
    path.lineTo(18.2, 20.5);
    path.quadTo(20.4, 20.5, 19.6, 18.6);
    path.lineTo(14.2, 9.2);
    path.lineTo(14.2, 3.5);
    return path;
}

QPainterPath star(qreal cx, qreal cy, qreal r) {
    QPainterPath path;
    path.moveTo(cx, cy - r);
    path.quadTo(cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    path.quadTo(cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    path.quadTo(cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    path.quadTo(cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    return path;
}

QPainterPath plusShape(qreal cx, qreal cy, qreal arm, qreal thickness) {
    const qreal t = thickness / 2;
    QPainterPath path = polyline({{cx - t, cy - arm},
                                  {cx + t, cy - arm},
                                  {cx + t, cy - t},
                                  {cx + arm, cy - t},
                                  {cx + arm, cy + t},
                                  {cx + t, cy + t},
                                  {cx + t, cy + arm},
                                  {cx - t, cy + arm},
                                  {cx - t, cy + t},
                                  {cx - arm, cy + t},
                                  {cx - arm, cy - t},
                                  {cx - t, cy - t}});
    path.closeSubpath();
    return path;
}

QPainterPath badge() {
    QPainterPath path;
    constexpr int kPoints = 12;
    for (int i = 0; i <= kPoints * 2; ++i) {
        const qreal angle = M_PI * i / kPoints - M_PI / 2;
        const qreal r = i % 2 == 0 ? 10.2 : 8.4;
        const QPointF point(12 + r * std::cos(angle), 12 + r * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

const QHash<QString, Draw>& icons() {
    static const QHash<QString, Draw> table = {
        {"home_outline", [](QPainter& p, const QColor& c) { stroke(p, c, house()); }},
        {"home",
         [](QPainter& p, const QColor& c) { fill(p, c, outlineOf(house(), 2).united(house())); }},
        {"flask_outline",
         [](QPainter& p, const QColor& c) {
             stroke(p, c, flask());
             stroke(p, c, polyline({{8, 3.5}, {16, 3.5}}));
         }},
        {"flask",
         [](QPainter& p, const QColor& c) {
             stroke(p, c, flask());
             stroke(p, c, polyline({{8, 3.5}, {16, 3.5}}));
             QPainterPath liquid = polyline({{7.2, 14}, {16.8, 14}, {19.2, 19.3}, {4.8, 19.3}});
             liquid.closeSubpath();
             fill(p, c, liquid);
         }},
        {"info_outline",
         [](QPainter& p, const QColor& c) {
             stroke(p, c, circle(12, 12, 9));
             stroke(p, c, polyline({{12, 11}, {12, 16.5}}));
             fill(p, c, circle(12, 7.8, 1.25));
         }},
        {"info",
         [](QPainter& p, const QColor& c) {
             QPainterPath mark = outlineOf(polyline({{12, 11}, {12, 16.5}}), 2);
             mark.addPath(circle(12, 7.8, 1.25));
             fill(p, c, circle(12, 12, 10).subtracted(mark));
         }},
        {"sparkle",
         [](QPainter& p, const QColor& c) {
             fill(p, c, star(10, 13.5, 7.5));
             fill(p, c, star(18.2, 5.8, 3.4));
             fill(p, c, star(18.8, 18.6, 2.4));
         }},
        {"add_circle",
         [](QPainter& p, const QColor& c) {
             fill(p, c, circle(12, 12, 10).subtracted(plusShape(12, 12, 5.2, 2.2)));
         }},
        {"folder_zip",
         [](QPainter& p, const QColor& c) {
             QPainterPath folder = polyline(
                 {{3.5, 5.5}, {9.5, 5.5}, {11.5, 7.5}, {20.5, 7.5}, {20.5, 19}, {3.5, 19}});
             folder.closeSubpath();
             stroke(p, c, folder);
             for (qreal y : {9.0, 12.0}) stroke(p, c, polyline({{15, y}, {15, y + 1}}), 2.2);
             for (qreal y : {10.5, 13.5}) stroke(p, c, polyline({{17, y}, {17, y + 1}}), 2.2);
             stroke(p, c, polyline({{15, 15.5}, {17, 15.5}, {17, 17}, {15, 17}, {15, 15.5}}), 1.6);
         }},
        {"arrow_forward",
         [](QPainter& p, const QColor& c) {
             stroke(p, c, polyline({{4.5, 12}, {19, 12}}));
             stroke(p, c, polyline({{13, 6}, {19, 12}, {13, 18}}));
         }},
        {"arrow_back",
         [](QPainter& p, const QColor& c) {
             stroke(p, c, polyline({{19.5, 12}, {5, 12}}));
             stroke(p, c, polyline({{11, 6}, {5, 12}, {11, 18}}));
         }},
        {"chevron_right",
         [](QPainter& p, const QColor& c) {
             stroke(p, c, polyline({{9.5, 6}, {15.5, 12}, {9.5, 18}}));
         }},
        {"globe",
         [](QPainter& p, const QColor& c) {
             stroke(p, c, circle(12, 12, 9), 1.8);
             QPainterPath meridian;
             meridian.addEllipse(QPointF(12, 12), 3.8, 9);
             stroke(p, c, meridian, 1.6);
             stroke(p, c, polyline({{3, 12}, {21, 12}}), 1.6);
             stroke(p, c, polyline({{4.6, 7.5}, {19.4, 7.5}}), 1.4);
             stroke(p, c, polyline({{4.6, 16.5}, {19.4, 16.5}}), 1.4);
         }},
        {"construction",
         [](QPainter& p, const QColor& c) {
             // A spanner: an open ring head on a long handle.
             QPainterPath head = circle(15.5, 8.5, 5);
             QPainterPath jaw = polyline({{15.5, 8.5}, {22, 2}, {24, 6}, {17.5, 10.5}});
             jaw.closeSubpath();
             head = head.subtracted(circle(15.5, 8.5, 2.2)).subtracted(jaw);
             QPainterPath handle = outlineOf(polyline({{12.2, 11.8}, {4.5, 19.5}}), 3.6);
             fill(p, c, head.united(handle));
         }},
        {"open_in_new",
         [](QPainter& p, const QColor& c) {
             stroke(p, c,
                    polyline({{19.5, 13.5}, {19.5, 19.5}, {4.5, 19.5}, {4.5, 4.5}, {10.5, 4.5}}));
             stroke(p, c, polyline({{14, 4.5}, {19.5, 4.5}, {19.5, 10}}));
             stroke(p, c, polyline({{19.5, 4.5}, {11, 13}}));
         }},
        {"camera",
         [](QPainter& p, const QColor& c) {
             QPainterPath body = polyline({{3.5, 7.5},
                                           {8, 7.5},
                                           {9.5, 5},
                                           {14.5, 5},
                                           {16, 7.5},
                                           {20.5, 7.5},
                                           {20.5, 19},
                                           {3.5, 19}});
             body.closeSubpath();
             stroke(p, c, body);
             stroke(p, c, circle(12, 13, 3.4));
         }},
        {"photo_library",
         [](QPainter& p, const QColor& c) {
             stroke(p, c, polyline({{7.5, 3.5}, {20.5, 3.5}, {20.5, 16.5}}));
             QPainterPath frame;
             frame.addRect(QRectF(3.5, 7.5, 13, 13));
             stroke(p, c, frame);
             stroke(p, c, polyline({{5.5, 18}, {9, 14}, {11.5, 16.5}, {13, 15}, {14.5, 18}}), 1.6);
         }},
        {"image",
         [](QPainter& p, const QColor& c) {
             QPainterPath frame;
             frame.addRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
             stroke(p, c, frame);
             stroke(p, c, polyline({{6, 17}, {10, 12.5}, {13, 15.5}, {15.5, 13}, {18.5, 17}}), 1.8);
             fill(p, c, circle(9, 8.6, 1.6));
         }},
        {"verified",
         [](QPainter& p, const QColor& c) {
             fill(p, c, badge().subtracted(outlineOf(tick(), 2.2)));
         }},
        {"check",
         [](QPainter& p, const QColor& c) {
             stroke(p, c, polyline({{5, 12.5}, {9.5, 17}, {19, 7.5}}));
         }},
        {"status_notStarted",
         [](QPainter& p, const QColor& c) { stroke(p, c, circle(12, 12, 8.5)); }},
        {"status_inProgress",
         [](QPainter& p, const QColor& c) {
             stroke(p, c, circle(12, 13, 8));
             stroke(p, c, polyline({{9.5, 2.8}, {14.5, 2.8}}));
             QPainterPath part;
             part.moveTo(12, 13);
             part.arcTo(QRectF(7, 8, 10, 10), 90, -135);
             part.closeSubpath();
             fill(p, c, part);
         }},
        {"status_done",
         [](QPainter& p, const QColor& c) {
             fill(p, c, circle(12, 12, 10).subtracted(outlineOf(tick(), 2.2)));
         }},
        {"status_leftWithReason",
         [](QPainter& p, const QColor& c) {
             fill(p, c,
                  circle(12, 12, 10).subtracted(outlineOf(polyline({{7.5, 12}, {16.5, 12}}), 2.4)));
         }},
        {"status_skipped",
         [](QPainter& p, const QColor& c) {
             QPainterPath arc;
             arc.moveTo(4.5, 17);
             arc.cubicTo(5.5, 9.5, 14, 7, 19, 12.5);
             stroke(p, c, arc);
             stroke(p, c, polyline({{19.5, 6.5}, {19.5, 12.8}, {13.2, 12.8}}));
         }},
    };
    return table;
}

}  // namespace

bool drawIcon(QPainter& painter, const QString& name, const QColor& color) {
    const auto it = icons().constFind(name);
    if (it == icons().constEnd()) return false;
    (*it)(painter, color);
    return true;
}

bool Icon::exists(const QString& name) {
    return icons().contains(name);
}

Icon::Icon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(24, 24);
}

void Icon::setName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    emit nameChanged();
    update();
}

void Icon::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    emit colorChanged();
    update();
}

void Icon::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    painter->translate((width() - side) / 2, (height() - side) / 2);
    painter->scale(side / 24.0, side / 24.0);
    drawIcon(*painter, name_, color_);
}

}  // namespace kestrova
