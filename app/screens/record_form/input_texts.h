#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "models/json.h"
#include "models/test_template.h"

namespace kestrova {

// The line under a number field: a check's message, or the hints of what will be checked.
struct FieldLine {
    enum class Tone {
        none,  // nothing to show
        ok,    // a message in the done green
        flag,  // a message in the flag red
        hint   // the hints, plain
    };
    QString text;
    Tone tone = Tone::none;

    bool operator==(const FieldLine&) const = default;
};

QString toneName(FieldLine::Tone tone);

// The text a number field starts with: the stored number with at most 3 decimals, or empty
// when no number is stored.
QString numberStartText(const Json* stored);

// The line under a number field holding `text`, for a structure of this exposure class. With a
// number: the exposure minimum decides alone when the class has one; otherwise flagAbove,
// flagBelow and the bands, in that order. Without a message: the help and the rules that will
// be checked, joined with " · ".
FieldLine numberFieldLine(const Block& block, const QString& exposure, const QString& text);

// The readings typed in a series field: the parts between blanks, commas and semicolons that
// read as numbers, in order.
std::vector<double> readingsInText(const QString& text);

// The series field's label: "Reading 5 of 10" while fewer than readingsCount are entered,
// otherwise "Add reading".
QString seriesFieldLabel(const Block& block, int readings);

// What the series input shows of its readings: the chips, and the summary box.
struct SeriesView {
    struct Chip {
        QString text;
        // The reading equals a reading the outlier rule dropped.
        bool dropped = false;
        bool operator==(const Chip&) const = default;
    };
    std::vector<Chip> chips;
    // "4 of 10 readings · dropped 52", at the left of the box.
    QString count;
    // "Average: 39.3 MPa", at the right.
    QString value;
    // The reduced value is above flagAbove or below flagBelow.
    bool flagged = false;
};

SeriesView seriesView(const Block& block, const std::vector<double>& readings);

}  // namespace kestrova
