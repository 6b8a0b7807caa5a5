/*
 * Lays out a table as flow items. addTable first measures each column's natural width and longest
 * word over the header and every row. columnWidths turns those needs and the flex factors into
 * column widths. Each row is then set as text blocks inside the padded cell widths. The header
 * item is shared by pointer with every data row so that pagination can repeat it, and rows taller
 * than a page carry cut points at the line bottoms of their tallest cell.
 */
#include "report_pdf/report_table.h"

#include <algorithm>
#include <numeric>

#include "report_pdf/report_theme.h"
#include "report_pdf/text_block.h"

namespace kestrova {
namespace {

using namespace report_theme;

const TextStyle kHeaderStyle{Face::bold, kHeaderSize, kWhite};
const TextStyle kCellStyle{Face::regular, kCellSize, kInk};

// Widths between each column's minimum and natural width that add up to room, taken from
// the columns in proportion to how much each can give.
void shrink(const std::vector<ColumnNeed>& needs, const std::vector<std::size_t>& columns,
            double room, std::vector<double>& widths) {
    double natural = 0;
    double minimum = 0;
    for (std::size_t c : columns) {
        natural += needs[c].natural;
        minimum += needs[c].minimum;
    }
    for (std::size_t c : columns) {
        const ColumnNeed& need = needs[c];
        // Example: columns needing minimum/natural 20/60 and 30/50 in room 90 give fraction
        // (90−50)/(110−50) = 2/3, so widths are 20+40·2/3 ≈ 46.7 and 30+20·2/3 ≈ 43.3, summing to
        // 90. Below the minimum sum, the minimums are scaled down, or room is split evenly when
        // they are all 0.
        if (room >= natural)
            widths[c] = need.natural;
        else if (room >= minimum && natural > minimum)
            widths[c] = need.minimum +
                        (need.natural - need.minimum) * (room - minimum) / (natural - minimum);
        else
            widths[c] = minimum > 0 ? need.minimum * room / minimum : room / columns.size();
    }
}

// Shares room among the flex columns by factor, giving a column at least its widest word.
void share(const std::vector<ColumnNeed>& needs, const std::vector<double>& flex,
           std::vector<std::size_t> columns, double room, std::vector<double>& widths) {
    // A column whose widest word exceeds its share is fixed at that minimum and leaves the set,
    // and the shares are worked out again for the rest with less room. Example: room 200, factors
    // 1 and 3, minimums 80 and 10: column 0's share of 50 is under 80, so it takes 80 and column 1
    // gets the remaining 120.
    bool settled = false;
    while (!settled && !columns.empty()) {
        double factors = 0;
        for (std::size_t c : columns) factors += flex[c];
        settled = true;
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            if (needs[*it].minimum > room * flex[*it] / factors) {
                widths[*it] = needs[*it].minimum;
                room -= needs[*it].minimum;
                // The loop breaks right after erasing because the iterator is no longer valid.
                columns.erase(it);
                settled = false;
                break;
            }
        }
        if (settled)
            for (std::size_t c : columns) widths[c] = room * flex[c] / factors;
    }
}

std::vector<double> cellWidths(const std::vector<double>& columns) {
    std::vector<double> inner;
    // Clamped at 0, so a column narrower than its two paddings lays its text out at zero width.
    for (double w : columns) inner.push_back(std::max(0.0, w - 2 * kCellPadX));
    return inner;
}

struct Row {
    std::vector<TextBlock> cells;
    double height = 0;
};

Row layoutRow(const ReportFonts& fonts, const QStringList& texts, const TextStyle& style,
              const std::vector<double>& inner, Qt::Alignment align) {
    Row row;
    double tallest = 0;
    for (std::size_t c = 0; c < inner.size(); ++c) {
        // Rows with fewer texts than columns get empty cells, so every column has a block.
        const QString text = c < static_cast<std::size_t>(texts.size()) ? texts[c] : QString();
        row.cells.emplace_back(fonts, text, style, inner[c], align);
        tallest = std::max(tallest, row.cells.back().height());
    }
    row.height = tallest + 2 * kCellPadY;
    return row;
}

FlowItem rowItem(Row row, const std::vector<double>& columns, const QColor& background,
                 double pageHeight) {
    FlowItem item;
    item.height = row.height;
    // Shorter rows centre each cell vertically. The tallest cell sits at kCellPadY in both
    // layouts, which is where the cut points below are measured from.
    const bool atTop = row.height > pageHeight;
    // A row taller than a page can end a page after a line of its tallest cell.
    const auto tallest = std::max_element(
        row.cells.begin(), row.cells.end(),
        [](const TextBlock& a, const TextBlock& b) { return a.height() < b.height(); });
    if (tallest != row.cells.end())
        for (double bottom : tallest->lineBottoms()) item.cuts.push_back(kCellPadY + bottom);
    const double width = std::accumulate(columns.begin(), columns.end(), 0.0);
    item.paint = [row = std::move(row), columns, background, width, atTop](QPainter& p, Span span) {
        if (background.isValid()) p.fillRect(QRectF(0, 0, width, row.height), background);
        double x = 0;
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const TextBlock& cell = row.cells[c];
            const double y = atTop ? kCellPadY : (row.height - cell.height()) / 2;
            cell.paint(p, QPointF(x + kCellPadX, y), span.within(y));
            x += columns[c];
        }
        p.setPen(QPen(kRule, kRuleWidth, Qt::SolidLine, Qt::FlatCap));
        // Drawn half a stroke above the row's bottom, so that the whole rule stays within the
        // row's height.
        const double rule = row.height - kRuleWidth / 2;
        p.drawLine(QPointF(0, rule), QPointF(width, rule));
    };
    return item;
}

}  // namespace

