#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

#include "models/photo_markup.h"

class QPainter;

namespace kestrova {

// How markup is drawn where it shows (the viewer, thumbnails, the report's tiles, the zip's
// marked copies).
struct MarkupStyle {
    // The thinnest stroke, in the painter's units, so that markup still shows on a thumbnail.
    double minStroke = 1.0;
    // The smallest text, in the painter's units.
    double minText = 7.0;
    // The labels' font family; empty for the painter's own.
    QString fontFamily;
    // The shape (an index into the shapes) drawn with a selection frame; -1 for none.
    int selected = -1;
};

// Draws the shapes over a picture drawn at `picture` (the whole upright picture, in the
// painter's coordinates), clipped to it. Every stroke has a thin dark outline; labels and
// measure values stand on a backing of the shape's colour. Labels are drawn only while a GUI
// application runs (fonts need one).
void paintMarkup(QPainter& painter, const QRectF& picture, const std::vector<MarkupShape>& shapes,
                 const MarkupStyle& style = {});

// A copy of the upright picture with the shapes drawn on it at its own size.
QImage withMarkup(const QImage& upright, const std::vector<MarkupShape>& shapes,
                  const MarkupStyle& style = {});

// The box a shape covers on a picture drawn at `picture`, its stroke and label included.
QRectF markupBounds(const MarkupShape& shape, const QRectF& picture, const MarkupStyle& style = {});

}  // namespace kestrova
