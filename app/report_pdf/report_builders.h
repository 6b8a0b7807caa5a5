#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <limits>
#include <vector>

#include "models/project.h"
#include "report_pdf/flow.h"
#include "report_pdf/report_fonts.h"
#include "report_pdf/text_block.h"

// The repeated elements of the report, each laid out for a width and added to a flow.
namespace kestrova::report {

struct Frame {
    const ReportFonts& fonts;
    double width;
    // The height a page holds.
    double height = std::numeric_limits<double>::infinity();

    Frame inset(double by) const { return {fonts, width - 2 * by, height}; }
};

// A text as one item; it may end a page between its lines when breaksFreely.
FlowItem text(const Frame& frame, const QString& text, const TextStyle& style,
              bool breaksFreely = true, Qt::Alignment align = Qt::AlignLeft);
// A heading with its spaces around it, kept with what follows.
void heading(std::vector<FlowItem>& flow, const Frame& frame, const QString& text,
             const TextStyle& style, double above, double below);
// A section heading: 15-point bold report blue, 10 above and 6 below.
void h1(std::vector<FlowItem>& flow, const Frame& frame, const QString& text);
// A label in a column 110 wide in muted grey and the value beside it ("-" when empty), with
// 1.5 above and below.
FlowItem kv(const Frame& frame, const QString& label, const QString& value);
// One item of a list with a round bullet.
FlowItem bullet(const Frame& frame, const QString& text);
// A structure's band: the name on the left, the details on the right, on band blue.
FlowItem band(const Frame& frame, const QString& left, const QString& right);
// Items stacked in a box with a border of 1 and 12 of padding inside it.
FlowItem box(const Frame& frame, std::vector<FlowItem> inside, const QColor& border);

// When a photo was taken, in the report's date form and the local time of day
// ("14/03/2026 10:42").
QString captureTime(const DateTime& capturedAt);
// The line under a photo's caption: "Taken " and the capture time.
QString takenText(const DateTime& capturedAt);

// The photo's image for its tile; a null image draws the "Example photo" box.
using PhotoImages = std::function<QImage(const Photo&)>;

// One photo with its label, its caption and when it was taken (when its EXIF data says); a
// column 160 wide. Holds its own copy of the photo
// record: the image is read while the pages are drawn, when the job may have changed.
class PhotoTile {
  public:
    PhotoTile(const Frame& frame, const Photo& photo, const QString& label);
    // With the space below it.
    double height() const;
    void paint(QPainter& painter, const PhotoImages& images) const;

  private:
    Photo photo_;
    TextBlock label_;
    std::optional<TextBlock> caption_;
    std::optional<TextBlock> taken_;
    TextBlock placeholder_;
};
PhotoTile photoTile(const Frame& frame, const Photo& photo, const QString& label);
// The tiles in rows as wide as the frame, one item per row.
void addTileRows(std::vector<FlowItem>& flow, const Frame& frame, std::vector<PhotoTile> tiles,
                 PhotoImages images);

// The footer of a body page: a rule, 6 of space, then the left text and "Page n of N".
class Footer {
  public:
    Footer(const Frame& frame, const QString& left, const QColor& leftColour);
    double height() const { return height_; }
    void paint(QPainter& painter, QPointF topLeft, int page, int pages) const;

  private:
    const ReportFonts& fonts_;
    double width_;
    double rightWidth_;
    TextBlock left_;
    double height_;
};
Footer footer(const Frame& frame, const QString& left, const QColor& leftColour);

}  // namespace kestrova::report
