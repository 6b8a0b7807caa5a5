#pragma once

#include <QPainter>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace kestrova {

// The part of an item that a page shows, in the item's own coordinates.
struct Span {
    double from = 0;
    double to = std::numeric_limits<double>::infinity();

    // The same part seen from something placed at offset inside the item.
    Span within(double offset) const { return {from - offset, to - offset}; }
    bool holds(double y) const { return y >= from && y < to; }
};

// One piece of a multi-page flow, already laid out for the flow's width.
struct FlowItem {
    double height = 0;
    // Paints the item with its top left corner at the painter's origin; of a text, only the
    // lines of the span, so that a page holds only the text it shows. None for a space, which
    // is dropped at the top of a page and where a page ends.
    std::function<void(QPainter&, Span)> paint;
    // Stays on one page with the content that follows (headings).
    bool keepWithNext = false;
    // Offsets where a page may end inside the item (line ends), in increasing order.
    std::vector<double> cuts;
    // Whether the item breaks at its cuts wherever a page ends (text), or only when it does
    // not fit on a page of its own (table rows).
    bool breaksFreely = false;
    // Painted above the item when it opens a page: a table's header row before its rows.
    std::shared_ptr<const FlowItem> header;

    bool isSpace() const { return !paint; }
};

FlowItem space(double height);

// The part [from, to] of an item placed at y on a page.
struct Placement {
    const FlowItem* item = nullptr;
    double y = 0;
    double from = 0;
    double to = 0;
};
using FlowPage = std::vector<Placement>;

// Fills pages of the given height from the top, breaking between items and, where allowed,
// inside them. A heading that would end a page moves to the next one with what follows; a
// row that opens a page gets its table's header row above it. An item taller than a page is
// cut at its cuts, or at the page end when it has none that fits. Always at least one page.
std::vector<FlowPage> paginate(const std::vector<FlowItem>& items, double pageHeight);

// Paints the placements of one page with the flow's top left corner at origin; a part of an
// item is clipped to its share of the page.
void paintPage(QPainter& painter, const FlowPage& page, QPointF origin, double width);

}  // namespace kestrova
