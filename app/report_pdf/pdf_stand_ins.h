#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QTemporaryFile>
#include <vector>

// Qt's PDF writer embeds every image as a JPEG of its own making, at a fixed high quality. The
// report draws a stand-in for each photo instead and, once the document is written, puts the
// photo's JPEG, encoded at the quality its tile needs, in the stand-in's place.
namespace kestrova {

// An image as JPEG bytes, with its size in pixels.
struct JpegImage {
    QByteArray bytes;
    QSize pixels;
};

// A new one-pixel image to draw where a JPEG is to go. Each call gives an image of its own:
// the writer embeds each once, however often it is drawn.
QImage standInImage();

// JPEGs kept aside in a temporary file until the document is written, so that a report of
// thousands of photos holds none of them in memory.
class JpegSpool {
  public:
    // ReportError when the temporary file cannot be written.
    void add(const JpegImage& jpeg);
    std::size_t size() const { return entries_.size(); }
    QSize pixels(std::size_t i) const { return entries_[i].pixels; }
    qint64 byteCount(std::size_t i) const { return entries_[i].size; }
    // The i-th JPEG's bytes, read back; ReportError when they cannot be.
    QByteArray bytes(std::size_t i);

  private:
    struct Entry {
        qint64 offset = 0;
        qint64 size = 0;
        QSize pixels;
    };
    QTemporaryFile file_;
    std::vector<Entry> entries_;
    qint64 end_ = 0;
};

// Writes to `out` the document with the k-th stand-in the writer embedded (in the order first
// drawn) made the k-th JPEG, and its cross-reference table written anew. The document must
// come from Qt's writer, hold as many stand-ins as JPEGs and no other one-pixel image;
// ReportError otherwise, or when `out` cannot be written.
void putJpegsInPlace(const QByteArray& pdf, JpegSpool& jpegs, QIODevice& out);
// The same into memory.
QByteArray putJpegsInPlace(const QByteArray& pdf, const std::vector<JpegImage>& jpegs);

}  // namespace kestrova
