/*
 * Adds each site plan to the report's flow: a heading, the plan picture with numbered pins, a key
 * of marker colours, and a legend table. The picture's bytes are read once. During layout only
 * their upright size is used, and they are decoded at print size only when the item is painted.
 * The bytes stay alive through a shared pointer held by the paint closure. A missing or unreadable
 * picture becomes an amber note instead, and a plan without placed pins gets a sentence in place
 * of the key and table.
 */
#include "report_pdf/site_plan_figure.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <memory>

#include "calc/site_plan_pins.h"
#include "export/safe_names.h"
#include "models/site_plan_painter.h"
#include "report_pdf/photo_image.h"
#include "report_pdf/report_table.h"
#include "report_pdf/report_theme.h"
#include "store/store.h"

namespace kestrova::report {
namespace {

using namespace report_theme;

// Room kept on a page for the plan's heading and the key below its picture, so that both
// stay on the picture's page.
constexpr double kRoomAround = 64;
constexpr double kKeyGap = 5;
constexpr double kKeySize = 8;
constexpr double kKeyDot = 3.2;
const QString kUnreadable = QStringLiteral("The picture of this plan could not be read.");

// The picture's bytes, or none when the plan names no file or it cannot be read.
std::shared_ptr<const QByteArray> readPicture(const JobSources& sources, const SitePlan& plan) {
    const FileStore* store = sources.photoFiles();
    // There are no bytes when there is no store, no file id, an id that isSafeStoreName rejects,
    // or a file that will not open.
    if (!store || plan.fileId.isEmpty() || !isSafeStoreName(plan.fileId)) return {};
    QFile file(store->photoPath(plan.fileId));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return std::make_shared<const QByteArray>(file.readAll());
}

// The picture decoded at the given size, upright; white where it is transparent.
QImage decodeAt(const QByteArray& bytes, QSize pixels) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.size() != pixels)
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // No marks are baked in; paintPins draws them later in page coordinates.
    return planWithPins(image, {});
}

std::vector<PinMark> marksOf(const std::vector<PlacedPin>& pins) {
    std::vector<PinMark> marks;
    marks.reserve(pins.size());
    for (const PlacedPin& pin : pins)
        marks.push_back({pin.number, QString(), pinColor(pin.status), pin.flags > 0, pin.x, pin.y});
    return marks;
}

// The picture with its pins, as large as the frame's width and a page's height allow, with a
// rule round it.
FlowItem figure(const Frame& frame, std::shared_ptr<const QByteArray> bytes, QSize pixels,
                std::vector<PinMark> marks) {
    // The 80-point floor keeps a picture visible in a short frame, even though it may then be
    // taller than the frame.
    const double maxHeight = std::max(80.0, frame.height - kRoomAround);
    const double scale =
        std::min(frame.width / pixels.width(), maxHeight / static_cast<double>(pixels.height()));
    const QSizeF shown(pixels.width() * scale, pixels.height() * scale);
    const double left = (frame.width - shown.width()) / 2;
    // Never enlarged, and no finer than print needs; at least two pixels across, so that the
    // picture is never taken for a photo's one-pixel stand-in.
    const double printScale = std::min(1.0, kPrintDpi / 72 * scale);
    const QSize drawn(std::max(2, static_cast<int>(std::lround(pixels.width() * printScale))),
                      std::max(2, static_cast<int>(std::lround(pixels.height() * printScale))));
    const QString family = font(Face::bold);
    const ReportFonts& fonts = frame.fonts;
    FlowItem item;
    item.height = shown.height();
    // The fonts are captured by reference, so the frame's fonts must outlive the item until it is
    // painted.
    item.paint = [=, &fonts, marks = std::move(marks)](QPainter& p, Span) {
        const QRectF rect(QPointF(left, 0), shown);
        // Its size came from its header: only now is the picture itself decoded.
        const QImage image = decodeAt(*bytes, drawn);
        if (!image.isNull()) {
            p.drawImage(rect, image);
        } else {
            const TextBlock said(fonts, kUnreadable, {Face::italic, kBaseSize, kNoteAmber},
                                 shown.width() - 24, Qt::AlignHCenter);
            said.paint(p, QPointF(left + 12, (shown.height() - said.height()) / 2));
        }
        p.save();
        p.setPen(QPen(kRule, kRuleWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect);
        p.restore();
        // The pins are painted over the rule, and are painted even when the picture could not be
        // decoded.
        paintPins(p, rect, marks, family);
    };
    return item;
}

// The marker colours and the flag mark, in one line below the picture.
FlowItem key(const Frame& frame) {
    struct Entry {
        QColor colour;
        QString label;
    };
    const std::vector<Entry> entries = {
        {pinColor(PlanStatus::done), PlanStatusLabel::label(PlanStatus::done)},
        {pinColor(PlanStatus::inProgress), PlanStatusLabel::label(PlanStatus::inProgress)},
        {pinColor(PlanStatus::notStarted), PlanStatusLabel::label(PlanStatus::notStarted)},
    };
    const TextStyle style{Face::regular, kKeySize, kMuted};
    std::vector<std::pair<QColor, TextBlock>> blocks;
    for (const Entry& e : entries)
        blocks.emplace_back(e.colour, TextBlock(frame.fonts, e.label, style, frame.width));
    const TextBlock flagged(frame.fonts, "Flag: one or more results flagged", style, frame.width);
    // The item takes the first label's height; all the labels share one style.
    const double height = blocks.front().second.height();
    FlowItem item;
    item.height = height;
    item.paint = [blocks, flagged, height](QPainter& p, Span) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        double x = 0;
        const double middle = height / 2;
        for (const auto& [colour, block] : blocks) {
            p.setPen(QPen(QColor(0x14, 0x1A, 0x22), 0.6));
            p.setBrush(colour);
            p.drawEllipse(QPointF(x + kKeyDot, middle), kKeyDot, kKeyDot);
            x += 2 * kKeyDot + 3;
            block.paint(p, QPointF(x, 0));
            // Each entry takes the dot's diameter plus 3, then the label's natural width plus 12.
            x += block.naturalWidth() + 12;
        }
        // The flag mark as the painter draws it on a marker.
        QPainterPath pennant;
        const QPointF top(x + 1, middle - kKeyDot * 1.2);
        pennant.moveTo(top);
        pennant.lineTo(top + QPointF(kKeyDot * 1.8, kKeyDot * 0.6));
        pennant.lineTo(top + QPointF(0, kKeyDot * 1.2));
        pennant.closeSubpath();
        p.setPen(QPen(QColor(0x14, 0x1A, 0x22), 0.8));
        p.drawLine(top, top + QPointF(0, kKeyDot * 2.4));
        p.setPen(QPen(QColor(0x14, 0x1A, 0x22), 0.4));
        p.setBrush(QColor(0xB4, 0x23, 0x18));
        p.drawPath(pennant);
        flagged.paint(p, QPointF(x + kKeyDot * 1.8 + 4, 0));
        p.restore();
    };
    return item;
}

