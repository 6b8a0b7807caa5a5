#pragma once

#include <QColor>
#include <QImage>
#include <QQuickImageProvider>
#include <QSize>

namespace kestrova {

// The soft shadow of a rounded rectangle, blurred with a Gaussian of sigma, in one colour.
// With a body size, the whole shadow of a body that size; without, a nine-patch whose
// borders are borderFor(radius, sigma) wide, to stretch under a body of any size not
// smaller than twice its radius plus twice the reach.
QImage softShadow(QSize body, qreal radius, qreal sigma, const QColor& color);

// How far a shadow reaches beyond its body: two sigmas, past which it is invisible.
int shadowReach(qreal sigma);
// The border of a nine-patch shadow: the reach outside, the corner and the reach inside.
int shadowBorder(qreal radius, qreal sigma);

// "image://kestrova/shadow/<radius>/<sigma>/<aarrggbb>" gives the nine-patch, and
// "image://kestrova/shadow/<radius>/<sigma>/<aarrggbb>/<width>x<height>" the whole shadow
// of a body of that size (small bodies: logo tiles, badges). Images are made once and kept.
class ShadowImageProvider : public QQuickImageProvider {
  public:
    ShadowImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace kestrova
