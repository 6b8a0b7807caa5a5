#include "platform/plan_picture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>
#include <algorithm>
#include <cmath>
#include <memory>

namespace kestrova {
namespace {

constexpr double kDotsPerInch = 200.0;
constexpr double kPointsPerInch = 72.0;
// A page larger than A0 is drawn smaller, so that a hostile page size cannot exhaust memory.
constexpr double kMostPixels = 64.0 * 1024 * 1024;

QString notAPlan() {
    return QStringLiteral("This file is not a picture or a PDF drawing.");
}

bool looksLikePdf(const QByteArray& bytes) {
    // Readers accept the header anywhere in the first kilobyte.
    return bytes.left(1024).contains("%PDF-");
}

// The format of a PNG or JPEG that decodes whole; empty for anything else.
QByteArray decodingFormat(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg") return {};
    return reader.read().isNull() ? QByteArray() : format;
}

// A PDF read from memory, or the reason it cannot be used as a plan.
struct OpenedPdf {
    QByteArray bytes;
    QBuffer buffer;
    std::unique_ptr<QPdfDocument> document;
    QString error;
};

std::unique_ptr<OpenedPdf> openPdf(const QByteArray& fileBytes) {
    auto pdf = std::make_unique<OpenedPdf>();
    if (!looksLikePdf(fileBytes)) {
        pdf->error = notAPlan();
        return pdf;
    }
    pdf->bytes = fileBytes;
    pdf->buffer.setBuffer(&pdf->bytes);
    pdf->buffer.open(QIODevice::ReadOnly);
    pdf->document = std::make_unique<QPdfDocument>();
    pdf->document->load(&pdf->buffer);
    const QPdfDocument::Error error = pdf->document->error();
    if (error == QPdfDocument::Error::IncorrectPassword ||
        error == QPdfDocument::Error::UnsupportedSecurityScheme)
        pdf->error = QStringLiteral(
            "This PDF is locked with a password. Open it, save a copy without a password, and "
            "add that.");
    // A document read without fault but with no page is not ready either.
    else if (error == QPdfDocument::Error::None && pdf->document->pageCount() < 1)
        pdf->error = QStringLiteral("This PDF has no pages.");
    else if (pdf->document->status() != QPdfDocument::Status::Ready)
        pdf->error = notAPlan();
    return pdf;
}

QByteArray pngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

}  // namespace

int planPageCount(const QByteArray& fileBytes, QString* error) {
    const auto pdf = openPdf(fileBytes);
    if (error) *error = pdf->error;
    return pdf->error.isEmpty() ? pdf->document->pageCount() : 0;
}

PlanSource planPictureFrom(const QByteArray& fileBytes, int page) {
    PlanSource source;
    if (!looksLikePdf(fileBytes)) {
        if (decodingFormat(fileBytes).isEmpty())
            source.error = notAPlan();
        else
            source.pictureBytes = fileBytes;
        return source;
    }
    const auto pdf = openPdf(fileBytes);
    if (!pdf->error.isEmpty()) {
        source.error = pdf->error;
        return source;
    }
    source.pageCount = pdf->document->pageCount();
    const QSizeF points = pdf->document->pagePointSize(page);
    if (page < 0 || page >= source.pageCount || points.isEmpty()) {
        source.error = notAPlan();
        return source;
    }
    double scale = kDotsPerInch / kPointsPerInch;
    const double pixels = points.width() * points.height() * scale * scale;
    if (pixels > kMostPixels) scale *= std::sqrt(kMostPixels / pixels);
    const QSize size(std::max(1, static_cast<int>(std::lround(points.width() * scale))),
                     std::max(1, static_cast<int>(std::lround(points.height() * scale))));
    const QImage drawn = pdf->document->render(page, size);
    if (drawn.isNull()) {
        source.error = notAPlan();
        return source;
    }
    // Pages have no background of their own: put them on white.
    QImage onWhite(size, QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    {
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, drawn);
    }
    source.pictureBytes = pngOf(onWhite);
    return source;
}

}  // namespace kestrova