void legend(std::vector<FlowItem>& flow, const Frame& frame, const std::vector<PlacedPin>& pins) {
    if (pins.empty()) {
        flow.push_back(text(frame, "No structures are placed on this plan.",
                            {Face::italic, kBaseSize, kMuted}));
        return;
    }
    TableContent table;
    table.headers = {"No.", "Area / Structure", "Status", "Flags"};
    // Column 1, area and structure, is the only flex column, so it takes whatever the other three
    // columns leave.
    table.widths = {{1, 1}};
    for (const PlacedPin& pin : pins) {
        // The row's index is taken before the push, which matches flagRows counting data rows from
        // 0.
        if (pin.flags > 0) table.flagRows.insert(static_cast<int>(table.rows.size()));
        table.rows.push_back(
            {QString::number(pin.number), pin.area->name + " / " + structureName(*pin.structure),
             PlanStatusLabel::label(pin.status), pin.flags > 0 ? QString::number(pin.flags) : "-"});
    }
    addTable(flow, frame.fonts, table, frame.width, frame.height);
}

}  // namespace

void sitePlans(std::vector<FlowItem>& flow, const JobSources& sources, const Project& project,
               const Frame& frame) {
    const TemplateOf templateFor = [&sources](const TestRecord& record) {
        return sources.templateFor(record);
    };
    for (const SitePlan& plan : project.sitePlans) {
        heading(flow, frame, "Site plan: " + (plan.name.isEmpty() ? "Untitled plan" : plan.name),
                {Face::bold, 11, kInk}, 12, 4);
        const std::vector<PlacedPin> pins = placedPins(project, plan, templateFor);
        std::shared_ptr<const QByteArray> bytes = readPicture(sources, plan);
        // Only the header's size is read here. An empty size means either no bytes or bytes that
        // cannot be read, and the note below tells these apart.
        const QSize pixels = bytes ? uprightSize(*bytes) : QSize();
        if (pixels.isEmpty()) {
            flow.push_back(text(frame, bytes ? kUnreadable : "The picture of this plan is missing.",
                                {Face::italic, kBaseSize, kNoteAmber}));
        } else {
            FlowItem picture = figure(frame, std::move(bytes), pixels, marksOf(pins));
            // Keeps the picture on the same page as the gap that follows it.
            picture.keepWithNext = true;
            flow.push_back(std::move(picture));
            flow.push_back(space(kKeyGap));
            // The key is left out when no pins are placed, because the legend then says so in a
            // sentence.
            if (!pins.empty()) flow.push_back(key(frame));
        }
        flow.push_back(space(6));
        legend(flow, frame, pins);
    }
}

}  // namespace kestrova::report
