/*
 * Gives gtest readable printouts for QString and the result records, and builds small blocks,
 * columns, templates and records for the calculation tests. templateOf and recordWith share the
 * template id "t", so a record built here belongs to a template built here.
 */
#pragma once

#include <ostream>
#include <utility>

#include "calc/results.h"
#include "calc/table_rows.h"
#include "models/models.h"

// Quotes the text, so empty and space-only strings stay visible in a failure message.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace kestrova {

// Readable failure messages for the records compared in the tests.
inline void PrintTo(const ResultLine& l, std::ostream* os) {
    *os << "{" << l.label.toStdString() << " | " << l.value.toStdString() << " | "
        << static_cast<int>(l.level) << " | " << l.note.toStdString() << "}";
}
inline void PrintTo(const GridRow& r, std::ostream* os) {
    *os << r.toJson().dump();
}

}  // namespace kestrova

// Small builders for the templates and records the calculation tests use.
namespace kestrova::fixtures {

inline Block block(BlockKind kind, const QString& id, const QString& label) {
    Block b(kind, id);
    b.label = label;
    return b;
}

inline ColumnDef column(CellKind kind, const QString& id, const QString& label,
                        const QString& unit = {}) {
    ColumnDef c(kind, id);
    c.label = label;
    c.unit = unit;
    return c;
}

inline TestTemplate templateOf(std::vector<Block> blocks) {
    TestTemplate t;
    t.id = "t";
    t.name = "Test";
    t.blocks = std::move(blocks);
    return t;
}

// The values are given as JSON text, such as R"({"tilt": 4})", and are assigned whole to the
// record's values.
inline TestRecord recordWith(const char* valuesJson) {
    TestRecord r;
    r.templateId = "t";
    r.values() = Json::parse(valuesJson);
    return r;
}

}  // namespace kestrova::fixtures
