/*
 * Tests resultsFor and flagCount. resultsFor turns a record's stored answers into display lines,
 * each with a label, value text, level (ok, info or flag) and note. flagCount must count the same
 * flags without building the lines. inspectionTemplate supplies numbers with an exposure minimum,
 * flagged yes/no and choice answers, an astmC805 reading series, a table and headers. Each test
 * builds a record from JSON and compares the whole line list, and expectFlagsAgree ties the two
 * functions together by counting flag lines.
 */
#include <gtest/gtest.h>

#include "calc/results.h"
#include "fixtures.h"

namespace kestrova {
namespace {

using fixtures::block;
using fixtures::column;
using fixtures::recordWith;
using fixtures::templateOf;

// The flags counted without the lines' texts are the flag lines of the results.
void expectFlagsAgree(const TestTemplate& tmpl, const TestRecord& record, const QString& exposure,
                      const std::string& what) {
    const auto lines = resultsFor(tmpl, record, exposure);
    const auto flagLines = std::count_if(
        lines.begin(), lines.end(), [](const ResultLine& l) { return l.level == LineLevel::flag; });
    // what carries the case's JSON, so a failure names the input that disagreed.
    EXPECT_EQ(flagCount(tmpl, record, exposure), flagLines) << what;
}

TestTemplate inspectionTemplate() {
    // Both cover blocks share the label "Cover" and a minimum of 40 mm for exposure B1, so only
    // their headers tell their lines apart.
    Block cover = block(BlockKind::number, "c1", "Cover");
    cover.unit = "mm";
    cover.minByExposure = {{"B1", 40}};
    Block cover2 = cover;
    cover2.id = "c2";
    Block spalling = block(BlockKind::yesNoNa, "s", "Spalling absent?");
    // The stored code "N" is matched, not its display text "No". The choice's "Poor" is matched
    // case-sensitively, so "poor" in a later case stays ok.
    spalling.flagAnswer = "N";
    Block condition = block(BlockKind::choice, "cond", "Condition");
    condition.options = {"Good", "Fair", "Poor"};
    condition.flagAnswer = "Poor";
    Block rebound = block(BlockKind::readings, "rb", "Rebound");
    // A count of 5 makes the note read "4 of 5 readings" when four readings are stored.
    rebound.calc = SeriesCalc::astmC805;
    rebound.readingsCount = 5;
    Block findings = block(BlockKind::table, "tb", "Findings");
    findings.columns = {column(CellKind::choice, "sev", "Severity"),
                        column(CellKind::check, "st", "Staining"),
                        column(CellKind::number, "w", "Width", "mm")};
    // Fixed rows North to West are found in storage by the positional ids r0 to r3.
    findings.rows = {"North", "South", "East", "West"};
    // "Cover" appears three times. The two numbers take their header's label as a prefix, while
    // the text block after the header with the empty label is shown as plain "Cover".
    return templateOf({
        block(BlockKind::header, "h1", "Beam"),
        cover,
        block(BlockKind::header, "h2", "Column"),
        cover2,
        block(BlockKind::instruction, "i", "Look closely"),
        block(BlockKind::header, "h3", ""),
        block(BlockKind::text, "t1", "Cover"),
        spalling,
        block(BlockKind::yesNoNa, "r", "Rust?"),
        condition,
        block(BlockKind::multi, "m", "Defects"),
        block(BlockKind::text, "notes", "Notes"),
        rebound,
        findings,
        block(BlockKind::photo, "ph", "Photo"),
    });
}

TEST(ResultsFor, OneLinePerAnsweredItemInBlockOrder) {
    // The photo block gives no line for its stored string, blank "notes" gives none, and t1's
    // surrounding spaces are trimmed. In the table, the added row Plinth is stored first, and East
    // holds a cell for "gone", a column the template lacks.
    const TestRecord record = recordWith(R"({
        "ph": "ignored", "c1": 42, "c2": 35, "t1": "  see sketch ",
        "s": "N", "r": "NA", "cond": "Fair", "m": ["Cracks", "Spalls"], "notes": "",
        "rb": [30, 31, 32, 45],
        "tb": {"rows": [
            {"id": "a1", "label": "Plinth", "cells": {"sev": "Hollow"}, "added": true},
            {"id": "r0", "label": "North", "cells": {"sev": "Major", "st": true, "w": 0.4},
             "added": false},
            {"id": "r1", "label": "South", "cells": {"st": true, "w": 2.0}, "added": false},
            {"id": "r2", "label": "East", "cells": {"sev": "Minor", "gone": "Y", "st": false},
             "added": false},
            {"id": "r3", "label": "West", "cells": {"sev": "", "st": false}, "added": false}]}
    })");
    // Lines follow block order, and a series adds the dropped readings and its reduced value after
    // its own line. For 30, 31, 32, 45 the mean is 34.5, so 45 is 10.5 away and dropped, and 30,
    // 31, 32 average 31. Cover 42 meets 40 (ok) and 35 falls below it (flag). Fixed rows come
    // before added ones, and West, with no filled cell, gives no line.
    const std::vector<ResultLine> expected = {
        {"Beam: Cover", "42 mm", LineLevel::ok, "OK for exposure B1 (min 40 mm)"},
        {"Column: Cover", "35 mm", LineLevel::flag, "Below 40 mm for exposure B1"},
        {"Cover", "see sketch", LineLevel::info, ""},
        {"Spalling absent?", "No", LineLevel::flag, ""},
        {"Rust?", "N/A", LineLevel::ok, ""},
        {"Condition", "Fair", LineLevel::ok, ""},
        {"Defects", "Cracks, Spalls", LineLevel::ok, ""},
        {"Rebound", "30, 31, 32, 45", LineLevel::info, "4 of 5 readings"},
        {"Readings dropped", "45", LineLevel::info, "More than 6 from the mean"},
        {"Average value", "31", LineLevel::ok, ""},
        {"Findings: North", "Severity: Major · Staining · Width: 0.4 mm", LineLevel::flag, ""},
        {"Findings: South", "Staining · Width: 2.0 mm", LineLevel::info, ""},
        {"Findings: East", "Severity: Minor", LineLevel::ok, ""},
        {"Findings: Plinth", "Severity: Hollow", LineLevel::flag, ""},
    };
    const TestTemplate tmpl = inspectionTemplate();
    EXPECT_EQ(resultsFor(tmpl, record, "B1"), expected);
    // The four flags are Column: Cover, Spalling "No", North and Plinth.
    EXPECT_EQ(flagCount(tmpl, record, "B1"), 4);
}

TEST(ResultsFor, FlaggedAnswersAndOneDuplicateLabelPerHeader) {
    const TestTemplate tmpl = inspectionTemplate();
    struct Case {
        const char* values;
        ResultLine line;
    };
    // Each record answers one item, so exactly one line results. "39.5" stored as text is read as
    // a number and falls below 40. A cell under "x", which is not a column, adds nothing to the
    // value. An added row without a label gives the label "Findings: " with nothing after it.
    const Case cases[] = {
        {R"({"s": "Y"})", {"Spalling absent?", "Yes", LineLevel::ok, ""}},
        {R"({"s": "NA"})", {"Spalling absent?", "N/A", LineLevel::ok, ""}},
        {R"({"cond": "Poor"})", {"Condition", "Poor", LineLevel::flag, ""}},
        {R"({"cond": "poor"})", {"Condition", "poor", LineLevel::ok, ""}},
        {R"({"c1": "39.5"})",
         {"Beam: Cover", "39.5 mm", LineLevel::flag, "Below 40 mm for exposure B1"}},
        {R"({"tb": {"rows": [{"id": "r3", "cells": {"st": true, "x": "Y"}}]}})",
         {"Findings: West", "Staining", LineLevel::ok, ""}},
        {R"({"tb": {"rows": [{"id": "r0", "cells": {"sev": "Major", "x": "Y"}}]}})",
         {"Findings: North", "Severity: Major", LineLevel::flag, ""}},
        {R"({"tb": {"rows": [{"id": "a9", "cells": {"w": "3"}, "added": true}]}})",
         {"Findings: ", "Width: 3 mm", LineLevel::info, ""}},
    };
    for (const Case& c : cases) {
        const auto lines = resultsFor(tmpl, recordWith(c.values), "B1");
        ASSERT_EQ(lines.size(), 1u) << c.values;
        EXPECT_EQ(lines[0], c.line) << c.values;
        expectFlagsAgree(tmpl, recordWith(c.values), "B1", c.values);
    }
}

TEST(ResultsFor, ReadingsNotesAndValueLines) {
    struct Case {
        SeriesCalc calc;
        std::optional<int> count;
        const char* readings;
        std::vector<ResultLine> lines;
    };
    // 3.25 is shown as 3.3 in the series, while the mean (1 + 2 + 3.25) / 3 = 2.083 is shown as
    // 2.08. Six readings, more than the five expected, give the note "6 readings". So does a met
    // count, as in "2 readings". With no count, median reads "1" as 1 and skips "x", so the sorted
    // values 1, 3, 5 give 3. For 0 and 20 the mean is 10, both are dropped and no value line
    // follows. A series with no readable entry gives no line at all.
    const Case cases[] = {
        {SeriesCalc::mean,
         5,
         "[1, 2, 3.25]",
         {{"Rebound", "1, 2, 3.3", LineLevel::info, "3 of 5 readings"},
          {"Average value", "2.08", LineLevel::ok, ""}}},
        {SeriesCalc::mean,
         5,
         "[1, 2, 3, 4, 5, 6]",
         {{"Rebound", "1, 2, 3, 4, 5, 6", LineLevel::info, "6 readings"},
          {"Average value", "3.5", LineLevel::ok, ""}}},
        {SeriesCalc::median,
         std::nullopt,
         "[5, \"1\", 3, \"x\"]",
         {{"Rebound", "5, 1, 3", LineLevel::info, "3 readings"},
          {"Median value", "3", LineLevel::ok, ""}}},
        {SeriesCalc::astmC805,
         2,
         "[0, 20]",
         {{"Rebound", "0, 20", LineLevel::info, "2 readings"},
          {"Readings dropped", "0, 20", LineLevel::info, "More than 6 from the mean"}}},
        {SeriesCalc::astmC805, 2, "[\"abc\"]", {}},
    };
    for (const Case& c : cases) {
        Block b = block(BlockKind::readings, "rb", "Rebound");
        b.calc = c.calc;
        b.readingsCount = c.count;
        // The series text is spliced into a JSON object under the key rb.
        const TestRecord record = recordWith(("{\"rb\": " + std::string(c.readings) + "}").c_str());
        // The exposure is left empty since no block here has a minimum per exposure.
        EXPECT_EQ(resultsFor(templateOf({b}), record, ""), c.lines) << c.readings;
        expectFlagsAgree(templateOf({b}), record, "", c.readings);
    }
}

TEST(ResultsFor, ValueLineOfASeriesIsCheckedLikeANumber) {
    Block b = block(BlockKind::readings, "rb", "Rebound");
    // flagBelow applies to the reduced value. The mean of 20 and 24.5 is 22.25, below 25, so only
    // the value line flags and flagCount gives 1.
    b.flagBelow = 25;
    b.unit = "R";
    const auto lines = resultsFor(templateOf({b}), recordWith(R"({"rb": [20, 24.5]})"), "");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], (ResultLine{"Average value", "22.25 R", LineLevel::flag, "Below 25 R"}));
    EXPECT_EQ(flagCount(templateOf({b}), recordWith(R"({"rb": [20, 24.5]})"), ""), 1);
}

