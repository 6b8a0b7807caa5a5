#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

#include "models/project.h"

class QPainter;

namespace kestrova {

// One pin as it is drawn: at x and y, fractions (0-1) of the picture.
struct PinMark {
    int number;
    // Written beside the marker when not empty.
    QString label;
    QColor color;
    bool flagged;
    double x, y;
};

// The colour of a structure's status on a plan: the plan bar's and the report's.
QColor pinColor(PlanStatus status);

// Draws the pins over a picture drawn at `picture` (in the painter's coordinates): a round
// marker in the pin's colour with a dark outline and its number in white, and a red flag mark
// when flagged. Markers grow with the picture's shorter side, never below a legible size, and
// are kept wholly inside the picture; a pin outside 0-1 is not drawn. Numbers and labels are
// drawn only while a GUI application runs (fonts need one); fontFamily empty for the painter's
// own.
void paintPins(QPainter& painter, const QRectF& picture, const std::vector<PinMark>& pins,
               const QString& fontFamily = {});

// A copy of the picture, on white where it is transparent, with the pins drawn on it at its
// own size.
QImage planWithPins(const QImage& picture, const std::vector<PinMark>& pins,
                    const QString& fontFamily = {});

}  // namespace kestrova
