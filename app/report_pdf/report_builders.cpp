/*
 * Builds the FlowItems a report is laid out from, and the page footer. Each builder lays its text
 * out once as TextBlocks for the frame's width, sets the item's height from them and captures the
 * blocks in the paint function. Pagination therefore works only on heights and cuts. Text,
 * key-value and bullet items record their line bottoms as cuts and pass the page's span to their
 * blocks, so each page draws only its own lines. The band, the box and the tile rows record no
 * cuts and paint whole. The footer reserves room for the page count once and lays out the numbers
 * on each page.
 */
#include "report_pdf/report_builders.h"

#include <algorithm>
#include <cmath>

#include "export/safe_names.h"
#include "report_pdf/report_theme.h"

namespace kestrova::report {
namespace {

using namespace report_theme;

// Line bottoms are in the block's coordinates; offset moves them to where the block sits in the
// item.
void addCuts(FlowItem& item, const TextBlock& block, double offset) {
    for (double bottom : block.lineBottoms()) item.cuts.push_back(offset + bottom);
}

}  // namespace

FlowItem text(const Frame& frame, const QString& content, const TextStyle& style, bool breaksFreely,
              Qt::Alignment align) {
    TextBlock block(frame.fonts, content, style, frame.width, align);
    FlowItem item;
    item.height = block.height();
    item.breaksFreely = breaksFreely;
    addCuts(item, block, 0);
    item.paint = [block](QPainter& p, Span span) { block.paint(p, QPointF(0, 0), span); };
    return item;
}

void heading(std::vector<FlowItem>& flow, const Frame& frame, const QString& content,
             const TextStyle& style, double above, double below) {
    // The spaces are separate items, so they are dropped where a page begins or ends, while
    // keepWithNext keeps the heading with what follows.
    flow.push_back(space(above));
    FlowItem item = text(frame, content, style, false);
    item.keepWithNext = true;
    flow.push_back(std::move(item));
    flow.push_back(space(below));
}

void h1(std::vector<FlowItem>& flow, const Frame& frame, const QString& content) {
    heading(flow, frame, content, {Face::bold, 15, kBlue}, 10, 6);
}

FlowItem kv(const Frame& frame, const QString& label, const QString& value) {
    // The label takes a fixed column and the value takes the rest, never a negative width.
    TextBlock labelBlock(frame.fonts, label, {Face::regular, kBaseSize, kMuted}, kLabelColumn);
    TextBlock valueBlock(frame.fonts, value.isEmpty() ? "-" : value, {},
                         std::max(0.0, frame.width - kLabelColumn));
    FlowItem item;
    // The height is the taller block plus padding above and below.
    item.height = std::max(labelBlock.height(), valueBlock.height()) + 2 * kKvPad;
    item.breaksFreely = true;
    // Cuts follow the taller block, and the last is moved to the item's bottom so the lower
    // padding goes with the final line. For example, value lines ending at 12, 24 and 36 give cuts
    // at 12+kKvPad, 24+kKvPad and 36+2·kKvPad.
    addCuts(item, valueBlock.height() >= labelBlock.height() ? valueBlock : labelBlock, kKvPad);
    if (!item.cuts.empty()) item.cuts.back() = item.height;
    item.paint = [labelBlock, valueBlock](QPainter& p, Span span) {
        // The span is in the item's coordinates and the blocks start kKvPad down, so it is shifted
        // to theirs.
        labelBlock.paint(p, QPointF(0, kKvPad), span.within(kKvPad));
        valueBlock.paint(p, QPointF(kLabelColumn, kKvPad), span.within(kKvPad));
    };
    return item;
}

FlowItem bullet(const Frame& frame, const QString& content) {
    constexpr double kIndent = 14;
    constexpr double kRadius = 1.6;
    constexpr double kCentre = 5;
    TextBlock block(frame.fonts, content, {}, std::max(0.0, frame.width - kIndent));
    FlowItem item;
    item.height = block.height() + 2 * kKvPad;
    item.breaksFreely = true;
    addCuts(item, block, kKvPad);
    if (!item.cuts.empty()) item.cuts.back() = item.height;
    item.paint = [block](QPainter& p, Span span) {
        const double centre = kKvPad + block.firstLineMiddle();
        // The dot is drawn only on the page whose span holds the middle of the first line, so a
        // bullet split across pages gets a single dot.
        if (span.holds(centre)) {
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.setRenderHint(QPainter::Antialiasing);
            p.drawEllipse(QPointF(kCentre, centre), kRadius, kRadius);
            p.restore();
        }
        block.paint(p, QPointF(kIndent, kKvPad), span.within(kKvPad));
    };
    return item;
}

FlowItem band(const Frame& frame, const QString& left, const QString& right) {
    constexpr double kPadX = 6;
    constexpr double kPadY = 4;
    constexpr double kGap = 12;
    const TextStyle leftStyle{Face::bold, 11, kInk};
    const TextStyle rightStyle{};
    const double inner = std::max(0.0, frame.width - 2 * kPadX);
    const double rightNatural =
        right.isEmpty() ? 0 : measureText(frame.fonts, right, rightStyle).natural;
    const double leftNatural = measureText(frame.fonts, left, leftStyle).natural;
    double rightWidth = 0;
    // When both texts fit side by side, the right one keeps its natural width. Otherwise it gets
    // at most its natural width and at least 45% of the inner width, or more if the left text
    // leaves more. For example, with inner 500, left 300 and right 250, the right gets min(250,
    // max(225, 188)) = 225 and the left gets 263.
    if (!right.isEmpty())
        rightWidth =
            leftNatural + kGap + rightNatural <= inner
                ? rightNatural
                : std::min(rightNatural, std::max(inner * 0.45, inner - leftNatural - kGap));
    const double leftWidth = right.isEmpty() ? inner : std::max(0.0, inner - rightWidth - kGap);
    TextBlock leftBlock(frame.fonts, left, leftStyle, leftWidth);
    TextBlock rightBlock(frame.fonts, right, rightStyle, rightWidth, Qt::AlignRight);
    const double content = std::max(leftBlock.height(), right.isEmpty() ? 0 : rightBlock.height());
    FlowItem item;
    item.height = content + 2 * kPadY;
    // The band stays on a page with the content that follows it.
    item.keepWithNext = true;
    const double width = frame.width;
    const bool hasRight = !right.isEmpty();
    item.paint = [=](QPainter& p, Span) {
        p.fillRect(QRectF(0, 0, width, content + 2 * kPadY), kBand);
        // Each text is centred vertically in the band's content height.
        leftBlock.paint(p, QPointF(kPadX, kPadY + (content - leftBlock.height()) / 2));
        if (hasRight)
            rightBlock.paint(p, QPointF(width - kPadX - rightWidth,
                                        kPadY + (content - rightBlock.height()) / 2));
    };
    return item;
}

FlowItem box(const Frame& frame, std::vector<FlowItem> inside, const QColor& border) {
    constexpr double kBorder = 1;
    constexpr double kPadding = 12;
    double content = 0;
    for (const FlowItem& i : inside) content += i.height;
    FlowItem item;
    // The height is the inner items plus border and padding on both sides.
    item.height = content + 2 * (kBorder + kPadding);
    const double width = frame.width;
    item.paint = [inside = std::move(inside), border, width, height = item.height](QPainter& p,
                                                                                   Span) {
        p.save();
        p.setPen(QPen(border, kBorder, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(kBorder / 2, kBorder / 2, width - kBorder, height - kBorder));
        p.restore();
        double y = kBorder + kPadding;
        // Inner items are painted whole with a default span, and spaces only advance y.
        for (const FlowItem& i : inside) {
            if (i.paint) {
                p.save();
                p.translate(kBorder + kPadding, y);
                i.paint(p, {});
                p.restore();
            }
            y += i.height;
        }
    };
    return item;
}

QString captureTime(const DateTime& capturedAt) {
    const DateTime local = capturedAt.toLocal();
    // Hours and minutes are zero-padded to two digits, so 9:05 becomes "09:05".
    return d(local) + QStringLiteral(" %1:%2")
                          .arg(local.hour(), 2, 10, QChar(u'0'))
                          .arg(local.minute(), 2, 10, QChar(u'0'));
}

QString takenText(const DateTime& capturedAt) {
    return "Taken " + captureTime(capturedAt);
}

PhotoTile::PhotoTile(const Frame& frame, const Photo& photo, const QString& label)
    : photo_(photo),
      label_(frame.fonts, label, {Face::bold, kTileTextSize, kInk}, kTileWidth),
      placeholder_(frame.fonts, "Example photo", {Face::regular, 8, kMuted}, kTileWidth,
                   Qt::AlignHCenter) {
    // The caption and time blocks exist only when there is something to show, so height() counts
    // only those present.
    if (!photo_.caption.isEmpty())
        caption_.emplace(frame.fonts, photo_.caption, TextStyle{Face::regular, kTileTextSize, kInk},
                         kTileWidth);
    if (photo_.capturedAt)
        taken_.emplace(frame.fonts, takenText(*photo_.capturedAt),
                       TextStyle{Face::regular, kTileTextSize, kMuted}, kTileWidth);
}

double PhotoTile::height() const {
    constexpr double kLabelGap = 2;
    return kTileHeight + kLabelGap + label_.height() + (caption_ ? caption_->height() : 0) +
           (taken_ ? taken_->height() : 0) + kTileGapBelow;
}

void PhotoTile::paint(QPainter& p, const PhotoImages& images) const {
    constexpr double kLabelGap = 2;
    const QRectF photoBox(0, 0, kTileWidth, kTileHeight);
    p.fillRect(photoBox, kPhotoGround);
    // images is asked at paint time; a null image paints the placeholder text centred in the photo
    // box.
    const QImage image = images(photo_);
    if (image.isNull()) {
        placeholder_.paint(p, QPointF(0, (kTileHeight - placeholder_.height()) / 2));
    } else {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The image is scaled into the photo box with smooth sampling.
        p.drawImage(photoBox, image);
        p.restore();
    }
    double y = kTileHeight + kLabelGap;
    label_.paint(p, QPointF(0, y));
    y += label_.height();
    if (caption_) {
        caption_->paint(p, QPointF(0, y));
        y += caption_->height();
    }
    if (taken_) taken_->paint(p, QPointF(0, y));
}

PhotoTile photoTile(const Frame& frame, const Photo& photo, const QString& label) {
    return PhotoTile(frame, photo, label);
}

void addTileRows(std::vector<FlowItem>& flow, const Frame& frame, std::vector<PhotoTile> tiles,
                 PhotoImages images) {
    const double pitch = kTileWidth + kTileGapRight;
    // The pitch counts a gap after every tile, the last included; for example, a width of 500 with
    // pitch 160 gives 3 per row, and there is always at least one.
    const auto perRow = static_cast<std::size_t>(std::max(1.0, std::floor(frame.width / pitch)));
    for (std::size_t start = 0; start < tiles.size(); start += perRow) {
        std::vector<PhotoTile> row(
            tiles.begin() + static_cast<std::ptrdiff_t>(start),
            tiles.begin() + static_cast<std::ptrdiff_t>(std::min(tiles.size(), start + perRow)));
        FlowItem item;
        // A row is as tall as its tallest tile, and its tiles share their top.
        for (const PhotoTile& t : row) item.height = std::max(item.height, t.height());
        item.paint = [row = std::move(row), images, pitch](QPainter& p, Span) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                p.save();
                p.translate(static_cast<double>(i) * pitch, 0);
                row[i].paint(p, images);
                p.restore();
            }
        };
        flow.push_back(std::move(item));
    }
}

