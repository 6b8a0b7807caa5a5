// The one painter of markup: shapes land where their fractions say on a picture of any size,
// in their colour with a dark outline, and labels stand on a backing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "models/markup_painter.h"

namespace kestrova {
namespace {

QImage grey(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    return image;
}

bool near(QColor a, QColor b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

int countNear(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), colour)) ++n;
    return n;
}

TEST(MarkupPainter, ARectangleIsDrawnAtItsFractionsAtAnySize) {
    const MarkupShape rect{MarkupKind::rect, {{0.25, 0.25}, {0.75, 0.75}}, kMarkupRed, "", 0.03};
    for (const QSize size : {QSize(80, 60), QSize(400, 300), QSize(300, 400)}) {
        const QImage marked = withMarkup(grey(size), {rect});
        ASSERT_EQ(marked.size(), size);
        // On the left edge of the box, halfway down: red; in its middle and outside: the picture.
        EXPECT_TRUE(near(marked.pixelColor(size.width() / 4, size.height() / 2), kMarkupRed))
            << size.width();
        EXPECT_TRUE(
            near(marked.pixelColor(size.width() / 2, size.height() / 2), QColor(128, 128, 128), 2));
        EXPECT_TRUE(near(marked.pixelColor(2, 2), QColor(128, 128, 128), 2));
        // A dark outline beside the stroke, where the stroke is wider than a pixel.
        if (size.width() < 300) continue;
        const int stroke = int(0.03 * std::min(size.width(), size.height()));
        EXPECT_LT(
            marked.pixelColor(size.width() / 4 - stroke / 2 - 1, size.height() / 2).lightness(),
            100)
            << size.width();
    }
}

TEST(MarkupPainter, DrawsOnTheRectangleOfThePictureWithinAnyPainter) {
    // A picture drawn at an offset and scaled: its markup goes with it, clipped to it.
    QImage page = grey({200, 200});
    page.fill(Qt::black);
    QPainter painter(&page);
    const QRectF picture(50, 100, 100, 50);
    painter.fillRect(picture, QColor(128, 128, 128));
    paintMarkup(painter, picture,
                {{MarkupKind::pen, {{0, 0.5}, {1, 0.5}}, kMarkupYellow, "", 0.1}});
    painter.end();
    EXPECT_TRUE(near(page.pixelColor(100, 125), kMarkupYellow));
    EXPECT_TRUE(near(page.pixelColor(30, 125), Qt::black, 2));
    EXPECT_TRUE(near(page.pixelColor(170, 125), Qt::black, 2));
}

TEST(MarkupPainter, LabelsAndMeasuredValuesStandOnABackingOfTheirColour) {
    const QImage marked = withMarkup(
        grey({400, 300}),
        {{MarkupKind::text, {{0.05, 0.05}}, kMarkupWhite, "Spall", kDefaultMarkupWidth},
         {MarkupKind::measure, {{0.2, 0.8}, {0.8, 0.8}}, kMarkupYellow, "0.6 mm", 0.004}});
    // A label's backing is a solid block; the text on it is dark.
    EXPECT_GT(countNear(marked, Qt::white), 200);
    EXPECT_GT(countNear(marked, kMarkupYellow), 200);
    int darkOnWhite = 0;
    for (int y = 15; y < 35; ++y)
        for (int x = 20; x < 70; ++x)
            if (marked.pixelColor(x, y).lightness() < 90) ++darkOnWhite;
    EXPECT_GT(darkOnWhite, 10);
}

TEST(MarkupPainter, NothingToDrawLeavesThePictureAsItWas) {
    const QImage picture = grey({40, 30});
    EXPECT_EQ(withMarkup(picture, {}), picture);
    EXPECT_EQ(withMarkup(picture,
                         drawableShapes(Json::parse(
                             R"([{"kind":"rect","points":[[0.1,0.1],[2,2]],"color":"#e53935"}])"))),
              picture);
}

}  // namespace
}  // namespace kestrova
