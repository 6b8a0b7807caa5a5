/*
 * Renders soft shadows of rounded rectangles on the CPU and serves them to QML by image id.
 * softShadow paints the shape's coverage into an alpha mask with the reach as margin on every
 * side, blurs it with a normalized Gaussian in two passes, rows then columns, and tints it as
 * premultiplied colour. The provider parses each id into those arguments and keeps every result in
 * one mutex-guarded cache.
 */
#include "widgets/shadow_provider.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kestrova {
namespace {

// Blurs one channel in place along rows (stride 1) or columns (stride width).
void blurLine(std::vector<float>& values, int count, int stride, int lines, int lineStep,
              const std::vector<float>& kernel) {
    const int half = static_cast<int>(kernel.size() / 2);
    // Sums go to a scratch line so that each one reads only unblurred values of this line.
    std::vector<float> line(count);
    for (int l = 0; l < lines; ++l) {
        float* start = values.data() + l * lineStep;
        for (int i = 0; i < count; ++i) {
            float sum = 0;
            for (int k = -half; k <= half; ++k) {
                const int j = i + k;
                // Samples past the ends count as zero, so edges fade toward transparent.
                if (j >= 0 && j < count) sum += start[j * stride] * kernel[k + half];
            }
            line[i] = sum;
        }
        for (int i = 0; i < count; ++i) start[i * stride] = line[i];
    }
}

}  // namespace

int shadowReach(qreal sigma) {
    return static_cast<int>(std::ceil(2 * sigma));
}

int shadowBorder(qreal radius, qreal sigma) {
    // For example, radius 6 and sigma 4 give 2 × 8 + 6 = 22.
    return 2 * shadowReach(sigma) + static_cast<int>(std::ceil(radius));
}

QImage softShadow(QSize body, qreal radius, qreal sigma, const QColor& color) {
    const int reach = shadowReach(sigma);
    if (!body.isValid() || body.isEmpty()) {
        // Without a usable body, the smallest one holding both corners, the reach inside and a
        // one-pixel middle to stretch: radius 6 and sigma 4 give side 2 × (6 + 8) + 1 = 29, and an
        // image 45 wide.
        const int side = 2 * (static_cast<int>(std::ceil(radius)) + reach) + 1;
        body = QSize(side, side);
    }
    const int width = body.width() + 2 * reach;
    const int height = body.height() + 2 * reach;

    QImage shape(width, height, QImage::Format_Alpha8);
    shape.fill(0);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(reach, reach, body.width(), body.height()), radius, radius);
    }
    std::vector<float> alpha(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            alpha[static_cast<size_t>(y) * width + x] = shape.constScanLine(y)[x] / 255.0f;

    // The kernel spans three sigmas each side, beyond the two-sigma margin: sigma 4 gives half 12
    // and 25 taps.
    const int half = static_cast<int>(std::ceil(3 * sigma));
    std::vector<float> kernel(2 * half + 1);
    float total = 0;
    for (int i = -half; i <= half; ++i) {
        kernel[i + half] = std::exp(-(i * i) / static_cast<float>(2 * sigma * sigma));
        total += kernel[i + half];
    }
    for (float& k : kernel) k /= total;
    blurLine(alpha, width, 1, height, width, kernel);
    blurLine(alpha, height, width, width, 1, kernel);

    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Coverage times the colour's alpha scales every channel, as the premultiplied format
            // requires.
            const float a = alpha[static_cast<size_t>(y) * width + x] * color.alphaF();
            row[x] = qRgba(qRound(color.red() * a), qRound(color.green() * a),
                           qRound(color.blue() * a), qRound(255 * a));
        }
    }
    return shadow;
}

ShadowImageProvider::ShadowImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage ShadowImageProvider::requestImage(const QString& id, QSize* size, const QSize&) {
    static QMutex mutex;
    static QHash<QString, QImage> made;
    QMutexLocker lock(&mutex);
    auto it = made.find(id);
    if (it == made.end()) {
        // shadow/<radius>/<sigma>/<colour>[/<width>x<height>]
        const QStringList parts = id.split(QLatin1Char('/'));
        QImage image;
        if (parts.size() >= 4 && parts[0] == QLatin1String("shadow")) {
            QSize body;
            if (parts.size() == 5) {
                const QStringList wh = parts[4].split(QLatin1Char('x'));
                if (wh.size() == 2) body = QSize(wh[0].toInt(), wh[1].toInt());
            }
            // Radius is held to 0–200 and sigma to 0.5–100; unparsable text reads as 0, giving
            // radius 0 or sigma 0.5.
            const qreal radius = std::clamp(parts[1].toDouble(), 0.0, 200.0);
            const qreal sigma = std::clamp(parts[2].toDouble(), 0.5, 100.0);
            // A body over 4000 pixels a side gets a null image; a missing, malformed or empty size
            // makes softShadow give the nine-patch.
            if (body.width() <= 4000 && body.height() <= 4000)
                image = softShadow(body, radius, sigma, QColor(QLatin1Char('#') + parts[3]));
        }
        // Null results are kept too, so a bad id is parsed only once.
        it = made.insert(id, image);
    }
    if (size) *size = it->size();
    return *it;
}

}  // namespace kestrova
