#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <array>

namespace kestrova {

// One soft colour blob of the site background: a radial fade from the colour to transparent.
struct Blob {
    QPointF centre;  // in pixels
    qreal radius;
    QColor color;
};

// The four blobs for an area of this size, near its four corners.
std::array<Blob, 4> siteBlobs(qreal width, qreal height);

// The page background: the page colour with the four blobs over it.
class BlobPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

  public:
    explicit BlobPainter(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

}  // namespace kestrova
