#include "platform/pdf_pages.h"

#include <QPainter>
#include <QPdfDocument>
#include <cmath>

namespace kestrova {

PdfPages::PdfPages(QByteArray bytes)
    : bytes_(std::move(bytes)), document_(std::make_unique<QPdfDocument>()) {
    buffer_.setBuffer(&bytes_);
    buffer_.open(QIODevice::ReadOnly);
    // From a buffer that holds the whole document, the document is read at once.
    document_->load(&buffer_);
    if (document_->status() != QPdfDocument::Status::Ready || document_->pageCount() < 1)
        throw PdfError("The report could not be read as a PDF.");
}

PdfPages::~PdfPages() = default;

int PdfPages::count() const {
    return document_->pageCount();
}

QSizeF PdfPages::pageSize(int page) const {
    return document_->pagePointSize(page);
}

QImage PdfPages::render(int page, int width) const {
    const QSizeF points = pageSize(page);
    if (page < 0 || page >= count() || points.isEmpty() || width <= 0) return {};
    const QSize size(width,
                     static_cast<int>(std::lround(width * points.height() / points.width())));
    const QImage drawn = document_->render(page, size);
    if (drawn.isNull()) return {};
    // Pages have no background of their own: put them on white.
    QImage onWhite(size, QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter painter(&onWhite);
    painter.drawImage(0, 0, drawn);
    return onWhite;
}

}  // namespace kestrova