TEST(ResultsFor, OddShapesGiveNoLine) {
    struct Case {
        BlockKind kind;
        const char* stored;
    };
    // Each stored value has the wrong JSON shape for its kind or is blank. Examples: a number that
    // is text, true, a list or null; a readings string "30" rather than a list; table rows that
    // are not a list, whose ids are not texts, whose cells are not an object, or whose cell holds
    // an object. Photo and header blocks never give a line from stored values.
    const Case cases[] = {
        {BlockKind::number, R"("abc")"},
        {BlockKind::number, "true"},
        {BlockKind::number, "[1]"},
        {BlockKind::number, "null"},
        {BlockKind::yesNoNa, "null"},
        {BlockKind::yesNoNa, R"({"a": "Y"})"},
        {BlockKind::yesNoNa, R"("")"},
        {BlockKind::choice, R"(["Good"])"},
        {BlockKind::multi, R"("Cracks")"},
        {BlockKind::multi, "[]"},
        {BlockKind::text, R"("  ")"},
        {BlockKind::text, R"(" \n ")"},
        {BlockKind::text, "5"},
        {BlockKind::readings, R"("30")"},
        {BlockKind::readings, R"(["abc", null])"},
        {BlockKind::table, "[]"},
        {BlockKind::table, R"({"rows": {"id": "r0"}})"},
        {BlockKind::table, R"({"rows": [null, 5, {"id": 0, "cells": {"c": "x"}}]})"},
        {BlockKind::table, R"({"rows": [{"id": "r0", "cells": ["x"]}]})"},
        {BlockKind::table, R"({"rows": [{"id": "r0", "cells": {"c": {"a": 1}}}]})"},
        {BlockKind::photo, R"("p")"},
        {BlockKind::header, R"("p")"},
    };
    for (const Case& c : cases) {
        Block b = block(c.kind, "b", "Item");
        // Every block gets a text column c and the row "Only", so a table case can only fail
        // through its shape.
        b.columns = {column(CellKind::text, "c", "Note")};
        b.rows = {"Only"};
        const TestRecord record = recordWith(("{\"b\": " + std::string(c.stored) + "}").c_str());
        EXPECT_TRUE(resultsFor(templateOf({b}), record, "").empty())
            << static_cast<int>(c.kind) << " " << c.stored;
        EXPECT_EQ(flagCount(templateOf({b}), record, ""), 0) << c.stored;
    }
    // Values that are a list rather than an object give no lines, and so does an empty object.
    TestRecord notAnObject = recordWith(R"(["c1", 42])");
    EXPECT_TRUE(resultsFor(inspectionTemplate(), notAnObject, "B1").empty());
    EXPECT_TRUE(resultsFor(inspectionTemplate(), recordWith("{}"), "B1").empty());
}

}  // namespace
}  // namespace kestrova
