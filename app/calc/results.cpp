/*
 * Turns a filled-in record into result lines and flag counts. resultsFor walks the template's
 * blocks, finds each stored answer and hands it to addLines, which picks a line builder by block
 * kind; numbers and reduced reading series go through numberLine, which wraps checkNumber.
 * flagCount and structureFlagCount reach the same verdicts through flagsOf without building texts.
 * A change to when addLines or numberLine flags a line needs the same change in flagsOf.
 */
#include "calc/results.h"

#include <QAnyStringView>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "calc/answers.h"
#include "calc/format.h"
#include "calc/series.h"
#include "calc/table_rows.h"

namespace kestrova {
namespace {

const QString kMiddleDot = QStringLiteral(" \u00b7 ");

// Which rule decides a number's line, worked out once for the line and for counting flags.
enum class NumberRule { none, minimumMet, belowMinimum, needsExposure, above, below, band };

struct NumberCheck {
    NumberRule rule = NumberRule::none;
    LineLevel level = LineLevel::ok;
    std::optional<double> minimum;
    const Band* band = nullptr;
};

// The rules are tried in a fixed order and the first that applies wins: a minimum for this
// exposure decides alone, otherwise flagAbove, then flagBelow, then the matching band. Example:
// with flagAbove 3 and a flagged band up to 10, x = 5 gives above and x = 2 gives band.
NumberCheck checkNumber(const Block& block, const QString& exposure, double x) {
    NumberCheck check;
    check.minimum = block.minimumFor(exposure);
    if (check.minimum) {
        const bool met = x >= *check.minimum;
        check.rule = met ? NumberRule::minimumMet : NumberRule::belowMinimum;
        check.level = met ? LineLevel::ok : LineLevel::flag;
        return check;
    }
    check.band = bandFor(block, x);
    // Per-exposure minimums exist but none for this exposure, and neither flagBelow nor a band can
    // judge the value, so the line asks for an exposure class; flagAbove is not tried in this
    // case.
    if (!block.minByExposure.empty() && !block.flagBelow && !check.band) {
        check.rule = NumberRule::needsExposure;
        check.level = LineLevel::info;
    } else if (block.flagAbove && x > *block.flagAbove) {
        check.rule = NumberRule::above;
        check.level = LineLevel::flag;
    } else if (block.flagBelow && x < *block.flagBelow) {
        check.rule = NumberRule::below;
        check.level = LineLevel::flag;
    } else if (check.band) {
        check.rule = NumberRule::band;
        check.level = check.band->flag ? LineLevel::flag : LineLevel::ok;
    }
    return check;
}

QString withUnit(const QString& text, const QString& unit) {
    return unit.isEmpty() ? text : text + ' ' + unit;
}

// For each block, whether another block of the template carries the same label.
std::vector<bool> sharedLabels(const std::vector<Block>& blocks) {
    // Sorting pointers leaves the blocks in place, so the pointer difference from blocks.data()
    // gives each block's original index. Equal labels end up adjacent: Cover, Depth, Cover sort to
    // Cover, Cover, Depth and mark indices 0 and 2.
    std::vector<const Block*> sorted;
    sorted.reserve(blocks.size());
    for (const Block& b : blocks) sorted.push_back(&b);
    std::sort(sorted.begin(), sorted.end(),
              [](const Block* a, const Block* b) { return a->label < b->label; });
    std::vector<bool> shared(blocks.size(), false);
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i]->label != sorted[i - 1]->label) continue;
        shared[static_cast<std::size_t>(sorted[i] - blocks.data())] = true;
        shared[static_cast<std::size_t>(sorted[i - 1] - blocks.data())] = true;
    }
    return shared;
}

QString joinReadings(const std::vector<double>& readings) {
    QString out;
    for (const double x : readings) {
        if (!out.isEmpty()) out += QStringLiteral(", ");
        out += fmt(x, 1);
    }
    return out;
}

void addReadingsLines(const Block& block, const QString& label, const Json& stored,
                      const QString& exposure, std::vector<ResultLine>& out) {
    // Elements that do not read as numbers were already left out by seriesValue, so n counts only
    // usable readings.
    const std::vector<double> readings = seriesValue(stored);
    if (readings.empty()) return;
    const SeriesResult reduced = reduceSeries(readings, block.calc);
    const auto n = static_cast<int>(readings.size());
    // The expected count is named only when fewer readings were given: 4 of an expected 6 gives "4
    // of 6 readings", while 6 or more, or no expected count, gives just the number.
    const QString note = !block.readingsCount || n >= *block.readingsCount
                             ? QStringLiteral("%1 readings").arg(n)
                             : QStringLiteral("%1 of %2 readings").arg(n).arg(*block.readingsCount);
    out.push_back({label, joinReadings(readings), LineLevel::info, note});
    // Only the outlier rule fills dropped; mean and median leave it empty, so this line appears
    // only for that calculation.
    if (!reduced.dropped.empty())
        out.push_back({QStringLiteral("Readings dropped"), joinReadings(reduced.dropped),
                       LineLevel::info, QStringLiteral("More than 6 from the mean")});
    // The reduced value is checked like a number answer. It is none when the outlier rule dropped
    // every reading, and then no value line is added.
    if (reduced.value)
        out.push_back(numberLine(block, exposure, *reduced.value,
                                 block.calc == SeriesCalc::median
                                     ? QStringLiteral("Median value")
                                     : QStringLiteral("Average value")));
}

