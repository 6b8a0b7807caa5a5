#include "report_pdf/pdf_stand_ins.h"

#include <QBuffer>
#include <algorithm>
#include <optional>

#include "report_pdf/report_error.h"

namespace kestrova {
namespace {

// Entries are read by stepping this many bytes at a time; the 'n' that marks an object in use sits
// at index 17 of an entry.
constexpr qsizetype kXrefEntrySize = 20;  // "0000012345 00000 n \n"

// Any departure from the expected layout ends the rewrite with a ReportError naming what was
// found.
[[noreturn]] void unexpected(const char* what) {
    throw ReportError(std::string("The PDF writer's output was not as expected: ") + what);
}

// The decimal number at `at` after any blanks; `at` ends past it.
std::optional<qsizetype> numberAt(const QByteArray& text, qsizetype& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r')) ++at;
    // Blanks are skipped first, so "  42\n" read from 0 gives 42 and leaves `at` at 4.
    const qsizetype start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    // No digits is refused, and so is a run of more than 15 digits, which keeps toLongLong within
    // range.
    if (at == start || at - start > 15) return std::nullopt;
    return text.mid(start, at - start).toLongLong();
}

// An object in use: number is its index in the table, and [offset, end) are its bytes in the
// original document.
struct PdfObject {
    qsizetype number = 0;
    qsizetype offset = 0;
    qsizetype end = 0;  // where the next object or the cross-reference table begins
};

// Positions in the original document. The entries keep every line, free ones included, so that
// only the offsets of objects in use are replaced.
struct Layout {
    qsizetype xrefAt = 0;
    qsizetype trailerAt = 0;
    qsizetype startXrefAt = 0;
    QByteArrayList entries;              // the table's lines, by object number
    std::vector<PdfObject> inFileOrder;  // objects in use
};

Layout layoutOf(const QByteArray& pdf) {
    Layout layout;
    // The last startxref is the one that applies; the number 9 bytes on, past the keyword, is the
    // table's offset.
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
    // Only a table in one section starting at object 0 is understood, so that entry n is object n;
    // a missing first number also fails here.
    if (first != 0 || !count || pdf.mid(at, 1) != "\n")
        unexpected("a cross-reference table in parts");
    ++at;
    // The whole table must end before startxref; for example, 12 entries need 240 bytes.
    if (at + *count * kXrefEntrySize > layout.startXrefAt)
        unexpected("a short cross-reference table");
    for (qsizetype n = 0; n < *count; ++n, at += kXrefEntrySize) {
        const QByteArray entry = pdf.mid(at, kXrefEntrySize);
        layout.entries.append(entry);
        // Entries not marked in use keep their line but give no object to move.
        if (entry[17] != 'n') continue;
        qsizetype from = 0;
        const auto offset = numberAt(entry, from);
        if (!offset || *offset >= layout.xrefAt) unexpected("an object out of place");
        layout.inFileOrder.push_back({n, *offset, 0});
    }
    // The trailer must follow the last entry directly.
    if (!pdf.mid(at).startsWith("trailer")) unexpected("no trailer");
    layout.trailerAt = at;
    // The table lists objects by number, but their bytes lie in file order. Sorting by offset lets
    // each object end where the next begins, and the last end at the table. For example, offsets
    // 15, 9 and 40 with the table at 70 give [9,15), [15,40) and [40,70).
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

QByteArray imageHead(qsizetype number, QSize pixels, qint64 length) {
    return QByteArray::number(number) + " 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n/Width " +
           QByteArray::number(pixels.width()) + "\n/Height " + QByteArray::number(pixels.height()) +
           "\n/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n/Length " + QByteArray::number(length) +
           "\n/Filter /DCTDecode\n>>\nstream\n";
}
constexpr QByteArrayView kImageTail = "\nendstream\nendobj\n";

// Writes to a device, counting what it wrote; ReportError when a write falls short.
class CountedOutput {
  public:
    // written() is what new offsets are computed from, so every byte of the output goes through
    // write.
    explicit CountedOutput(QIODevice& out) : out_(out) {}
    void write(QByteArrayView bytes) {
        if (bytes.isEmpty()) return;
        if (out_.write(bytes.data(), bytes.size()) != bytes.size())
            throw ReportError("Could not write the PDF document: " +
                              out_.errorString().toStdString());
        written_ += bytes.size();
    }
    qint64 written() const { return written_; }

  private:
    QIODevice& out_;
    qint64 written_ = 0;
};

// Builds an in-use entry of exactly kXrefEntrySize bytes: the offset zero-padded to ten digits,
// then generation 0. For example, 1234 gives "0000001234 00000 n " and a newline.
QByteArray xrefEntry(qsizetype offset) {
    return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
}

}  // namespace

QImage standInImage() {
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void JpegSpool::add(const JpegImage& jpeg) {
    // The temporary file is opened on the first add; each JPEG is appended, and end_ is where the
    // next one goes.
    if (!file_.isOpen() && !file_.open())
        throw ReportError("Could not keep the photos aside while writing the report: " +
                          file_.errorString().toStdString());
    if (file_.write(jpeg.bytes) != jpeg.bytes.size())
        throw ReportError("Could not keep the photos aside while writing the report: " +
                          file_.errorString().toStdString());
    entries_.push_back({end_, jpeg.bytes.size(), jpeg.pixels});
    end_ += jpeg.bytes.size();
}

QByteArray JpegSpool::bytes(std::size_t i) {
    const Entry& entry = entries_[i];
    QByteArray out;
    // The flush makes the appended bytes readable after the seek.
    if (!file_.flush() || !file_.seek(entry.offset) ||
        (out = file_.read(entry.size)).size() != entry.size) {
        throw ReportError("Could not read back a photo kept aside for the report: " +
                          file_.errorString().toStdString());
    }
    // Going back to the end lets a later add append instead of overwriting.
    if (!file_.seek(end_))
        throw ReportError("Could not keep the photos aside while writing the report: " +
                          file_.errorString().toStdString());
    return out;
}

void putJpegsInPlace(const QByteArray& pdf, JpegSpool& jpegs, QIODevice& device) {
    Layout layout = layoutOf(pdf);
    CountedOutput out(device);
    const QByteArrayView all(pdf);

    qsizetype copiedTo = 0;
    std::size_t placed = 0;
    for (const PdfObject& object : layout.inFileOrder) {
        // The new offset is what has been written plus the uncopied bytes before the object, which
        // will be copied unchanged. For example, with 500 bytes written, copiedTo at 800 and the
        // object at 950, the object lands at 650.
        const qint64 moved = out.written() + (object.offset - copiedTo);
        layout.entries[object.number] = xrefEntry(moved);
        if (!isStandIn(pdf, object)) continue;
        if (placed == jpegs.size()) unexpected("more images than photos");
        out.write(all.sliced(copiedTo, object.offset - copiedTo));
        out.write(imageHead(object.number, jpegs.pixels(placed), jpegs.byteCount(placed)));
        out.write(jpegs.bytes(placed));
        out.write(kImageTail);
        ++placed;
        copiedTo = object.end;
    }
    if (placed != jpegs.size()) unexpected("fewer images than photos");
    out.write(all.sliced(copiedTo, layout.xrefAt - copiedTo));

    const qint64 xrefAt = out.written();
    // The count of entries is unchanged, so the copied trailer still matches the table.
    out.write("xref\n0 " + QByteArray::number(layout.entries.size()) + "\n");
    for (const QByteArray& entry : layout.entries) out.write(entry);
    out.write(all.sliced(layout.trailerAt, layout.startXrefAt - layout.trailerAt));
    out.write("startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n");
}

// The JPEGs also pass through a temporary file, and the output goes into a QByteArray through a
// QBuffer.
QByteArray putJpegsInPlace(const QByteArray& pdf, const std::vector<JpegImage>& jpegs) {
    JpegSpool spool;
    for (const JpegImage& jpeg : jpegs) spool.add(jpeg);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    putJpegsInPlace(pdf, spool, buffer);
    return bytes;
}

}  // namespace kestrova
