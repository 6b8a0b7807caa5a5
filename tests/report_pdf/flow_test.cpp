/*
 * Tests paginate through a small builder that turns named items into FlowItems: content, headings
 * kept with the next item, texts cut at line ends, a shared header row with rows under it, and
 * gaps. pages() writes what paginate returns as one string, so each test compares a single line of
 * text. Names are tied to item addresses only in pages(), once items_ has stopped growing.
 */
#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "report_pdf/flow.h"

namespace kestrova {
namespace {

// A flow written as items with names, and its pages written back as text:
// "name@y" per placement, "name[from-to]@y" for part of an item, pages separated by "/".
class Flow {
  public:
    Flow& content(const QString& name, double height) { return add(name, item(height)); }
    Flow& heading(const QString& name, double height) {
        FlowItem i = item(height);
        i.keepWithNext = true;
        return add(name, std::move(i));
    }
    Flow& text(const QString& name, std::vector<double> lineEnds) {
        // The text is as tall as its last line end and may break at each end, e.g. {10, 20, 30} is
        // 30 tall with breaks after 10 and 20.
        FlowItem i = item(lineEnds.back());
        i.cuts = std::move(lineEnds);
        i.breaksFreely = true;
        return add(name, std::move(i));
    }
    Flow& header(double height) {
        header_ = std::make_shared<FlowItem>(item(height));
        header_->keepWithNext = true;
        // A header repeated above a later page is placed as this shared item, not as its copy in
        // items_, so it needs a name of its own here.
        names_[header_.get()] = "Hd";
        return add("Hd", *header_);
    }
    Flow& row(const QString& name, double height, std::vector<double> cuts = {}) {
        FlowItem i = item(height);
        i.cuts = std::move(cuts);
        // Each row points at the latest header; a row added before any header has none.
        i.header = header_;
        return add(name, std::move(i));
    }
    Flow& gap(double height) {
        items_.push_back(space(height));
        // A gap keeps an empty name and so is never put in names_; the expected strings never list
        // one.
        pending_.push_back({});
        return *this;
    }

    QString pages(double pageHeight) {
        // Naming waits until now because push_back may move the items and leave earlier addresses
        // stale.
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (!pending_[i].isEmpty()) names_[&items_[i]] = pending_[i];
        QStringList out;
        for (const FlowPage& page : paginate(items_, pageHeight)) {
            QStringList placed;
            for (const Placement& p : page) {
                QString text = names_.at(p.item);
                // Only a placement covering part of its item shows its span, e.g. T[20-30] for the
                // last line of a 30-tall text.
                if (p.from > 0 || p.to < p.item->height)
                    text += QString("[%1-%2]").arg(p.from).arg(p.to);
                placed << text + "@" + QString::number(p.y);
            }
            out << placed.join(',');
        }
        return out.join('/');
    }

  private:
    static FlowItem item(double height) {
        FlowItem i;
        i.height = height;
        // An empty painter is enough, since these tests check only where items go.
        i.paint = [](QPainter&, Span) {};
        return i;
    }
    Flow& add(const QString& name, FlowItem i) {
        items_.push_back(std::move(i));
        pending_.push_back(name);
        return *this;
    }

    std::vector<FlowItem> items_;
    QStringList pending_;
    std::map<const FlowItem*, QString> names_;
    std::shared_ptr<FlowItem> header_;
};

TEST(Flow, SpacesVanishAtThePageTopAndWherePagesEnd) {
    // The leading gap vanishes, so A sits at 0 and ends at 50; the gap after it puts B at 60.
    EXPECT_EQ(Flow().gap(10).content("A", 50).gap(10).content("B", 30).pages(100), "A@0,B@60");
    EXPECT_EQ(Flow().content("A", 60).gap(10).content("B", 40).pages(100), "A@0/B@0");
    EXPECT_EQ(Flow().content("A", 95).gap(10).content("B", 5).pages(100), "A@0/B@0");
    // An empty flow still gives one empty page.
    EXPECT_EQ(paginate({}, 100).size(), 1u);
}

TEST(Flow, AHeadingMovesToTheNextPageWithWhatFollows) {
    EXPECT_EQ(Flow().content("A", 70).heading("H", 10).gap(5).content("B", 20).pages(100),
              "A@0/H@0,B@15");
    // A chain of headings goes together.
    EXPECT_EQ(Flow().content("A", 60).heading("H", 10).heading("I", 10).content("B", 25).pages(100),
              "A@0/H@0,I@10,B@20");
    // Only the first line of a text needs to come along.
    EXPECT_EQ(Flow().content("A", 70).heading("H", 10).text("T", {10, 20, 30}).pages(100),
              "A@0,H@70,T[0-20]@80/T[20-30]@0");
    // What cannot be kept on any page is not kept.
    EXPECT_EQ(Flow().content("A", 10).heading("H", 30).content("B", 80).pages(100), "A@0,H@10/B@0");
}

TEST(Flow, TextBreaksBetweenLines) {
    // A ends at 60 and the second line at 90, while the third would end at 105, so the text breaks
    // after 30.
    EXPECT_EQ(Flow().content("A", 60).text("T", {15, 30, 45, 60}).pages(100),
              "A@0,T[0-30]@60/T[30-60]@0");
    // From each page top, two lines of 40 fit and a third would reach 120, so each page takes 80.
    EXPECT_EQ(Flow().text("T", {40, 80, 120, 160, 200, 240}).pages(100),
              "T[0-80]@0/T[80-160]@0/T[160-240]@0");
}

TEST(Flow, TheHeaderRowIsRepeatedAboveARowThatOpensAPage) {
    // A, Hd, R1 and R2 fill the page to 100, so R3 opens page 2 with the header repeated above it
    // at 0.
    EXPECT_EQ(Flow()
                  .content("A", 70)
                  .header(10)
                  .row("R1", 10)
                  .row("R2", 10)
                  .row("R3", 10)
                  .row("R4", 10)
                  .pages(100),
              "A@0,Hd@70,R1@80,R2@90/Hd@0,R3@10,R4@20");
    // The header row does not end a page alone.
    EXPECT_EQ(Flow().content("A", 85).header(10).row("R1", 10).pages(100), "A@0/Hd@0,R1@10");
}

TEST(Flow, ARowTallerThanAPageIsCutAtItsLinesUnderRepeatedHeaders) {
    // The header leaves 90 per page: the cut at 120 would end at 130, so the row breaks at 80 and
    // its last 70 follow a repeated header.
    EXPECT_EQ(Flow().header(10).row("R", 150, {40, 80, 120, 150}).pages(100),
              "Hd@0,R[0-80]@10/Hd@0,R[80-150]@10");
    // Without lines it is cut where the page ends.
    EXPECT_EQ(Flow().content("X", 250).pages(100), "X[0-100]@0/X[100-200]@0/X[200-250]@0");
}

}  // namespace
}  // namespace kestrova
