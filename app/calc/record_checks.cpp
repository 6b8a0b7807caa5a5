/*
 * Measures how far a test record's form has been filled in against its template. answeredCount and
 * missingRequired walk the template's blocks in order and skip headers and instructions. Each
 * looks up the block's stored answer and judges it by block kind with the helpers below. Photo
 * blocks are judged only by the photo count the caller passes. recordTitle builds a display name
 * from the template or, when there is none, from the record's template id.
 */
#include "calc/record_checks.h"

#include <algorithm>

#include "calc/answers.h"
#include "calc/format.h"
#include "calc/series.h"
#include "calc/table_rows.h"

namespace kestrova {
namespace {

bool isAnswerable(const Block& block) {
    return block.kind != BlockKind::header && block.kind != BlockKind::instruction;
}

bool isNonEmptyList(const Json* stored) {
    return stored && stored->is_array() && !stored->empty();
}

// A table counts as answered once any row holds a cell that is neither empty text nor a false
// checkbox. Every cell of the row object is scanned, not only the block's columns.
bool tableHasAnswer(const Block& block, const Json* stored) {
    if (!stored) return false;
    for (const TableRowView& row : tableRowViews(block, *stored)) {
        if (!row.cells) continue;
        const bool answered = std::any_of(row.cells->begin(), row.cells->end(), [](const Json& c) {
            return !textIsEmpty(c) && !(c.is_boolean() && !c.get<bool>());
        });
        if (answered) return true;
    }
    return false;
}

bool hasText(const Json* stored) {
    return stored && !textIsBlank(*stored);
}

}  // namespace

QString recordTitle(const TestTemplate* tmpl, const TestRecord& record) {
    const QString name = tmpl ? tmpl->name : record.templateId;
    return record.label.isEmpty() ? name : name + QStringLiteral(" \u00b7 ") + record.label;
}

AnsweredItems answeredCount(const TestTemplate& tmpl, const TestRecord& record, int photos) {
    AnsweredItems count;
    for (const Block& block : tmpl.blocks) {
        if (!isAnswerable(block)) continue;
        ++count.total;
        const Json* stored = answerOf(record, block.id);
        bool answered = false;
        switch (block.kind) {
            case BlockKind::photo:
                answered = photos > 0;
                break;
            case BlockKind::multi:
            // Any non-empty list counts here, even one whose elements do not read as numbers;
            // missingRequired below needs at least one element that reads as a number.
            case BlockKind::readings:
                answered = isNonEmptyList(stored);
                break;
            case BlockKind::table:
                answered = tableHasAnswer(block, stored);
                break;
            default:
                answered = hasText(stored);
        }
        if (answered) ++count.answered;
    }
    return count;
}

QStringList missingRequired(const TestTemplate& tmpl, const TestRecord& record, int photos) {
    QStringList missing;
    for (const Block& block : tmpl.blocks) {
        if (!block.required || !isAnswerable(block)) continue;
        const Json* stored = answerOf(record, block.id);
        bool filled = false;
        switch (block.kind) {
            case BlockKind::photo:
                filled = photos > 0;
                break;
            case BlockKind::readings:
                // Required readings need at least one element that seriesValue reads as a number,
                // so a list of only unreadable texts stays missing.
                filled = stored && !seriesValue(*stored).empty();
                break;
            case BlockKind::multi:
                filled = isNonEmptyList(stored);
                break;
            case BlockKind::table:
                filled = tableHasAnswer(block, stored);
                break;
            default:
                filled = hasText(stored);
        }
        if (!filled) missing << block.label;
    }
    return missing;
}

}  // namespace kestrova
