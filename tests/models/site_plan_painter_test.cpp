// Pins on a site plan: round numbered markers in their status colour, wholly on the picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "models/site_plan_painter.h"

namespace kestrova {
namespace {

QImage white(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool near(QColor a, QColor b, int tolerance = 30) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

int countNear(const QImage& image, QColor colour, QRect within = {}) {
    if (within.isNull()) within = image.rect();
    within &= image.rect();
    int n = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (near(image.pixelColor(x, y), colour)) ++n;
    return n;
}

const QColor kRed(0xB4, 0x23, 0x18);

TEST(SitePlanPainter, MarkerInItsColourWithAWhiteNumberAtThePinAtAnySize) {
    const QColor done = pinColor(PlanStatus::done);
    for (const QSize size : {QSize(60, 40), QSize(400, 300), QSize(1500, 2000)}) {
        SCOPED_TRACE(size.width());
        const QImage marked = planWithPins(white(size), {{7, "", done, false, 0.5, 0.5}});
        ASSERT_EQ(marked.size(), size);
        const QPoint at(size.width() / 2, size.height() / 2);
        const int r = int(std::max(7.0, 0.02 * std::min(size.width(), size.height())));
        // Left of the number and below it: the status colour; inside the marker the number is
        // white; far from the pin the picture is untouched.
        EXPECT_TRUE(near(marked.pixelColor(at + QPoint(-r * 3 / 4, 0)), done));
        EXPECT_TRUE(near(marked.pixelColor(at + QPoint(0, r * 3 / 4)), done));
        EXPECT_GT(countNear(marked, Qt::white, QRect(at - QPoint(r / 2, r / 2), QSize(r, r))), 0);
        EXPECT_EQ(marked.pixelColor(at + QPoint(r * 2, r * 2)), QColor(Qt::white));
        // A dark outline round the marker.
        EXPECT_LT(marked.pixelColor(at + QPoint(0, r - 1)).lightness(), 110);
        // No flag mark on an unflagged pin.
        EXPECT_EQ(countNear(marked, kRed), 0);
    }
}

TEST(SitePlanPainter, PinsOffThePictureDrawNothing) {
    const double nan = std::nan("");
    const QColor colour = pinColor(PlanStatus::inProgress);
    const std::vector<PinMark> off = {{1, "A", colour, true, 1.2, 0.5},
                                      {2, "B", colour, true, 0.5, -0.01},
                                      {3, "C", colour, true, nan, 0.5}};
    const QImage marked = planWithPins(white({200, 200}), off);
    EXPECT_EQ(countNear(marked, Qt::white, {}), 200 * 200);
}

TEST(SitePlanPainter, PinsAtTheEdgesAreDrawnWhole) {
    // A flagged marker in a corner shows about as much of its colour and of the flag's red as
    // one in the middle: it is moved inside rather than cut off (which would lose half or
    // three quarters of it).
    const QColor colour = pinColor(PlanStatus::notStarted);
    const QSize size(1000, 800);
    const auto covered = [&](double x, double y) {
        const QImage marked = planWithPins(white(size), {{12, "", colour, true, x, y}});
        return std::pair{countNear(marked, colour), countNear(marked, kRed)};
    };
    const auto [middle, middleFlag] = covered(0.5, 0.5);
    ASSERT_GT(middle, 300);
    ASSERT_GT(middleFlag, 40);
    for (const auto& [x, y] : {std::pair{1.0, 1.0}, {0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}}) {
        const auto [corner, cornerFlag] = covered(x, y);
        EXPECT_GT(corner, middle * 4 / 5) << x << "," << y;
        EXPECT_GT(cornerFlag, middleFlag * 4 / 5) << x << "," << y;
    }
}

TEST(SitePlanPainter, DrawsOverThePictureRectangleOnly) {
    // A picture drawn at an offset: the pin lands at its fractions of that rectangle.
    QImage page(400, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    const QRectF picture(100, 200, 200, 100);
    const QColor colour = pinColor(PlanStatus::done);
    paintPins(painter, picture, {{1, "", colour, false, 0.25, 0.5}});
    painter.end();
    EXPECT_GT(countNear(page, colour, QRect(140, 240, 20, 20)), 50);
    EXPECT_EQ(countNear(page, colour), countNear(page, colour, QRect(140, 240, 20, 20)));
}

TEST(SitePlanPainter, StatusColoursDiffer) {
    const QColor done = pinColor(PlanStatus::done);
    const QColor progress = pinColor(PlanStatus::inProgress);
    const QColor notStarted = pinColor(PlanStatus::notStarted);
    EXPECT_FALSE(near(done, progress));
    EXPECT_FALSE(near(done, notStarted));
    EXPECT_FALSE(near(progress, notStarted));
    // Each dark enough for a white number.
    for (const QColor& c : {done, progress, notStarted}) EXPECT_LT(c.lightness(), 140);
}

TEST(SitePlanPainter, TransparentPartsOfAPictureBecomePaper) {
    QImage clear(50, 50, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QImage marked = planWithPins(clear, {});
    EXPECT_EQ(marked.pixelColor(10, 10), QColor(Qt::white));
}

}  // namespace
}  // namespace kestrova