std::vector<double> columnWidths(const std::vector<ColumnNeed>& needs,
                                 const std::vector<double>& flex, double width) {
    std::vector<double> widths(needs.size(), 0);
    std::vector<std::size_t> fixed;
    std::vector<std::size_t> flexed;
    // A column is flex only when flex has an entry for it above 0. A flex vector shorter than
    // needs leaves the remaining columns fixed.
    for (std::size_t c = 0; c < needs.size(); ++c)
        (c < flex.size() && flex[c] > 0 ? flexed : fixed).push_back(c);
    if (needs.empty()) return widths;

    if (flexed.empty()) {
        double natural = 0;
        for (const ColumnNeed& n : needs) natural += n.natural;
        // With no flex columns and content that fits, each column scales up by the same ratio.
        // Example: naturals 30 and 50 in width 160 become 60 and 100. When the content is too
        // wide, shrink takes over.
        if (natural > 0 && natural <= width) {
            for (std::size_t c = 0; c < needs.size(); ++c)
                widths[c] = needs[c].natural * width / natural;
        } else {
            shrink(needs, fixed, width, widths);
        }
        return widths;
    }

    double flexMinimum = 0;
    for (std::size_t c : flexed) flexMinimum += needs[c].minimum;
    double fixedNatural = 0;
    double fixedMinimum = 0;
    for (std::size_t c : fixed) {
        fixedNatural += needs[c].natural;
        fixedMinimum += needs[c].minimum;
    }
    // Three tiers. If all fixed naturals plus the flex minimums fit, the flex columns share what
    // is left. Otherwise the fixed columns shrink into the room the flex minimums leave. Failing
    // that too, every column is set in proportion to its minimum.
    if (fixedNatural + flexMinimum <= width) {
        for (std::size_t c : fixed) widths[c] = needs[c].natural;
        share(needs, flex, flexed, width - fixedNatural, widths);
    } else if (fixedMinimum + flexMinimum <= width) {
        shrink(needs, fixed, width - flexMinimum, widths);
        for (std::size_t c : flexed) widths[c] = needs[c].minimum;
    } else {
        std::vector<std::size_t> all(needs.size());
        std::iota(all.begin(), all.end(), 0);
        std::vector<ColumnNeed> minimums = needs;
        // With natural equal to minimum, shrink's middle case cannot apply, so it either gives the
        // minimums or scales them down.
        for (ColumnNeed& n : minimums) n.natural = n.minimum;
        shrink(minimums, all, width, widths);
    }
    return widths;
}

void addTable(std::vector<FlowItem>& flow, const ReportFonts& fonts, const TableContent& table,
              double width, double pageHeight) {
    // The header decides the column count: cells past it are ignored and short rows get empty
    // cells.
    const auto columnCount = static_cast<std::size_t>(table.headers.size());
    std::vector<ColumnNeed> needs(columnCount);
    auto measure = [&](const QString& text, const TextStyle& style, std::size_t c) {
        const TextWidths w = measureText(fonts, text, style);
        needs[c].natural = std::max(needs[c].natural, w.natural + 2 * kCellPadX);
        needs[c].minimum = std::max(needs[c].minimum, w.longestWord + 2 * kCellPadX);
    };
    for (std::size_t c = 0; c < columnCount; ++c) measure(table.headers[c], kHeaderStyle, c);
    for (const QStringList& row : table.rows)
        for (std::size_t c = 0; c < columnCount && c < static_cast<std::size_t>(row.size()); ++c)
            measure(row[c], kCellStyle, c);
    std::vector<double> flex(columnCount, 0);
    // Flex keys outside the column range are dropped.
    for (auto it = table.widths.begin(); it != table.widths.end(); ++it)
        if (it.key() >= 0 && static_cast<std::size_t>(it.key()) < columnCount)
            flex[it.key()] = it.value();

    const std::vector<double> columns = columnWidths(needs, flex, width);
    const std::vector<double> inner = cellWidths(columns);

    auto header = std::make_shared<FlowItem>(
        rowItem(layoutRow(fonts, table.headers, kHeaderStyle, inner, Qt::AlignHCenter), columns,
                kBlue, pageHeight));
    // Set before the copy below is pushed, so the header in the flow keeps with the first row. The
    // rows point at the shared copy for repeating it.
    header->keepWithNext = !table.rows.empty();
    flow.push_back(*header);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const bool flagged = table.flagRows.contains(static_cast<int>(r));
        FlowItem row = rowItem(layoutRow(fonts, table.rows[r], kCellStyle, inner, Qt::AlignLeft),
                               columns, flagged ? kFlagShade : QColor(), pageHeight);
        row.header = header;
        flow.push_back(std::move(row));
    }
}

}  // namespace kestrova
