/*
 * Checks two record summaries. recordTitle builds a record's title from a template's name, or from
 * the record's templateId when no template is given, and adds the record's label. answeredCount
 * and missingRequired must agree on which stored values count as answers. everyKind supplies one
 * required block of each kind, and each case passes the same JSON values and photo count to both
 * functions.
 */
#include <gtest/gtest.h>

#include "calc/record_checks.h"
#include "fixtures.h"

namespace kestrova {
namespace {

using fixtures::block;
using fixtures::recordWith;

// Without a label the title is the name alone. With a label, the test expects it after " · ". A
// null template falls back to the record's templateId, "cracking".
TEST(RecordTitle, NameOrTemplateIdThenLabel) {
    TestTemplate tmpl = fixtures::templateOf({});
    tmpl.name = "Check for cracking";
    TestRecord record;
    record.templateId = "cracking";
    EXPECT_EQ(recordTitle(&tmpl, record), "Check for cracking");
    EXPECT_EQ(recordTitle(nullptr, record), "cracking");
    record.label = "Crack 2";
    EXPECT_EQ(recordTitle(&tmpl, record), "Check for cracking · Crack 2");
    EXPECT_EQ(recordTitle(nullptr, record), "cracking · Crack 2");
}

// Every kind of block, all required, and with the same label as its id.
TestTemplate everyKind() {
    // Each block gets the single row "Only", so a stored row id r0 in the cases below refers to
    // the table block's fixed row.
    std::vector<Block> blocks;
    for (const auto& [kind, id] : std::initializer_list<std::pair<BlockKind, const char*>>{
             {BlockKind::header, "header"},
             {BlockKind::instruction, "instruction"},
             {BlockKind::yesNoNa, "yesNoNa"},
             {BlockKind::choice, "choice"},
             {BlockKind::multi, "multi"},
             {BlockKind::number, "number"},
             {BlockKind::text, "text"},
             {BlockKind::readings, "readings"},
             {BlockKind::table, "table"},
             {BlockKind::photo, "photo"}}) {
        Block b = block(kind, id, id);
        b.required = true;
        b.rows = {"Only"};
        blocks.push_back(b);
    }
    return fixtures::templateOf(blocks);
}

TEST(AnsweredCountAndMissingRequired, AgreeOnWhatCountsAsAnswered) {
    const TestTemplate tmpl = everyKind();
    // Eight of the ten blocks take answers. Header and instruction are left out of this list and
    // out of the total of 8, so answers stored under their ids count for nothing.
    const QStringList all = {"yesNoNa", "choice",   "multi", "number",
                             "text",    "readings", "table", "photo"};
    struct Case {
        const char* values;
        int photos;
        int answered;
        QStringList missing;
    };
    // Each case gives the stored values, the number of photos held for the record, the expected
    // answered count and the labels still missing. A photo block is answered by a photo count
    // above zero, not by stored values. With two photos, for example, one item is answered and the
    // other seven stay missing.
    const Case cases[] = {
        {"{}", 0, 0, all},
        {"{}", 2, 1, {"yesNoNa", "choice", "multi", "number", "text", "readings", "table"}},
        {R"({"yesNoNa": "N", "choice": "Fair", "multi": ["a"], "number": 0, "text": "x",
             "readings": [1], "table": {"rows": [{"id": "r0", "cells": {"c": "x"}}]}})",
         1,
         8,
         {}},
        // Blank, empty or oddly shaped answers.
        {R"({"yesNoNa": "", "choice": " ", "multi": [], "number": null, "text": "\t",
             "readings": [], "table": {"rows": [{"id": "r0", "cells": {"c": "", "d": false}}]},
             "header": "x", "instruction": "x"})",
         0, 0, all},
        {R"({"yesNoNa": {}, "choice": ["Fair"], "multi": "a", "number": [], "text": null,
             "table": {"rows": []}})",
         0, 0, all},
        // A series of unreadable entries is a list (answered) without readings (missing).
        {R"({"readings": ["abc"], "number": "abc", "text": 5})",
         0,
         3,
         {"yesNoNa", "choice", "multi", "readings", "table", "photo"}},
        // Cells of columns the table no longer has and ticks still count; so do added rows.
        {R"({"table": {"rows": [{"id": "a1", "added": true, "cells": {"gone": true}}]}})",
         0,
         1,
         {"yesNoNa", "choice", "multi", "number", "text", "readings", "photo"}},
    };
    for (const Case& c : cases) {
        const TestRecord record = recordWith(c.values);
        // The total stays 8 in every case because it counts answerable blocks, not answers. Note
        // that 0 counts as a number answer, while null, whitespace-only text, an empty list and a
        // table whose cells are all empty or false do not.
        EXPECT_EQ(answeredCount(tmpl, record, c.photos), (AnsweredItems{c.answered, 8}))
            << c.values;
        EXPECT_EQ(missingRequired(tmpl, record, c.photos), c.missing) << c.values;
    }
}

// Labels, not ids, are reported. Because everyKind gives each block a label equal to its id, the
// added block z shows up as "Number", distinct from the answered block "number".
TEST(MissingRequired, OnlyRequiredItemsInBlockOrder) {
    TestTemplate tmpl = everyKind();
    // Every other block is made optional, so its missing answer must not appear in the list.
    for (Block& b : tmpl.blocks) b.required = b.id == "text" || b.id == "number";
    tmpl.blocks.push_back(block(BlockKind::choice, "z", "Number"));
    tmpl.blocks.back().required = true;
    EXPECT_EQ(missingRequired(tmpl, recordWith(R"({"number": 3})")),
              (QStringList{"text", "Number"}));
}

}  // namespace
}  // namespace kestrova
