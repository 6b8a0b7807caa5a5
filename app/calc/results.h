#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "models/project.h"
#include "models/test_template.h"

namespace kestrova {

enum class LineLevel {
    ok,    // checked and within limits, or a plain positive answer
    flag,  // needs the engineer's attention
    info   // shown without a check
};

// One line of the results and checks of a filled-in test.
struct ResultLine {
    QString label;
    QString value;
    LineLevel level = LineLevel::info;
    // The check's words, such as "Above 3 mm" or a band's label; may be empty.
    QString note;

    bool operator==(const ResultLine&) const = default;
};

// The first band, in stored order, without an upper limit or with one above x; null when none
// matches. A value equal to a band's limit belongs to the next band.
const Band* bandFor(const Block& block, double x);

// The line for one number of a number or readings block, under label (the block's label when
// empty). An exposure minimum, when the exposure has one, decides alone; otherwise flagAbove,
// flagBelow and the bands are checked in that order. Comparisons are strict: a value at a limit
// is not flagged, and a value at the minimum passes.
ResultLine numberLine(const Block& block, const QString& exposure, double x,
                      const QString& label = {});

// The lines of a filled-in test, in block order. Items with no usable answer give no line.
// A block whose label is shared with another block of the template is shown under its
// header's label ("Beam: Cover").
std::vector<ResultLine> resultsFor(const TestTemplate& tmpl, const TestRecord& record,
                                   const QString& exposure);
int flagCount(const TestTemplate& tmpl, const TestRecord& record, const QString& exposure);

// The template a record was made with, or null when it is not known.
using TemplateOf = std::function<const TestTemplate*(const TestRecord&)>;
// The flags of every record of the structure, each with its own template and the structure's
// exposure class; a record whose template is not known counts none.
int structureFlagCount(const Structure& structure, const TemplateOf& templateFor);

}  // namespace kestrova
