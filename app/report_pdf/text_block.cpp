#include "report_pdf/text_block.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>

namespace kestrova {

QString withLineBreaks(QString text) {
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    text.replace('\n', QChar::LineSeparator);
    return text;
}

TextBlock::TextBlock(const ReportFonts& fonts, const QString& text, const TextStyle& style,
                     double width, Qt::Alignment align)
    : layout_(std::make_shared<QTextLayout>(withLineBreaks(text),
                                            fonts.scaled(style.face, style.size))),
      colour_(style.colour),
      width_(width) {
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);

    // One unit of slack: a text measured unbroken must also fit its own width.
    const double lineWidth = std::max(width, 0.0) * kTextScale + 1;
    double y = 0;  // scaled
    layout_->beginLayout();
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.ascent() + line.descent();
        lineBottoms_.push_back(y / kTextScale);
        naturalWidth_ = std::max(naturalWidth_, line.naturalTextWidth() / kTextScale);
    }
    layout_->endLayout();
    height_ = y / kTextScale;

    const QFontMetricsF metrics(layout_->font());
    const double ascent = layout_->lineCount() > 0 ? layout_->lineAt(0).ascent() : metrics.ascent();
    firstLineMiddle_ = (ascent - metrics.xHeight() / 2) / kTextScale;
}

void TextBlock::paint(QPainter& painter, QPointF topLeft, Span lines) const {
    painter.save();
    painter.translate(topLeft);
    painter.scale(1.0 / kTextScale, 1.0 / kTextScale);
    painter.setPen(colour_);
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        const double middle = (line.y() + (line.ascent() + line.descent()) / 2) / kTextScale;
        if (lines.holds(middle)) line.draw(&painter, QPointF(0, 0));
    }
    painter.restore();
}

TextWidths measureText(const ReportFonts& fonts, const QString& text, const TextStyle& style) {
    constexpr double kUnbounded = 1e6;
    TextWidths widths;
    widths.natural = TextBlock(fonts, text, style, kUnbounded).naturalWidth();
    const QFontMetricsF metrics(fonts.scaled(style.face, style.size));
    static const QRegularExpression blanks("\\s+");
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        widths.longestWord =
            std::max(widths.longestWord, metrics.horizontalAdvance(word) / kTextScale);
    return widths;
}

}  // namespace kestrova
