#pragma once

#include <QString>
#include <QStringList>

#include "models/project.h"
#include "models/test_template.h"

namespace kestrova {

// The template's name (or the record's template id when the template is not held), then
// " · " and the record's label when it has one.
QString recordTitle(const TestTemplate* tmpl, const TestRecord& record);

struct AnsweredItems {
    int answered = 0;
    // Every block but headers and instructions.
    int total = 0;

    bool operator==(const AnsweredItems&) const = default;
};

// How many items of the form are answered. photos is the number of the structure's photos
// tied to this record: every photo block counts as answered once the record has any.
AnsweredItems answeredCount(const TestTemplate& tmpl, const TestRecord& record, int photos);

// The labels, in block order, of the required items left empty. A table is empty until some
// row has a cell answered (as answeredCount counts it); a photo block is empty while the
// record has no photos (photos as for answeredCount).
QStringList missingRequired(const TestTemplate& tmpl, const TestRecord& record, int photos = 0);

}  // namespace kestrova
