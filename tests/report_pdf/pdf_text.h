#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace kestrova::testing {

// What a PDF reads back as: its pages' sizes in points, their text, and its title.
struct PdfText {
    std::vector<QSizeF> sizes;
    QStringList pages;
    QString title;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // Every page's text joined, with line ends and runs of blanks made single spaces.
    QString flat() const;
};

PdfText readPdf(const QByteArray& bytes);
// The text with line ends and runs of blanks made single spaces.
QString flatten(const QString& text);

}  // namespace kestrova::testing