bool isFalse(const Json& cell) {
    return cell.is_boolean() && !cell.get<bool>();
}

// A table cell that makes its row a flag.
bool isMarked(const Json& cell) {
    return isText(cell, "Major") || isText(cell, "Hollow");
}

// Needs a flag answer on the block and a text answer. The comparison is exact, so case and spacing
// must match.
bool isFlagAnswer(const Block& block, const Json& stored) {
    return block.flagAnswer && stored.is_string() &&
           QAnyStringView::equal(QUtf8StringView(stored.get_ref<const std::string&>()),
                                 *block.flagAnswer);
}

std::vector<std::string> columnKeysOf(const Block& block) {
    std::vector<std::string> keys;
    keys.reserve(block.columns.size());
    for (const ColumnDef& column : block.columns) keys.push_back(idKey(column.id));
    return keys;
}

void addTableLines(const Block& block, const QString& label, const Json& stored,
                   std::vector<ResultLine>& out) {
    const std::vector<std::string> columnKeys = columnKeysOf(block);
    for (const TableRowView& row : tableRowViews(block, stored)) {
        if (!row.cells) continue;
        QStringList parts;
        bool marked = false;
        // Cells are read in column order, so a line's parts follow the template's columns, and
        // cells under keys that name no column are not shown.
        for (std::size_t c = 0; c < block.columns.size(); ++c) {
            const Json* cell = memberOf(*row.cells, columnKeys[c]);
            // Missing cells, empty texts and unticked checkboxes add nothing. A ticked check
            // column is shown by its label alone.
            if (!cell || textIsEmpty(*cell) || isFalse(*cell)) continue;
            const ColumnDef& column = block.columns[c];
            if (column.kind == CellKind::check)
                parts << column.label;
            else
                parts << withUnit(column.label + QStringLiteral(": ") + answerText(*cell),
                                  column.unit);
            if (isMarked(*cell)) marked = true;
        }
        if (parts.isEmpty()) continue;
        LineLevel level = LineLevel::info;
        // A marked cell makes the row a flag. Otherwise a "Y" anywhere in the row object,
        // including keys outside the block's columns, makes it ok, and any other row stays info.
        if (marked)
            level = LineLevel::flag;
        else if (std::any_of(row.cells->begin(), row.cells->end(),
                             [](const Json& cell) { return isText(cell, "Y"); }))
            level = LineLevel::ok;
        out.push_back({label + QStringLiteral(": ") + rowLabel(block, row), parts.join(kMiddleDot),
                       level, QString()});
    }
}

void addLines(const Block& block, const QString& label, const Json& stored, const QString& exposure,
              std::vector<ResultLine>& out) {
    switch (block.kind) {
        case BlockKind::yesNoNa:
        case BlockKind::choice: {
            // Yes/no/NA and choice answers are ok unless they equal the block's flag answer.
            if (textIsEmpty(stored)) return;
            out.push_back({label, answerText(stored),
                           isFlagAnswer(block, stored) ? LineLevel::flag : LineLevel::ok,
                           QString()});
            return;
        }
        case BlockKind::multi: {
            if (!stored.is_array() || stored.empty()) return;
            QStringList items;
            // Items are listed as stored, whatever their kind, and a multiple-choice answer is
            // never flagged.
            for (const Json& item : stored) items << valueText(item);
            out.push_back({label, items.join(QStringLiteral(", ")), LineLevel::ok, QString()});
            return;
        }
        case BlockKind::number:
            if (const auto x = numberValue(stored))
                out.push_back(numberLine(block, exposure, *x, label));
            return;
        case BlockKind::text:
            if (stored.is_string() && !textIsBlank(stored))
                out.push_back({label, valueText(stored).trimmed(), LineLevel::info, QString()});
            return;
        case BlockKind::readings:
            addReadingsLines(block, label, stored, exposure, out);
            return;
        case BlockKind::table:
            addTableLines(block, label, stored, out);
            return;
        case BlockKind::header:
        case BlockKind::instruction:
        case BlockKind::photo:
            return;
    }
}

