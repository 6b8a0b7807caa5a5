#pragma once

#include <QString>
#include <vector>

#include "models/json.h"
#include "models/test_template.h"

namespace kestrova {

// One row of a table answer. Fixed rows have the ids "r0", "r1", ... by their position in the
// block's rows; a row added on site has "a" and a short id, its own label and added set.
struct GridRow {
    QString id;
    QString label;
    // Column id to cell value; a cell with no answer is absent.
    Json cells = Json::object();
    bool added = false;

    Json toJson() const;
    bool operator==(const GridRow&) const = default;
};

// A row of a stored table answer read in place, without copying its cells.
struct TableRowView {
    // Position among the block's fixed rows, or -1 for a row added on site.
    int fixedIndex = -1;
    // The stored row object; null for a fixed row that was never stored.
    const Json* entry = nullptr;
    // Its cells object; null when it has none.
    const Json* cells = nullptr;
};

// The rows of a table answer: the block's fixed rows in template order, each with the cells
// stored under its id (answers follow a fixed row by position, not by its text), then the added
// rows in stored order. Stored fixed rows whose id names no current row are dropped, and so are
// stored rows that are not objects and fixed rows without a text id. An added row whose id or
// label is not a text gets the plain text of it ("" for none).
std::vector<TableRowView> tableRowViews(const Block& block, const Json& stored);
QString rowLabel(const Block& block, const TableRowView& row);

std::vector<GridRow> tableRows(const Block& block, const Json& stored);
// The stored form of a table answer: {"rows": [...]}.
Json tableValue(const std::vector<GridRow>& rows);

}  // namespace kestrova
