#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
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

// The document with the k-th stand-in the writer embedded (in the order first drawn) made the
// k-th JPEG, and its cross-reference table written anew. The document must come from Qt's
// writer, hold as many stand-ins as JPEGs and no other one-pixel image; ReportError otherwise.
QByteArray putJpegsInPlace(const QByteArray& pdf, std::vector<JpegImage> jpegs);

}  // namespace kestrova
