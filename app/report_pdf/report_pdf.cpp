#include "report_pdf/report_pdf.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <numbers>

#include "report_pdf/flow.h"
#include "report_pdf/pdf_stand_ins.h"
#include "report_pdf/photo_image.h"
#include "report_pdf/photo_tiles.h"
#include "report_pdf/report_builders.h"
#include "report_pdf/report_content.h"
#include "report_pdf/report_theme.h"
#include "store/store.h"

namespace kestrova {
namespace {

using namespace report_theme;

QPageSize pageSize(PageFormat format) {
    return QPageSize(format == PageFormat::a3 ? QPageSize::A3 : QPageSize::A4);
}

double stackHeight(const std::vector<FlowItem>& items) {
    double h = 0;
    for (const FlowItem& i : items) h += i.height;
    return h;
}

void paintStack(QPainter& painter, const std::vector<FlowItem>& items, QPointF topLeft) {
    double y = topLeft.y();
    for (const FlowItem& i : items) {
        if (i.paint) {
            painter.save();
            painter.translate(topLeft.x(), y);
            i.paint(painter, {});
            painter.restore();
        }
        y += i.height;
    }
}

// "DRAFT" rising from lower left to upper right over the middle of the content area.
void paintDraftMark(QPainter& painter, const ReportFonts& fonts, QSizeF page) {
    const TextBlock mark(fonts, "DRAFT", {Face::bold, kDraftSize, kDraftRed}, page.width() * 2);
    const double width = mark.naturalWidth();
    painter.save();
    painter.setOpacity(kDraftOpacity);
    painter.translate(kMarginLeft + (page.width() - kMarginLeft - kMarginRight) / 2,
                      kMarginTop + (page.height() - kMarginTop - kMarginBottom) / 2);
    painter.rotate(-kDraftAngle * 180 / std::numbers::pi);
    painter.translate(-width / 2, -mark.height() / 2);
    mark.paint(painter, QPointF(0, 0));
    painter.restore();
}

}  // namespace

std::optional<PageFormat> pageFormatNamed(const QString& name) {
    if (name.compare("A4", Qt::CaseInsensitive) == 0) return PageFormat::a4;
    if (name.compare("A3", Qt::CaseInsensitive) == 0) return PageFormat::a3;
    return std::nullopt;
}

QByteArray buildReportPdf(const JobSources& sources, const Project& project, PageFormat format,
                          const ReportOptions& options) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeReportPdf(sources, project, buffer, format, options);
    return bytes;
}

void writeReportPdf(const JobSources& sources, const Project& project, QIODevice& out,
                    PageFormat format, const ReportOptions& options) {
    const ReportFonts fonts = ReportFonts::load();
    const bool approved = report::isApproved(project);

    // The document as the writer makes it, each photo a stand-in: pages of text and lines.
    QByteArray skeleton;
    QBuffer buffer(&skeleton);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(pageSize(format));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    writer.setTitle("Kestrova " + project.jobNumber);
    writer.setCreator("Kestrova");

    const QSizeF page = writer.pageLayout().fullRectPoints().size();
    const report::Frame frame{fonts, page.width() - kMarginLeft - kMarginRight};
    const double contentBottom = page.height() - kMarginBottom;

    // Photos are read and decoded ahead of the pages, in the order their tiles are drawn. Each
    // tile is drawn as a stand-in; its JPEG takes the stand-in's place once the PDF is written.
    std::vector<Photo> photos;
    for (const Structure* s : project.structures())
        for (const Photo& photo : s->photos) photos.push_back(photo);
    const int photoCount = static_cast<int>(photos.size());
    FileStore* store = sources.photoFiles();
    if (!store) throw ReportError("The data folder keeps no photo files to read");
    // A tile done ahead holds only its JPEG, tens of kilobytes: a long way ahead keeps the
    // workers busy while the pages are laid out.
    constexpr int kTilesAhead = 24;
    report::PhotoTiles tiles(*store, std::move(photos), tilePixels(), kTilesAhead);
    // Each photo file beside its fingerprint, for the appendix of fingerprints.
    const report::ReportEvidence evidence = report::readReportEvidence(*store, project);
    const Project& shown = evidence.fingerprinted ? *evidence.fingerprinted : project;
    JpegSpool jpegs;
    int photosDone = 0;
    const Photo* lastTile = nullptr;  // each tile holds its own photo record
    QImage lastStandIn;
    const report::PhotoImages images = [&](const Photo& photo) {
        // A tile drawn again (split over two pages) keeps its image.
        if (&photo == lastTile) return lastStandIn;
        if (options.stop.stop_requested()) throw ReportStopped();
        std::optional<JpegImage> tile = tiles.take(photo);
        lastTile = &photo;
        lastStandIn = tile ? standInImage() : QImage();
        if (tile) jpegs.add(*tile);
        if (options.progress) options.progress(++photosDone, photoCount);
        return lastStandIn;
    };

    const report::Cover cover = report::cover(project, frame);
    const report::Footer footer =
        report::footer(frame, report::footerText(project), approved ? kMuted : kDraftRed);
    const report::Frame bodyFrame{fonts, frame.width, contentBottom - kMarginTop - footer.height()};
    const std::vector<FlowItem> body =
        report::body(sources, shown, bodyFrame, images, evidence.checks);
    const std::vector<FlowPage> bodyPages = paginate(body, bodyFrame.height);
    const int pages = 1 + static_cast<int>(bodyPages.size());

    QPainter painter;
    if (!painter.begin(&writer)) throw ReportError("Could not start the PDF document");

    // The cover: its foot stands at the bottom of the content area; what is above it gives
    // way when the page is too short for both.
    const double footTop = contentBottom - stackHeight(cover.foot);
    painter.save();
    painter.setClipRect(QRectF(0, 0, page.width(), std::max(0.0, footTop)));
    paintStack(painter, cover.top, QPointF(kMarginLeft, kMarginTop));
    painter.restore();
    paintStack(painter, cover.foot, QPointF(kMarginLeft, footTop));
    if (!approved) paintDraftMark(painter, fonts, page);

    for (std::size_t i = 0; i < bodyPages.size(); ++i) {
        if (options.stop.stop_requested()) throw ReportStopped();
        if (!writer.newPage()) throw ReportError("Could not add a page to the PDF document");
        paintPage(painter, bodyPages[i], QPointF(kMarginLeft, kMarginTop), frame.width);
        footer.paint(painter, QPointF(kMarginLeft, contentBottom - footer.height()),
                     static_cast<int>(i) + 2, pages);
        if (!approved) paintDraftMark(painter, fonts, page);
    }
    if (!painter.end()) throw ReportError("Could not finish the PDF document");
    buffer.close();
    putJpegsInPlace(skeleton, jpegs, out);
    sources.keepEvidence(project.id, evidence.found);
}

}  // namespace kestrova
