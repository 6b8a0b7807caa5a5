#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace kestrova {

// The pixels a photo tile needs at print resolution.
QSize tilePixels();

// Decodes an image for a box of the given pixels: scaled to cover the box and cropped
// centred, never enlarged (a smaller image keeps its own pixels, cropped to the box's shape),
// and turned upright as its orientation tag says. JPEG is decoded directly at the reduced size.
// A null image when the bytes are empty or do not decode.
QImage decodeToCover(const QByteArray& bytes, QSize box);

}  // namespace kestrova
