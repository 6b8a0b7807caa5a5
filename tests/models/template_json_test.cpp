/*
 * Checks how templates and their blocks are read from and written to JSON. It covers defaults for
 * absent fields, lenient reading of wrong-shaped lists and unknown values, and DocumentError for
 * mistyped scalars. It also covers the mending of repeated ids and options, reported through an
 * optional list of messages. Each test parses text with Json::parse and reads it with
 * Block::fromJson or TestTemplate::fromJson; the last two also write with toJson and read back,
 * requiring an equal template.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "models/models.h"

namespace kestrova {
namespace {

TEST(TemplateJson, NumberBlockWithOnlyKindGetsDefaults) {
    const Block b = Block::fromJson(Json::parse(R"({"kind":"number"})"));
    EXPECT_EQ(b.kind, BlockKind::number);
    // A block read without an id gets a fresh one of exactly eight lower-case hex digits.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}$").match(b.id).hasMatch());
    EXPECT_EQ(b.label, "");
    EXPECT_EQ(b.help, "");
    EXPECT_EQ(b.unit, "");
    EXPECT_FALSE(b.flagAbove.has_value());
    EXPECT_FALSE(b.flagBelow.has_value());
    EXPECT_TRUE(b.bands.empty());
    EXPECT_TRUE(b.minByExposure.empty());
    EXPECT_EQ(b.calc, SeriesCalc::mean);
    EXPECT_FALSE(b.required);
    EXPECT_FALSE(b.readingsCount.has_value());
}

TEST(TemplateJson, ReadingRulesForBlockFields) {
    // One field per reading rule: an unknown kind, a fractional count, non-numeric minimums,
    // options that is not a list, mixed rows, a null column and a band without a bound.
    const Block b = Block::fromJson(Json::parse(R"({"kind":"gauge","readingsCount":10.7,
        "flagAbove":5,"minByExposure":{"B1":40,"B2":"x","C1":null,"A1":32.5},
        "calc":"astmC805","options":"no","rows":["r",1],
        "columns":[{"kind":"check"},null],"bands":[{"label":"last"}]})"));
    // The unknown kind "gauge" falls back to text rather than failing.
    EXPECT_EQ(b.kind, BlockKind::text);
    // 10.7 is cut down to 10, not rounded to 11.
    EXPECT_EQ(b.readingsCount, 10);
    ASSERT_TRUE(b.flagAbove.has_value());
    EXPECT_EQ(*b.flagAbove, 5.0);
    // Entries whose value is not a number ("x", null) are dropped; the rest keep the document's
    // order, B1 before A1, not sorted.
    EXPECT_EQ(b.minByExposure, (std::vector<ExposureMinimum>{{"B1", 40.0}, {"A1", 32.5}}));
    EXPECT_EQ(b.minimumFor("B1"), 40.0);
    EXPECT_FALSE(b.minimumFor("B2").has_value());
    EXPECT_EQ(b.calc, SeriesCalc::astmC805);
    // Options given as a string is read as no options, not as an error.
    EXPECT_TRUE(b.options.isEmpty());
    // A number in rows becomes its text, so ["r",1] reads as r and 1.
    EXPECT_EQ(b.rows, (QStringList{"r", "1"}));
    ASSERT_EQ(b.columns.size(), 2u);
    EXPECT_EQ(b.columns[0].kind, CellKind::check);
    // The null column still yields a column, of kind text, with an id of its own.
    EXPECT_EQ(b.columns[1].kind, CellKind::text);
    EXPECT_NE(b.columns[0].id, b.columns[1].id);
    ASSERT_EQ(b.bands.size(), 1u);
    // A band without upTo has no upper bound.
    EXPECT_FALSE(b.bands[0].upTo.has_value());
}

TEST(TemplateJson, TemplateWithoutIdGetsAFullUuid) {
    const TestTemplate t = TestTemplate::fromJson(Json::object());
    // Without an id the template gets a 36-character one, the UUID text form with hyphens, unlike
    // the eight-digit block ids.
    EXPECT_EQ(t.id.size(), 36);
    EXPECT_EQ(t.version, 1);
    EXPECT_FALSE(t.builtIn);
}

TEST(TemplateJson, MistypedFieldsAreErrorsButOddListsAreNot) {
    for (const char* text :
         {R"({"name":1})", R"({"version":"2"})", R"({"repeatable":"yes"})",
          R"({"blocks":[{"label":false}]})", R"({"blocks":[{"flagAbove":"5"}]})",
          R"({"blocks":[{"bands":[{"upTo":"1"}]}]})", R"({"blocks":[{"columns":[{"unit":3}]}]})",
          R"({"blocks":[{"flagAnswer":true}]})", R"([1])"}) {
        // Each text has one field of the wrong scalar type, or is not an object at all, and must
        // throw DocumentError.
        EXPECT_THROW(TestTemplate::fromJson(Json::parse(text)), DocumentError) << text;
    }
    // A blocks value that is an object instead of a list is tolerated, like the odd lists of the
    // previous test.
    EXPECT_NO_THROW(TestTemplate::fromJson(Json::parse(R"({"blocks":{"a":1}})")));
}

TEST(TemplateJson, RepeatedIdsAndOptionsAreMendedAsRead) {
    struct Case {
        const char* name;
        const char* blocks;
        QStringList blockIds;
        QStringList options;    // of the first block
        QStringList columnIds;  // of the last block
        QStringList columnOptions;
        int mends;
    };
    // In the third case the second a cannot take a-2, which a later block already holds, so it
    // becomes a-3 and the fourth becomes a-4: two mends, and a-2 keeps its place. Options
    // x,y,x,y,z lose the second x and the second y, one mend each.
    const Case cases[] = {
        {"nothing repeats",
         R"([{"id":"a","options":["x","y"]},{"id":"b"}])",
         {"a", "b"},
         {"x", "y"},
         {},
         {},
         0},
        {"a block id twice", R"([{"id":"a"},{"id":"a"}])", {"a", "a-2"}, {}, {}, {}, 1},
        {"three of one id, a derived one taken",
         R"([{"id":"a"},{"id":"a"},{"id":"a-2"},{"id":"a"}])",
         {"a", "a-3", "a-2", "a-4"},
         {},
         {},
         {},
         2},
        {"options twice, the first place kept",
         R"([{"id":"a","options":["x","y","x","y","z"]}])",
         {"a"},
         {"x", "y", "z"},
         {},
         {},
         2},
        {"columns and their options",
         R"([{"id":"t","columns":[{"id":"c","options":["p","p"]},{"id":"c"}],"rows":["r","r"]}])",
         {"t"},
         {},
         {"c", "c-2"},
         {"p"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sits in the same template id and name with the default version, which every
        // mend message names.
        const Json json = Json::parse(std::string(R"({"id":"custom_1","name":"Form","blocks":)") +
                                      c.blocks + "}");
        QStringList mends;
        // Passing a list collects one message per mend; the later reads pass none.
        const TestTemplate t = TestTemplate::fromJson(json, &mends);
        QStringList blockIds;
        for (const Block& b : t.blocks) blockIds.append(b.id);
        EXPECT_EQ(blockIds, c.blockIds);
        EXPECT_EQ(t.blocks.front().options, c.options);
        QStringList columnIds;
        for (const ColumnDef& col : t.blocks.back().columns) columnIds.append(col.id);
        EXPECT_EQ(columnIds, c.columnIds);
        if (!t.blocks.back().columns.empty()) {
            EXPECT_EQ(t.blocks.back().columns.front().options, c.columnOptions);
        }
        EXPECT_EQ(mends.size(), c.mends) << mends.join("\n").toStdString();
        for (const QString& mend : mends)
            EXPECT_TRUE(mend.startsWith("Template \"Form\" (custom_1, version 1): "))
                << mend.toStdString();
        // A table's rows are answered by position: left as they are.
        if (t.blocks.back().id == "t") {
            EXPECT_EQ(t.blocks.back().rows, QStringList({"r", "r"}));
        }
        // A mended template is read the same every time, and written as mended.
        EXPECT_EQ(TestTemplate::fromJson(json), t);
        EXPECT_EQ(TestTemplate::fromJson(t.toJson()), t);
    }
}

TEST(TemplateJson, WriteThenReadGivesAnEqualTemplate) {
    TestTemplate t;
    t.id = "custom_1a2b3c4d";
    t.name = "Pull-off";
    t.version = 3;
    t.repeatable = true;
    t.instanceLabel = "Test";
    Block number(BlockKind::number);
    number.unit = "MPa";
    number.flagBelow = 1.5;
    number.bands = {Band{0.2, "Minor", false}, Band{std::nullopt, "Major", true}};
    number.minByExposure = {{"B2", 40}, {"A1", 20}};
    Block table(BlockKind::table);
    ColumnDef col(CellKind::choice);
    col.options = {"Y", "N"};
    table.columns = {col};
    table.rows = {"North", "South"};
    table.allowAddRows = true;
    Block question(BlockKind::yesNoNa, "q1");
    question.flagAnswer = "N";
    t.blocks = {number, table, question};

    const Json j = t.toJson();
    std::vector<std::string> blockKeys;
    for (const auto& [key, value] : j["blocks"][0].items()) blockKeys.push_back(key);
    // Every field of a block is written, 18 keys here, starting with id and ending with
    // minByExposure.
    EXPECT_EQ(blockKeys.size(), 18u);
    EXPECT_EQ(blockKeys.front(), "id");
    EXPECT_EQ(blockKeys.back(), "minByExposure");
    // minByExposure keeps insertion order, B2 before A1, so the written object is not key-sorted.
    EXPECT_EQ(j["blocks"][0]["minByExposure"].begin().key(), "B2");

    // The text is dumped and parsed again, so the check covers the serialized form and not only
    // the Json value.
    const TestTemplate back = TestTemplate::fromJson(Json::parse(j.dump()));
    EXPECT_EQ(back, t);
    // copyWith replaces only the version; the blocks are kept.
    EXPECT_EQ(back.copyWith(7).version, 7);
    EXPECT_EQ(back.copyWith(7).blocks, t.blocks);
    // blockById gives a pointer into the template's own blocks, here the third.
    EXPECT_EQ(back.blockById("q1"), &back.blocks[2]);
}

}  // namespace
}  // namespace kestrova