// The flag lines the block's answer gives, worked out without their texts: counts of flags
// are asked for far more often than the lines themselves.
int flagsOf(const Block& block, const Json& stored, const QString& exposure) {
    switch (block.kind) {
        case BlockKind::yesNoNa:
        case BlockKind::choice:
            // Same test as addLines: an empty answer gives no line there, so it counts no flag
            // here.
            return isFlagAnswer(block, stored) && !textIsEmpty(stored) ? 1 : 0;
        case BlockKind::number: {
            const auto x = numberValue(stored);
            return x && checkNumber(block, exposure, *x).level == LineLevel::flag ? 1 : 0;
        }
        case BlockKind::readings: {
            const std::vector<double> readings = seriesValue(stored);
            if (readings.empty()) return 0;
            const auto value = reduceSeries(readings, block.calc).value;
            return value && checkNumber(block, exposure, *value).level == LineLevel::flag ? 1 : 0;
        }
        case BlockKind::table: {
            const std::vector<std::string> columnKeys = columnKeysOf(block);
            int rows = 0;
            // Each row with a marked cell in one of the block's columns counts once, matching the
            // flag level addTableLines gives that row.
            for (const TableRowView& row : tableRowViews(block, stored)) {
                if (!row.cells) continue;
                for (const std::string& key : columnKeys) {
                    const Json* cell = memberOf(*row.cells, key);
                    if (cell && isMarked(*cell)) {
                        ++rows;
                        break;
                    }
                }
            }
            return rows;
        }
        case BlockKind::multi:
        case BlockKind::text:
        case BlockKind::header:
        case BlockKind::instruction:
        case BlockKind::photo:
            return 0;
    }
    return 0;
}

}  // namespace

const Band* bandFor(const Block& block, double x) {
    // The first match in stored order wins. With bands up to 2, up to 5 and an open one, x = 2
    // lands in the second band and x = 9 in the third.
    for (const Band& band : block.bands)
        if (!band.upTo || x < *band.upTo) return &band;
    return nullptr;
}

ResultLine numberLine(const Block& block, const QString& exposure, double x, const QString& label) {
    const NumberCheck check = checkNumber(block, exposure, x);
    ResultLine line{label.isEmpty() ? block.label : label, withUnit(fmt(x), block.unit),
                    check.level, QString()};
    switch (check.rule) {
        case NumberRule::minimumMet:
            line.note = QStringLiteral("OK for exposure %1 (min %2 %3)")
                            .arg(exposure, fmt(*check.minimum), block.unit)
                            .trimmed();
            break;
        case NumberRule::belowMinimum:
            line.note = QStringLiteral("Below %1 %2 for exposure %3")
                            .arg(fmt(*check.minimum), block.unit, exposure)
                            .trimmed();
            break;
        case NumberRule::needsExposure:
            line.note = QStringLiteral("Set exposure class to check");
            break;
        case NumberRule::above:
            // trimmed() drops the trailing space left when the block has no unit, giving "Above
            // 3".
            line.note =
                QStringLiteral("Above %1 %2").arg(fmt(*block.flagAbove), block.unit).trimmed();
            break;
        case NumberRule::below:
            line.note =
                QStringLiteral("Below %1 %2").arg(fmt(*block.flagBelow), block.unit).trimmed();
            break;
        case NumberRule::band:
            line.note = check.band->label;
            break;
        case NumberRule::none:
            break;
    }
    return line;
}

std::vector<ResultLine> resultsFor(const TestTemplate& tmpl, const TestRecord& record,
                                   const QString& exposure) {
    std::vector<ResultLine> out;
    if (record.values().empty()) return out;
    out.reserve(tmpl.blocks.size());
    const std::vector<bool> shared = sharedLabels(tmpl.blocks);
    QString header;
    for (std::size_t i = 0; i < tmpl.blocks.size(); ++i) {
        const Block& block = tmpl.blocks[i];
        // The latest header is remembered before headers are skipped, so a shared label gets the
        // header above it. A block that comes before any header keeps its plain label even when
        // shared.
        if (block.kind == BlockKind::header) header = block.label;
        if (block.kind == BlockKind::header || block.kind == BlockKind::instruction ||
            block.kind == BlockKind::photo)
            continue;
        const Json* stored = answerOf(record, block.id);
        if (!stored) continue;
        const QString label = shared[i] && !header.isEmpty()
                                  ? header + QStringLiteral(": ") + block.label
                                  : block.label;
        addLines(block, label, *stored, exposure, out);
    }
    return out;
}

int flagCount(const TestTemplate& tmpl, const TestRecord& record, const QString& exposure) {
    if (record.values().empty()) return 0;
    int flags = 0;
    // Headers, instructions and photos are not skipped here as they are in resultsFor, but flagsOf
    // counts none for them.
    for (const Block& block : tmpl.blocks)
        if (const Json* stored = answerOf(record, block.id))
            flags += flagsOf(block, *stored, exposure);
    return flags;
}

int structureFlagCount(const Structure& structure, const TemplateOf& templateFor) {
    int flags = 0;
    for (const TestRecord& record : structure.records)
        if (const TestTemplate* tmpl = templateFor ? templateFor(record) : nullptr)
            flags += flagCount(*tmpl, record, structure.exposure);
    return flags;
}

}  // namespace kestrova
