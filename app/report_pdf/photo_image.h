#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>
#include <vector>

#include "models/photo_markup.h"
#include "report_pdf/pdf_stand_ins.h"

namespace kestrova {

// The upright size of the picture the bytes hold, read from its header alone (the picture
// itself may still fail to decode); empty when unknown.
QSize uprightSize(const QByteArray& bytes);

// The pixels a photo tile needs at print resolution.
QSize tilePixels();

// Decodes an image for a box of the given pixels: scaled to cover the box and cropped
// centred, never enlarged (a smaller image keeps its own pixels, cropped to the box's shape),
// and turned upright as its orientation tag says. JPEG is decoded directly at the reduced size.
// A null image when the bytes are empty or do not decode.
QImage decodeToCover(const QByteArray& bytes, QSize box);

// The JPEG quality of a tile: cracks and writing in a photo stay legible when the page is
// zoomed in.
inline constexpr int kTileQuality = 85;

// The photo as its tile embeds it: decoded to cover the box (decodeToCover), laid on the
// photo ground where it is transparent, with its markup drawn over the part shown, and encoded
// as JPEG at kTileQuality. None when the bytes are empty or do not decode.
std::optional<JpegImage> tileJpeg(const QByteArray& bytes, QSize box,
                                  const std::vector<MarkupShape>& markup = {});

}  // namespace kestrova
