/*
 * Tests tableRows and tableValue. tableRows reads a table block's stored JSON into grid rows:
 * first the template's fixed rows, matched by the positional ids r0, r1 and so on, then the added
 * rows in stored order. tableValue writes rows back in stored form. The round trip checks that
 * tableRows reads tableValue's output back unchanged.
 */
#include <gtest/gtest.h>

#include "calc/table_rows.h"
#include "fixtures.h"

namespace kestrova {
namespace {

// Builds an expected row, parsing its cells from JSON text.
GridRow row(const char* id, const char* label, const char* cells, bool added) {
    return GridRow{id, label, Json::parse(cells), added};
}

// Usable entries mixed with ones tableRows must skip, override or fill in.
const char* const kStored = R"({"rows": [
    {"id": "a1", "label": "Plinth", "cells": {"c": "x"}, "added": true},
    {"id": "r2", "label": "Old text", "cells": {"c": "e"}, "added": false},
    {"id": "r0", "cells": {"c": "n"}},
    {"id": "r5", "cells": {"c": "row no longer in the template"}},
    {"id": "r01", "cells": {"c": "not the id of row 1"}},
    {"id": 1, "cells": {"c": "id not a text"}},
    null, 7, "r1",
    {"id": "a2", "added": true, "cells": [1]},
    {"id": "r0", "cells": {"c": "n2"}},
    {"label": 4, "added": true}
]})";

TEST(TableRows, FixedRowsByPositionThenAddedRowsInStoredOrder) {
    Block b = fixtures::block(BlockKind::table, "tb", "Findings");
    b.rows = {"North", "South", "East"};
    // Fixed labels come from the template, so "Old text" shows as East. The later r0 entry wins,
    // giving n2. r1 is stored only as a bare string, so it gets empty cells. r5, r01 and the
    // numeric id are dropped. a2's list of cells becomes empty cells. The row without an id gets
    // "" and its label 4 reads as "4.0".
    const std::vector<GridRow> expected = {
        row("r0", "North", R"({"c": "n2"})", false),
        row("r1", "South", "{}", false),
        row("r2", "East", R"({"c": "e"})", false),
        row("a1", "Plinth", R"({"c": "x"})", true),
        row("a2", "", "{}", true),
        row("", "4.0", "{}", true),
    };
    EXPECT_EQ(tableRows(b, Json::parse(kStored)), expected);

    // With one fixed row, r2 drops out, leaving North and the three added rows.
    b.rows = {"North"};
    const auto shorter = tableRows(b, Json::parse(kStored));
    ASSERT_EQ(shorter.size(), 4u);
    EXPECT_EQ(shorter[0], row("r0", "North", R"({"c": "n2"})", false));
    EXPECT_EQ(shorter[1].id, "a1");

    // Any stored value without a rows list still yields every fixed row with empty cells.
    for (const char* odd : {"null", R"("x")", "[]", R"({"rows": {}})", R"({"rows": null})"})
        EXPECT_EQ(tableRows(b, Json::parse(odd)),
                  (std::vector<GridRow>{row("r0", "North", "{}", false)}))
            << odd;
}

TEST(TableRows, StoredFormReadsBackTheSameRows) {
    Block b = fixtures::block(BlockKind::table, "tb", "Findings");
    b.rows = {"North", "South"};
    const std::vector<GridRow> rows = {
        row("r0", "North", R"({"w": 0.5, "st": true})", false),
        row("r1", "South", "{}", false),
        row("a3f9c2e1b", "Plinth · east", R"({"sev": "Major"})", true),
    };
    // Each row is written with id, label, cells and added, in row order.
    const Json stored = tableValue(rows);
    EXPECT_EQ(
        stored.dump(),
        R"({"rows":[{"id":"r0","label":"North","cells":{"w":0.5,"st":true},"added":false},)"
        R"({"id":"r1","label":"South","cells":{},"added":false},)"
        R"({"id":"a3f9c2e1b","label":"Plinth · east","cells":{"sev":"Major"},"added":true}]})");
    EXPECT_EQ(tableRows(b, stored), rows);
    EXPECT_EQ(tableValue({}).dump(), R"({"rows":[]})");
}

}  // namespace
}  // namespace kestrova
