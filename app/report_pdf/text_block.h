#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <memory>
#include <vector>

#include "report_pdf/flow.h"
#include "report_pdf/report_fonts.h"
#include "report_pdf/report_theme.h"

class QTextLayout;

namespace kestrova {

struct TextStyle {
    Face face = Face::regular;
    double size = report_theme::kBaseSize;
    QColor colour = report_theme::kInk;
};

// A text laid out in a width, measured in points. Line feeds start new lines; a line breaks
// between words, or inside a word that is wider than the whole width.
class TextBlock {
  public:
    TextBlock(const ReportFonts& fonts, const QString& text, const TextStyle& style, double width,
              Qt::Alignment align = Qt::AlignLeft);

    double width() const { return width_; }
    double height() const { return height_; }
    // The width of the widest line.
    double naturalWidth() const { return naturalWidth_; }
    // The offset of the bottom of each line.
    const std::vector<double>& lineBottoms() const { return lineBottoms_; }
    // The distance from the top to the middle of the first line's lower-case letters.
    double firstLineMiddle() const { return firstLineMiddle_; }

    // Paints the lines whose middle lies in the span (all of them by default).
    void paint(QPainter& painter, QPointF topLeft, Span lines = {}) const;

  private:
    // Laid out anew for each use: a report holds thousands of texts until their pages are
    // painted, and a layout kept for each would hold its shaped glyphs all that time.
    std::unique_ptr<QTextLayout> laidOut() const;

    QString text_;
    QFont font_;
    Qt::Alignment align_;
    QColor colour_;
    double width_ = 0;
    double height_ = 0;
    double naturalWidth_ = 0;
    double firstLineMiddle_ = 0;
    std::vector<double> lineBottoms_;
};

// What a text needs across: its widest line unbroken, and its widest word.
struct TextWidths {
    double natural = 0;
    double longestWord = 0;
};
TextWidths measureText(const ReportFonts& fonts, const QString& text, const TextStyle& style);

// The text with Windows line ends made plain and line feeds as line separators.
QString withLineBreaks(QString text);

}  // namespace kestrova
