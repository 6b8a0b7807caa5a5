/*
 * Checks planPictureFrom and planPageCount against pictures, damaged or foreign files, and PDFs
 * built here. Helpers make every input in memory: encoded images, a two-page PDF drawn with
 * QPdfWriter, and minimal PDFs written object by object with a matching cross-reference table. The
 * first test fixes which inputs are refused with which message, and that accepted pictures pass
 * through byte for byte. The second test fixes that a chosen PDF page comes back as a PNG drawn at
 * 200 dpi.
 */
#include "platform/plan_picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace kestrova {
namespace {

// The refusal texts must match what the functions return word for word.
const QString kNotAPlan = "This file is not a picture or a PDF drawing.";
const QString kNoPages = "This PDF has no pages.";
const QString kLocked =
    "This PDF is locked with a password. Open it, save a copy without a password, and add that.";

// Encodes the image in the named Qt format into memory and returns the bytes.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 40 by 30 picture filled with one colour.
QImage sample() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// Page one A5 and blank; page two A6 landscape with a red block in the middle.
QByteArray twoPagePdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dpi one pixel is one point, so the page rectangle below is in points.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    painter.drawLine(0, 0, 10, 10);
    writer.setPageSize(QPageSize(QPageSize::A6));
    writer.setPageOrientation(QPageLayout::Landscape);
    // The new size and orientation apply from the page begun here; the first page stays A5
    // portrait.
    writer.newPage();
    const QRect page(QPoint(), writer.pageLayout().fullRectPixels(72).size());
    // A 40 by 40 square centred on the page, so the centre pixel of the drawn picture is red.
    painter.fillRect(QRect(page.center() - QPoint(20, 20), QSize(40, 40)), Qt::red);
    painter.end();
    return bytes;
}

// A PDF written by hand from its objects, with a cross-reference table that points at them.
QByteArray handMadePdf(const QList<QByteArray>& objects, const QByteArray& trailerExtra = {}) {
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Objects are numbered from 1 in list order; each offset is taken before its object is
        // appended, as its cross-reference entry needs.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 is the head of the free list; each following entry is a ten-digit, zero-padded
    // offset, so object i+1 is found at offsets[i].
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // The trailer makes object 1 the root, so the first object given must be the catalog.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R " +
           trailerExtra + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray zeroPagePdf() {
    // A catalog whose page tree has no kids and a count of 0.
    return handMadePdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"});
}

// Encrypted with the standard handler; its check value matches no password, not even the
// empty one that opens a PDF with only an owner password.
QByteArray lockedPdf() {
    // The same 32-byte value, in hex, fills both the owner and user entries of the encryption
    // dictionary, which the trailer names as object 4.
    const QByteArray check = QByteArray(32, '\x5a').toHex();
    return handMadePdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
         "<< /Filter /Standard /V 1 /R 2 /O <" + check + "> /U <" + check + "> /P -44 >>"},
        "/Encrypt 4 0 R /ID "
        "[<00112233445566778899aabbccddeeff><00112233445566778899aabbccddeeff>]");
}

TEST(PlanPicture, FilesThatAreNoPlanAreRefusedAndPicturesKeptAsTheyAre) {
    const QByteArray png = encoded(sample(), "PNG");
    const QByteArray jpeg = encoded(sample(), "JPEG");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString error;  // empty: the bytes are kept
    };
    // A BMP is a valid picture yet is refused like text or nothing; only the PNG and JPEG cases
    // are kept.
    const Case cases[] = {
        {"PNG", png, {}},
        {"JPEG", jpeg, {}},
        {"truncated PNG", png.left(png.size() / 2), kNotAPlan},
        {"bitmap of another format", encoded(sample(), "BMP"), kNotAPlan},
        {"text", "Pedestal P1, north face\n", kNotAPlan},
        {"nothing", {}, kNotAPlan},
        {"PDF header and nothing more", "%PDF-1.7\n", kNotAPlan},
        {"PDF without pages", zeroPagePdf(), kNoPages},
        {"locked PDF", lockedPdf(), kLocked},
    };
    for (const Case& c : cases) {
        const PlanSource source = planPictureFrom(c.bytes);
        EXPECT_EQ(source.error, c.error) << c.what;
        // Accepted bytes come back unchanged, not re-encoded; refused ones leave pictureBytes
        // empty.
        if (c.error.isEmpty())
            EXPECT_EQ(source.pictureBytes, c.bytes) << c.what;
        else
            EXPECT_TRUE(source.pictureBytes.isEmpty()) << c.what;

        QString countError;
        const int pages = planPageCount(c.bytes, &countError);
        // The count is 0 for every case, the kept pictures included.
        EXPECT_EQ(pages, 0) << c.what;
        // A picture has no pages to choose from; the count says why, as the picture does.
        if (!c.error.isEmpty()) {
            EXPECT_EQ(countError, c.error) << c.what;
        }
    }
}

TEST(PlanPicture, APdfPageIsDrawnAt200DpiOnWhite) {
    const QByteArray pdf = twoPagePdf();
    // Preset, so the test sees that a successful count clears it.
    QString error = "unset";
    EXPECT_EQ(planPageCount(pdf, &error), 2);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();

    // Page index 1 is the second page, the A6 landscape one.
    const PlanSource source = planPictureFrom(pdf, 1);
    ASSERT_TRUE(source.error.isEmpty()) << source.error.toStdString();
    EXPECT_EQ(source.pageCount, 2);
    ASSERT_TRUE(source.pictureBytes.startsWith("\x89PNG"));
    const QImage picture = QImage::fromData(source.pictureBytes);
    ASSERT_FALSE(picture.isNull());
    // A6 landscape is roughly 420 by 298 points; times 200/72 that is roughly 1166 by 827 pixels,
    // with 2 pixels allowed either way.
    const QSizeF points =
        QPageSize(QPageSize::A6).size(QPageSize::Point).transposed() * (200.0 / 72.0);
    EXPECT_NEAR(picture.width(), points.width(), 2.0);
    EXPECT_NEAR(picture.height(), points.height(), 2.0);
    // The centre lies inside the red square; the pixel at (5, 5) is blank page, which must come
    // out white rather than transparent.
    EXPECT_EQ(picture.pixelColor(picture.rect().center()), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::white));

    // The first page is the one drawn unless another is asked for; a page not there is refused.
    EXPECT_NE(QImage::fromData(planPictureFrom(pdf).pictureBytes).size(), picture.size());
    // Indexes count from 0, so 2 is past the last of two pages.
    EXPECT_EQ(planPictureFrom(pdf, 2).error, kNotAPlan);
}

}  // namespace
}  // namespace kestrova
