/*
 * Splits a list of flow items into pages of a fixed height and paints them. Items are either
 * spaces or content. Content may carry a header, a keep-with-next flag and cut offsets at which it
 * may be split. Paginator walks the items once, tracking y_ on the last page. Each placement
 * records the item, its top y and the slice [from, to) shown on that page. paintPage then shifts
 * and clips each placement so the item paints only its slice.
 */
#include "report_pdf/flow.h"

#include <algorithm>

namespace kestrova {
namespace {

// Tolerance for comparing heights, so rounding does not push an exact fit onto a new page.
constexpr double kEpsilon = 1e-6;

// Height of what must stay with the item at i when it keeps with the next content: the
// spaces up to that content and its first unbreakable part, and so on along a chain of
// headings.
double keptHeight(const std::vector<FlowItem>& items, std::size_t i) {
    // Example: a heading, a space of 6 and a freely breaking paragraph whose first cut is at 14
    // gives 6 + 14 = 20.
    double need = 0;
    for (std::size_t j = i + 1; j < items.size(); ++j) {
        const FlowItem& next = items[j];
        if (next.isSpace()) {
            need += next.height;
            continue;
        }
        if (next.keepWithNext) {
            need += next.height;
            continue;
        }
        need += next.breaksFreely && !next.cuts.empty() ? next.cuts.front() : next.height;
        break;
    }
    return need;
}

class Paginator {
  public:
    // Starts with one empty page so pages_.back() is always valid.
    explicit Paginator(double pageHeight) : height_(pageHeight) { pages_.emplace_back(); }

    void add(const std::vector<FlowItem>& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const FlowItem& item = items[i];
            if (item.isSpace())
                addSpace(item);
            else
                addContent(item, item.keepWithNext ? keptHeight(items, i) : 0);
        }
    }

    // Callable only on an rvalue; it moves the pages out of the paginator.
    std::vector<FlowPage> pages() && { return std::move(pages_); }

  private:
    void newPage() {
        pages_.emplace_back();
        y_ = 0;
    }
    bool pageEmpty() const { return pages_.back().empty(); }
    double room() const { return height_ - y_; }

    void addSpace(const FlowItem& item) {
        // Spaces at the top of a page are dropped.
        if (pageEmpty()) return;
        // A space that does not fit starts a new page and is not carried over to it.
        if (item.height > room() + kEpsilon)
            newPage();
        else
            y_ += item.height;
    }

    void place(const FlowItem& item, double from, double to) {
        pages_.back().push_back({&item, y_, from, to});
        y_ += to - from;
    }

    void addContent(const FlowItem& item, double kept) {
        double from = 0;
        while (true) {
            // The header is repeated only when this item, or its continuation, opens a page.
            const double header = pageEmpty() && item.header ? item.header->height : 0;
            double need = header + item.height - from;
            // A chain taller than a page cannot be kept together: let it break.
            if (from == 0 && kept > 0 && header + item.height + kept <= height_ + kEpsilon)
                need += kept;
            if (need <= room() + kEpsilon) {
                placeWithHeader(item, header, from, item.height);
                return;
            }
            // Moving a row taller than a whole page would only leave a gap.
            const double fresh = item.header ? item.header->height : 0;
            const bool tooTall = fresh + item.height - from > height_ + kEpsilon;
            const bool cutHere = item.breaksFreely || pageEmpty() || tooTall;
            // The offset inside the item at which this page ends, after any header.
            const double limit = from + room() - header;
            const double cut = cutHere ? lastCutWithin(item, from, limit) : 0;
            // A slice is cut only when a usable cut moves forward and the rest of the item does
            // not fit.
            if (cut > from + kEpsilon && item.height - from > room() - header + kEpsilon) {
                placeWithHeader(item, header, from, cut);
                from = cut;
            } else if (pageEmpty()) {
                // Not even one line fits a page: cut where the page ends.
                const double end = std::min(item.height, std::max(limit, from + 1.0));
                placeWithHeader(item, header, from, end);
                from = end;
                if (from >= item.height - kEpsilon) return;
            }
            // Reached after a partial slice, or when nothing could be placed on a page that
            // already has content.
            newPage();
        }
    }

    void placeWithHeader(const FlowItem& item, double header, double from, double to) {
        if (header > 0) place(*item.header, 0, item.header->height);
        place(item, from, to);
    }

    static double lastCutWithin(const FlowItem& item, double from, double limit) {
        // Returns from when no cut lies between from and limit. Cuts are scanned in order and the
        // scan stops at the first one past the limit.
        double best = from;
        for (double cut : item.cuts) {
            if (cut <= from + kEpsilon) continue;
            if (cut > limit + kEpsilon) break;
            best = cut;
        }
        return best;
    }

    double height_;
    double y_ = 0;
    std::vector<FlowPage> pages_;
};

}  // namespace

FlowItem space(double height) {
    // An item that carries only a height, with every other field left at its default.
    FlowItem item;
    item.height = height;
    return item;
}

std::vector<FlowPage> paginate(const std::vector<FlowItem>& items, double pageHeight) {
    Paginator paginator(pageHeight);
    paginator.add(items);
    return std::move(paginator).pages();
}

void paintPage(QPainter& painter, const FlowPage& page, QPointF origin, double width) {
    for (const Placement& p : page) {
        painter.save();
        painter.translate(origin.x(), origin.y() + p.y);
        // Clipping applies only to partial slices; the negative translation lets the item paint in
        // its own coordinates, with its slice landing at the placement's y.
        if (p.from > 0 || p.to < p.item->height)
            painter.setClipRect(QRectF(0, 0, width, p.to - p.from));
        painter.translate(0, -p.from);
        p.item->paint(painter, {p.from, p.to});
        painter.restore();
    }
}

}  // namespace kestrova
