/*
 * Lays a text out in a width once, to measure it, and keeps only the numbers: each line's bottom,
 * the widest line, the height and the middle of the first line. paint lays the text out again and
 * draws just the lines whose middle falls in a span, so a text split across pages can paint each
 * part separately. Layout works in a font scaled up by kTextScale, and every result is divided
 * back into points. measureText reports a text's unbroken width and its widest word.
 */
#include "report_pdf/text_block.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>

namespace kestrova {

// The order matters: "\r\n" is replaced first so a Windows line end gives one break, not two. Then
// a lone "\r" becomes a line feed, and every line feed becomes QChar::LineSeparator, which
// QTextLayout breaks on inside a single paragraph.
QString withLineBreaks(QString text) {
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    text.replace('\n', QChar::LineSeparator);
    return text;
}

TextBlock::TextBlock(const ReportFonts& fonts, const QString& text, const TextStyle& style,
                     double width, Qt::Alignment align)
    : text_(withLineBreaks(text)),
      font_(fonts.scaled(style.face, style.size)),
      align_(align),
      colour_(style.colour),
      width_(width) {
    const std::unique_ptr<QTextLayout> layout = laidOut();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // Lines are stacked with no leading, so each bottom is y + ascent + descent, and the last
        // bottom is the height of the whole block.
        lineBottoms_.push_back((line.y() + line.ascent() + line.descent()) / kTextScale);
        naturalWidth_ = std::max(naturalWidth_, line.naturalTextWidth() / kTextScale);
    }
    height_ = lineBottoms_.empty() ? 0 : lineBottoms_.back();

    const QFontMetricsF metrics(font_);
    // When no line was laid out, the font's own ascent is used.
    const double ascent = layout->lineCount() > 0 ? layout->lineAt(0).ascent() : metrics.ascent();
    // For example, a scaled ascent of 9 and an x-height of 5 put the middle at 9 − 2.5 = 6.5,
    // which is then divided by kTextScale.
    firstLineMiddle_ = (ascent - metrics.xHeight() / 2) / kTextScale;
}

std::unique_ptr<QTextLayout> TextBlock::laidOut() const {
    auto layout = std::make_unique<QTextLayout>(text_, font_);
    QTextOption option(align_);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);

    // One unit of slack: a text measured unbroken must also fit its own width.
    const double lineWidth = std::max(width_, 0.0) * kTextScale + 1;
    double y = 0;  // scaled
    layout->beginLayout();
    // Each new line is placed right under the one before, so y adds up ascent + descent and never
    // adds leading.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.ascent() + line.descent();
    }
    layout->endLayout();
    return layout;
}

void TextBlock::paint(QPainter& painter, QPointF topLeft, Span lines) const {
    const std::unique_ptr<QTextLayout> layout = laidOut();
    painter.save();
    painter.translate(topLeft);
    painter.scale(1.0 / kTextScale, 1.0 / kTextScale);
    painter.setPen(colour_);
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const double middle = (line.y() + (line.ascent() + line.descent()) / 2) / kTextScale;
        // A line belongs to the span that holds its middle, so a line cut by a span's edge is
        // drawn only on the side where its middle lies.
        if (lines.holds(middle)) line.draw(&painter, QPointF(0, 0));
    }
    painter.restore();
}

TextWidths measureText(const ReportFonts& fonts, const QString& text, const TextStyle& style) {
    constexpr double kUnbounded = 1e6;
    TextWidths widths;
    // At a width of 1e6 points nothing wraps except at line feeds, so naturalWidth is the widest
    // unbroken line.
    widths.natural = TextBlock(fonts, text, style, kUnbounded).naturalWidth();
    const QFontMetricsF metrics(fonts.scaled(style.face, style.size));
    // Words are the runs between whitespace, measured with the same scaled font and divided back
    // into points.
    static const QRegularExpression blanks("\\s+");
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        widths.longestWord =
            std::max(widths.longestWord, metrics.horizontalAdvance(word) / kTextScale);
    return widths;
}

}  // namespace kestrova