Footer::Footer(const Frame& frame, const QString& left, const QColor& leftColour)
    : fonts_(frame.fonts),
      width_(frame.width),
      // Room for page numbers of up to four digits.
      rightWidth_(
          measureText(frame.fonts, "Page 8888 of 8888", {Face::regular, kFooterSize, kMuted})
              .natural),
      left_(frame.fonts, left, {Face::regular, kFooterSize, leftColour},
            std::max(0.0, frame.width - rightWidth_ - 12)) {
    // A one-word sample gives the height of the page-number line at the footer size.
    const TextBlock sample(fonts_, "Page", {Face::regular, kFooterSize, kMuted}, rightWidth_);
    height_ = kRuleWidth + kFooterGap + std::max(left_.height(), sample.height());
}

void Footer::paint(QPainter& p, QPointF topLeft, int page, int pages) const {
    p.save();
    p.translate(topLeft);
    p.setPen(QPen(kRule, kRuleWidth, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(0, kRuleWidth / 2), QPointF(width_, kRuleWidth / 2));
    const double y = kRuleWidth + kFooterGap;
    left_.paint(p, QPointF(0, y));
    // The page text is laid out on each paint since its numbers change, right-aligned in the
    // reserved width.
    const TextBlock right(fonts_, QString("Page %1 of %2").arg(page).arg(pages),
                          {Face::regular, kFooterSize, kMuted}, rightWidth_, Qt::AlignRight);
    right.paint(p, QPointF(width_ - rightWidth_, y));
    p.restore();
}

Footer footer(const Frame& frame, const QString& left, const QColor& leftColour) {
    return Footer(frame, left, leftColour);
}

}  // namespace kestrova::report
