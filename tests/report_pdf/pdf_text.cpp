/*
 * Reads PDF bytes back through QPdfDocument into page sizes, page texts and the title, and folds
 * whitespace so tests can match text however its lines were broken.
 */
#include "pdf_text.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>

namespace kestrova::testing {

QString flatten(const QString& text) {
    static const QRegularExpression blanks("\\s+");
    return QString(text).replace(blanks, " ").trimmed();
}

QString PdfText::flat() const {
    return flatten(pages.join(' '));
}

PdfText readPdf(const QByteArray& bytes) {
    // QBuffer needs a QByteArray it can point at, so the const input is copied first.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    PdfText pdf;
    // Bytes that do not load give a PdfText with no pages and an empty title.
    if (document.status() != QPdfDocument::Status::Ready) return pdf;
    for (int i = 0; i < document.pageCount(); ++i) {
        pdf.sizes.push_back(document.pagePointSize(i));
        pdf.pages.append(document.getAllText(i).text());
    }
    pdf.title = document.metaData(QPdfDocument::MetaDataField::Title).toString();
    return pdf;
}

}  // namespace kestrova::testing
