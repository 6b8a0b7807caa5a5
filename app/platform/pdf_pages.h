#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <memory>
#include <stdexcept>

class QPdfDocument;

namespace kestrova {

// A PDF that cannot be read.
class PdfError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The pages of a PDF held in memory, drawn to images: how the report screen shows the report
// it has just built, or the approved report exactly as it was stored, without a file. One
// object is used by one thread at a time; pages may be drawn on a worker thread.
class PdfPages {
  public:
    // Reads the document from the bytes; PdfError when they are not a PDF.
    explicit PdfPages(QByteArray bytes);
    ~PdfPages();
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    int count() const;
    // The page's size in points.
    QSizeF pageSize(int page) const;
    // The page drawn `width` pixels wide, white behind it; a null image for a page that is not
    // in the document.
    QImage render(int page, int width) const;

  private:
    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QPdfDocument> document_;
};

}  // namespace kestrova
