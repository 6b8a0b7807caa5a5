/*
 * Prints a PDF on a system printer by rendering each page to an image and painting it across the
 * whole sheet. The job runs on the pool. The printer comes from the open_ factory, which defaults
 * to systemPrinter and can be replaced through the constructor. Failures are thrown as PrintError
 * inside the pool task, so they arrive as a failed future.
 */
#include "platform/qt_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/on_pool.h"
#include "platform/pdf_pages.h"

namespace kestrova {
namespace {

std::unique_ptr<QPrinter> systemPrinter(const QString& name) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // Null when no printer of that name exists, which printPages reports as a PrintError.
    if (info.isNull()) return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

void printPages(const QByteArray& pdf, const PrintRequest& request,
                const QtPrinter::OpenPrinter& open) {
    const PdfPages pages(pdf);
    const std::unique_ptr<QPrinter> opened = open(request.printer);
    if (!opened) throw PrintError("There is no printer named " + request.printer.toStdString());
    QPrinter& printer = *opened;
    printer.setDocName(request.documentName);
    // A copy count below one is raised to one, so 0 or -3 prints a single copy.
    printer.setCopyCount(std::max(1, request.copies));
    // Full-page mode makes the sheet rectangle cover the whole paper, not just the printable area
    // inside the margins.
    printer.setFullPage(true);
    // The first page's size, in points, sets the paper for the whole job; later pages are scaled
    // into that sheet.
    printer.setPageSize(QPageSize(pages.pageSize(0), QPageSize::Point));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError("The printer " + request.printer.toStdString() + " could not be opened");
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int page = 0; page < pages.count(); ++page) {
        // Every page after the first needs a new sheet; a refused sheet ends the job.
        if (page > 0 && !printer.newPage()) throw PrintError("The printer took no further page");
        const QRect sheet = printer.pageLayout().fullRectPixels(printer.resolution());
        // The page is rendered exactly as wide as the sheet in device pixels: with a sheet 4960
        // pixels wide, the page image is 4960 pixels wide and is drawn without scaling across that
        // width.
        painter.drawImage(sheet, pages.render(page, sheet.width()));
    }
    if (!painter.end()) throw PrintError("The print job could not be finished");
}

}  // namespace

// Uses systemPrinter by default; the other constructor lets the caller supply any factory.
QtPrinter::QtPrinter() : open_(systemPrinter) {}

QtPrinter::QtPrinter(OpenPrinter open) : open_(std::move(open)) {}

QtPrinter::~QtPrinter() = default;

QStringList QtPrinter::printers() const {
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString preferred = QPrinterInfo::defaultPrinterName();
    // The default printer is moved to the front; if it is missing from the list, the order stays
    // unchanged.
    if (names.removeOne(preferred)) names.prepend(preferred);
    return names;
}

QFuture<void> QtPrinter::print(const QByteArray& pdf, const PrintRequest& request) {
    // The PDF, the request and the factory are captured by value, so the worker thread never reads
    // this object.
    return onPool([pdf, request, open = open_] { printPages(pdf, request, open); });
}

}  // namespace kestrova
