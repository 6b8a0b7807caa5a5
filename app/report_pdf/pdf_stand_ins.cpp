#include "report_pdf/pdf_stand_ins.h"

#include <algorithm>
#include <optional>

#include "report_pdf/report_error.h"

namespace kestrova {
namespace {

constexpr qsizetype kXrefEntrySize = 20;  // "0000012345 00000 n \n"

[[noreturn]] void unexpected(const char* what) {
    throw ReportError(std::string("The PDF writer's output was not as expected: ") + what);
}

// The decimal number at `at` after any blanks; `at` ends past it.
std::optional<qsizetype> numberAt(const QByteArray& text, qsizetype& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r')) ++at;
    const qsizetype start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == start || at - start > 15) return std::nullopt;
    return text.mid(start, at - start).toLongLong();
}

struct PdfObject {
    qsizetype number = 0;
    qsizetype offset = 0;
    qsizetype end = 0;  // where the next object or the cross-reference table begins
};

struct Layout {
    qsizetype xrefAt = 0;
    qsizetype trailerAt = 0;
    qsizetype startXrefAt = 0;
    QByteArrayList entries;              // the table's lines, by object number
    std::vector<PdfObject> inFileOrder;  // objects in use
};

Layout layoutOf(const QByteArray& pdf) {
    Layout layout;
    layout.startXrefAt = pdf.lastIndexOf("startxref");
    if (layout.startXrefAt < 0) unexpected("no startxref");
    qsizetype at = layout.startXrefAt + 9;
    const auto xrefAt = numberAt(pdf, at);
    if (!xrefAt || *xrefAt >= layout.startXrefAt || pdf.mid(*xrefAt, 5) != "xref\n")
        unexpected("no cross-reference table");
    layout.xrefAt = *xrefAt;
    at = layout.xrefAt + 5;
    const auto first = numberAt(pdf, at);
    const auto count = numberAt(pdf, at);
    if (first != 0 || !count || pdf.mid(at, 1) != "\n")
        unexpected("a cross-reference table in parts");
    ++at;
    if (at + *count * kXrefEntrySize > layout.startXrefAt)
        unexpected("a short cross-reference table");
    for (qsizetype n = 0; n < *count; ++n, at += kXrefEntrySize) {
        const QByteArray entry = pdf.mid(at, kXrefEntrySize);
        layout.entries.append(entry);
        if (entry[17] != 'n') continue;
        qsizetype from = 0;
        const auto offset = numberAt(entry, from);
        if (!offset || *offset >= layout.xrefAt) unexpected("an object out of place");
        layout.inFileOrder.push_back({n, *offset, 0});
    }
    if (!pdf.mid(at).startsWith("trailer")) unexpected("no trailer");
    layout.trailerAt = at;
    std::sort(layout.inFileOrder.begin(), layout.inFileOrder.end(),
              [](const PdfObject& a, const PdfObject& b) { return a.offset < b.offset; });
    for (std::size_t i = 0; i < layout.inFileOrder.size(); ++i)
        layout.inFileOrder[i].end =
            i + 1 < layout.inFileOrder.size() ? layout.inFileOrder[i + 1].offset : layout.xrefAt;
    return layout;
}

bool isStandIn(const QByteArray& pdf, const PdfObject& object) {
    const QByteArray head = QByteArray::number(object.number) +
                            " 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n/Width 1\n/Height 1\n";
    return object.end - object.offset > head.size() &&
           QByteArrayView(pdf).sliced(object.offset, head.size()) == head;
}

QByteArray imageObject(qsizetype number, const JpegImage& jpeg) {
    return QByteArray::number(number) + " 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n/Width " +
           QByteArray::number(jpeg.pixels.width()) + "\n/Height " +
           QByteArray::number(jpeg.pixels.height()) +
           "\n/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n/Length " +
           QByteArray::number(jpeg.bytes.size()) + "\n/Filter /DCTDecode\n>>\nstream\n" +
           jpeg.bytes + "\nendstream\nendobj\n";
}

QByteArray xrefEntry(qsizetype offset) {
    return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
}

}  // namespace

QImage standInImage() {
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QByteArray putJpegsInPlace(const QByteArray& pdf, std::vector<JpegImage> jpegs) {
    Layout layout = layoutOf(pdf);
    qsizetype size = pdf.size();
    for (const JpegImage& jpeg : jpegs) size += jpeg.bytes.size() + 200;
    QByteArray out;
    out.reserve(size);

    qsizetype copiedTo = 0;
    std::size_t placed = 0;
    for (const PdfObject& object : layout.inFileOrder) {
        const qsizetype moved = out.size() + (object.offset - copiedTo);
        layout.entries[object.number] = xrefEntry(moved);
        if (!isStandIn(pdf, object)) continue;
        if (placed == jpegs.size()) unexpected("more images than photos");
        out.append(QByteArrayView(pdf).sliced(copiedTo, object.offset - copiedTo));
        out.append(imageObject(object.number, jpegs[placed]));
        jpegs[placed++] = {};  // held once, in the document
        copiedTo = object.end;
    }
    if (placed != jpegs.size()) unexpected("fewer images than photos");
    out.append(QByteArrayView(pdf).sliced(copiedTo, layout.xrefAt - copiedTo));

    const qsizetype xrefAt = out.size();
    out.append("xref\n0 " + QByteArray::number(layout.entries.size()) + "\n");
    for (const QByteArray& entry : layout.entries) out.append(entry);
    out.append(QByteArrayView(pdf).sliced(layout.trailerAt, layout.startXrefAt - layout.trailerAt));
    out.append("startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n");
    return out;
}

}  // namespace kestrova
