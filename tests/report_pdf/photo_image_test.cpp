#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "report_pdf/photo_image.h"

namespace kestrova {
namespace {

QByteArray encode(const QImage& image, const char* format = "JPEG") {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// An image in vertical bands of the given colours, left to right.
QImage bands(QSize size, const std::vector<QColor>& colours) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    const double w = static_cast<double>(size.width()) / colours.size();
    for (std::size_t i = 0; i < colours.size(); ++i)
        p.fillRect(QRectF(i * w, 0, w, size.height()), colours[i]);
    return image;
}

// The JPEG with an orientation tag saying it is shown turned a quarter clockwise.
QByteArray withQuarterTurnTag(const QByteArray& jpeg) {
    const QByteArray exif = QByteArray::fromHex(
        "ffe10022"                  // APP1 marker and length
        "457869660000"              // "Exif" and padding
        "4d4d002a00000008"          // big-endian TIFF header, first directory at 8
        "0001"                      // one entry
        "011200030000000100060000"  // orientation, short, 1 value: 6
        "00000000");                // no further directory
    return jpeg.left(2) + exif + jpeg.mid(2);
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

TEST(PhotoImage, TheTileBoxNeeds300DotsPerInch) {
    EXPECT_EQ(tilePixels(), QSize(667, 479));
}

TEST(PhotoImage, ALargePhotoIsScaledToCoverTheBoxAndCroppedCentred) {
    const QImage decoded =
        decodeToCover(encode(bands({3000, 1000}, {Qt::red, Qt::green, Qt::blue})), tilePixels());
    ASSERT_EQ(decoded.size(), tilePixels());
    // Scaled to 1437 x 479 and cut to the middle 667: about 94 pixels of each outer band stay.
    EXPECT_TRUE(near(decoded.pixelColor(2, 240), Qt::red));
    EXPECT_TRUE(near(decoded.pixelColor(85, 240), Qt::red));
    EXPECT_TRUE(near(decoded.pixelColor(105, 240), Qt::green));
    EXPECT_TRUE(near(decoded.pixelColor(333, 240), Qt::green));
    EXPECT_TRUE(near(decoded.pixelColor(560, 240), Qt::green));
    EXPECT_TRUE(near(decoded.pixelColor(585, 240), Qt::blue));
}

TEST(PhotoImage, ASmallPhotoIsCroppedToTheBoxShapeButNotEnlarged) {
    const QImage png = decodeToCover(encode(bands({300, 300}, {Qt::red}), "PNG"), tilePixels());
    EXPECT_EQ(png.size(), QSize(300, 215));
    const QImage jpeg = decodeToCover(encode(bands({200, 600}, {Qt::red}), "JPEG"), tilePixels());
    EXPECT_EQ(jpeg.size(), QSize(200, 144));
}

TEST(PhotoImage, APhotoTaggedAsTurnedIsDrawnUpright) {
    // Stored on its side: shown turned clockwise, its left band ends up on top.
    const QByteArray tagged = withQuarterTurnTag(encode(bands({1000, 2000}, {Qt::red, Qt::blue})));
    const QImage decoded = decodeToCover(tagged, tilePixels());
    ASSERT_EQ(decoded.size(), tilePixels());
    EXPECT_TRUE(near(decoded.pixelColor(333, 20), Qt::red));
    EXPECT_TRUE(near(decoded.pixelColor(333, 460), Qt::blue));
}

TEST(PhotoImage, BytesThatAreNoImageGiveNone) {
    EXPECT_TRUE(decodeToCover(QByteArray(), tilePixels()).isNull());
    EXPECT_TRUE(decodeToCover("not an image at all", tilePixels()).isNull());
    const QByteArray jpeg = encode(bands({800, 600}, {Qt::red}));
    EXPECT_TRUE(decodeToCover(jpeg.left(200), tilePixels()).isNull());
}

}  // namespace
}  // namespace kestrova
