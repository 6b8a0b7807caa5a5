#include "calc/results.h"

#include <QAnyStringView>
#include <QStringList>
#include <algorithm>

#include "calc/answers.h"
#include "calc/format.h"
#include "calc/series.h"
#include "calc/table_rows.h"

namespace kestrova {
namespace {

const QString kMiddleDot = QStringLiteral(" \u00b7 ");

QString withUnit(const QString& text, const QString& unit) {
    return unit.isEmpty() ? text : text + ' ' + unit;
}

// For each block, whether another block of the template carries the same label.
std::vector<bool> sharedLabels(const std::vector<Block>& blocks) {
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
    const std::vector<double> readings = seriesValue(stored);
    if (readings.empty()) return;
    const SeriesResult reduced = reduceSeries(readings, block.calc);
    const auto n = static_cast<int>(readings.size());
    const QString note = !block.readingsCount || n >= *block.readingsCount
                             ? QStringLiteral("%1 readings").arg(n)
                             : QStringLiteral("%1 of %2 readings").arg(n).arg(*block.readingsCount);
    out.push_back({label, joinReadings(readings), LineLevel::info, note});
    if (!reduced.dropped.empty())
        out.push_back({QStringLiteral("Readings dropped"), joinReadings(reduced.dropped),
                       LineLevel::info, QStringLiteral("More than 6 from the mean")});
    if (reduced.value)
        out.push_back(numberLine(block, exposure, *reduced.value,
                                 block.calc == SeriesCalc::median
                                     ? QStringLiteral("Median value")
                                     : QStringLiteral("Average value")));
}

bool isFalse(const Json& cell) {
    return cell.is_boolean() && !cell.get<bool>();
}

void addTableLines(const Block& block, const QString& label, const Json& stored,
                   std::vector<ResultLine>& out) {
    std::vector<std::string> columnKeys;
    columnKeys.reserve(block.columns.size());
    for (const ColumnDef& column : block.columns) columnKeys.push_back(idKey(column.id));

    for (const TableRowView& row : tableRowViews(block, stored)) {
        if (!row.cells) continue;
        QStringList parts;
        bool marked = false;
        for (std::size_t c = 0; c < block.columns.size(); ++c) {
            const Json* cell = memberOf(*row.cells, columnKeys[c]);
            if (!cell || textIsEmpty(*cell) || isFalse(*cell)) continue;
            const ColumnDef& column = block.columns[c];
            if (column.kind == CellKind::check)
                parts << column.label;
            else
                parts << withUnit(column.label + QStringLiteral(": ") + answerText(*cell),
                                  column.unit);
            if (isText(*cell, "Major") || isText(*cell, "Hollow")) marked = true;
        }
        if (parts.isEmpty()) continue;
        LineLevel level = LineLevel::info;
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
            if (textIsEmpty(stored)) return;
            const bool flagged =
                block.flagAnswer && stored.is_string() &&
                QAnyStringView::equal(QUtf8StringView(stored.get_ref<const std::string&>()),
                                      *block.flagAnswer);
            out.push_back(
                {label, answerText(stored), flagged ? LineLevel::flag : LineLevel::ok, QString()});
            return;
        }
        case BlockKind::multi: {
            if (!stored.is_array() || stored.empty()) return;
            QStringList items;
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

}  // namespace

const Band* bandFor(const Block& block, double x) {
    for (const Band& band : block.bands)
        if (!band.upTo || x < *band.upTo) return &band;
    return nullptr;
}

ResultLine numberLine(const Block& block, const QString& exposure, double x, const QString& label) {
    ResultLine line{label.isEmpty() ? block.label : label, withUnit(fmt(x), block.unit),
                    LineLevel::ok, QString()};
    if (const auto minimum = block.minimumFor(exposure)) {
        const QString min = fmt(*minimum);
        if (x >= *minimum) {
            line.note = QStringLiteral("OK for exposure %1 (min %2 %3)")
                            .arg(exposure, min, block.unit)
                            .trimmed();
        } else {
            line.level = LineLevel::flag;
            line.note = QStringLiteral("Below %1 %2 for exposure %3")
                            .arg(min, block.unit, exposure)
                            .trimmed();
        }
        return line;
    }
    const Band* band = bandFor(block, x);
    if (!block.minByExposure.empty() && !block.flagBelow && !band) {
        line.level = LineLevel::info;
        line.note = QStringLiteral("Set exposure class to check");
    } else if (block.flagAbove && x > *block.flagAbove) {
        line.level = LineLevel::flag;
        line.note = QStringLiteral("Above %1 %2").arg(fmt(*block.flagAbove), block.unit).trimmed();
    } else if (block.flagBelow && x < *block.flagBelow) {
        line.level = LineLevel::flag;
        line.note = QStringLiteral("Below %1 %2").arg(fmt(*block.flagBelow), block.unit).trimmed();
    } else if (band) {
        line.level = band->flag ? LineLevel::flag : LineLevel::ok;
        line.note = band->label;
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
    const std::vector<ResultLine> lines = resultsFor(tmpl, record, exposure);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const ResultLine& l) {
        return l.level == LineLevel::flag;
    }));
}

}  // namespace kestrova
