/*
 * Reads and writes the stored form of table answers. tableRowViews lines up stored row entries
 * with the block's fixed rows by id and appends added rows. rowLabel and tableRows build on those
 * views, and tableValue with GridRow::toJson writes rows back as {"rows": [...]}.
 */
#include "calc/table_rows.h"

#include "calc/answers.h"
#include "calc/format.h"

namespace kestrova {
namespace {

// The position named by a fixed row id: "r" and a decimal number written without leading
// zeros, so that only the exact text "r" + i matches row i. -1 for any other id.
int fixedRowIndex(const std::string& id, int rowCount) {
    // Ten digits at most fit in long long without overflow. "r01" is refused by the next check,
    // "r12" with 5 rows gives -1, and "r3" gives 3.
    if (id.size() < 2 || id.size() > 11 || id[0] != 'r') return -1;
    if (id[1] == '0' && id.size() > 2) return -1;
    long long index = 0;
    for (std::size_t i = 1; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') return -1;
        index = index * 10 + (id[i] - '0');
    }
    return index < rowCount ? static_cast<int>(index) : -1;
}

const Json* cellsOf(const Json& entry) {
    const Json* cells = memberOf(entry, std::string("cells"));
    return cells && cells->is_object() ? cells : nullptr;
}

bool isAdded(const Json& entry) {
    const Json* added = memberOf(entry, std::string("added"));
    return added && added->is_boolean() && added->get<bool>();
}

QString textOf(const Json& entry, const char* key) {
    const Json* value = memberOf(entry, std::string(key));
    return value ? valueText(*value) : QString();
}

}  // namespace

Json GridRow::toJson() const {
    Json j = Json::object();
    j["id"] = id.toStdString();
    j["label"] = label.toStdString();
    j["cells"] = cells;
    j["added"] = added;
    return j;
}

std::vector<TableRowView> tableRowViews(const Block& block, const Json& stored) {
    const int rowCount = static_cast<int>(block.rows.size());
    std::vector<TableRowView> rows(static_cast<std::size_t>(rowCount));
    // Every fixed row gets a view even when nothing is stored, so fixed rows come out in template
    // order.
    for (int i = 0; i < rowCount; ++i) rows[static_cast<std::size_t>(i)].fixedIndex = i;

    const Json* storedRows = memberOf(stored, std::string("rows"));
    if (!storedRows || !storedRows->is_array()) return rows;
    for (const Json& entry : *storedRows) {
        if (!entry.is_object()) continue;
        // An added row is kept whatever its id, so added rows never replace each other.
        if (isAdded(entry)) {
            rows.push_back({-1, &entry, cellsOf(entry)});
            continue;
        }
        const Json* id = memberOf(entry, std::string("id"));
        if (!id || !id->is_string()) continue;
        const int index = fixedRowIndex(id->get_ref<const std::string&>(), rowCount);
        // A later entry under the same id replaces an earlier one.
        if (index >= 0) rows[static_cast<std::size_t>(index)] = {index, &entry, cellsOf(entry)};
    }
    return rows;
}

QString rowLabel(const Block& block, const TableRowView& row) {
    // The view must come from the same block, since fixedIndex indexes that block's rows.
    if (row.fixedIndex >= 0) return block.rows[row.fixedIndex];
    return row.entry ? textOf(*row.entry, "label") : QString();
}

std::vector<GridRow> tableRows(const Block& block, const Json& stored) {
    std::vector<GridRow> out;
    for (const TableRowView& view : tableRowViews(block, stored)) {
        GridRow row;
        row.added = view.fixedIndex < 0;
        // Fixed row ids are rebuilt from position, so writing these rows back through tableValue
        // stores every fixed row, including ones never stored, under its positional id.
        row.id = row.added ? textOf(*view.entry, "id") : "r" + QString::number(view.fixedIndex);
        row.label = rowLabel(block, view);
        if (view.cells) row.cells = *view.cells;
        out.push_back(std::move(row));
    }
    return out;
}

Json tableValue(const std::vector<GridRow>& rows) {
    Json list = Json::array();
    for (const GridRow& row : rows) list.push_back(row.toJson());
    Json out = Json::object();
    out["rows"] = std::move(list);
    return out;
}

}  // namespace kestrova
