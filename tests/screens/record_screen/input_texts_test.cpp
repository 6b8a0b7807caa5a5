// The texts of the number and series inputs: the number field's first text, its message and
// hints line, the readings typed, and the series input's label, chips and summary.
#include <gtest/gtest.h>

#include "screens/record_form/input_texts.h"

namespace kestrova {
namespace {

using Tone = FieldLine::Tone;

// Builds a number block with the id "n" and the given unit. The default "mm" is the unit the
// expected texts below spell out, and an empty unit leaves a doubled blank in them.
Block number(QString unit = "mm") {
    Block block(BlockKind::number, "n");
    block.unit = std::move(unit);
    return block;
}

TEST(NumberStartTextTest, StoredNumberShowsWithAtMostThreeDecimals) {
    // Each case pairs a stored answer with the text the field starts with. For example, 0.1234
    // comes back as "0.123", -0.0004 comes back as "0" rather than "-0", and the string "7.5" is
    // shown as written. Text that is no number, and an array, both give an empty field.
    const std::pair<Json, const char*> cases[] = {
        {Json(40.0), "40"},  {Json(12.345), "12.345"}, {Json(0.1234), "0.123"},
        {Json(40), "40"},    {Json("7.5"), "7.5"},     {Json("abc"), ""},
        {Json::array(), ""}, {Json(-0.0004), "0"},
    };
    for (const auto& [stored, text] : cases) {
        // Names the stored value in any failure, so a broken case can be told from the others.
        SCOPED_TRACE(stored.dump());
        EXPECT_EQ(numberStartText(&stored), text);
    }
    // A missing answer, passed as a null pointer, starts the field empty.
    EXPECT_EQ(numberStartText(nullptr), "");
}

TEST(NumberFieldLineTest, ExposureMinimumDecidesAloneWhenTheClassHasOne) {
    Block cover = number();
    cover.minByExposure = {{"B1", 40}, {"B2", 45}};
    // With the limit checked, 40 would flag. The expected line is ok, so only the minimum for the
    // class is compared. The flagged band "Any" is not used either.
    cover.flagAbove = 10;  // not looked at while a minimum applies
    cover.bands = {{std::nullopt, "Any", true}};
    EXPECT_EQ(numberFieldLine(cover, "B1", "40"),
              (FieldLine{"OK for exposure B1 (min 40 mm)", Tone::ok}));
    // The comparison is not rounded: 39.999 is below a minimum of 40, so it flags.
    EXPECT_EQ(numberFieldLine(cover, "B1", "39.999"),
              (FieldLine{"Below 40 mm for exposure B1", Tone::flag}));
    EXPECT_EQ(numberFieldLine(cover, "B2", "50"),
              (FieldLine{"OK for exposure B2 (min 45 mm)", Tone::ok}));
    // Not trimmed: a block without a unit keeps the blank.
    Block strength = number("");
    // The minimum 20.125 appears in the message as "20.13". The empty unit leaves two blanks
    // before "for".
    strength.minByExposure = {{"A1", 20.125}};
    EXPECT_EQ(numberFieldLine(strength, "A1", "20"),
              (FieldLine{"Below 20.13  for exposure A1", Tone::flag}));
}

TEST(NumberFieldLineTest, LimitsThenBandsWithoutAMinimum) {
    Block width = number();
    // These limits are strict. A value equal to a limit passes on to the bands, and the cases show
    // this.
    width.flagAbove = 5;
    width.flagBelow = 1;
    width.bands = {{0.2, "Minor (< 0.2 mm)", false}, {std::nullopt, "Major (> 0.5 mm)", true}};
    struct Case {
        const char* text;
        FieldLine line;
    };
    // Trace of the first two cases: 5.01 > 5 gives the above-limit flag, and 0.9 < 1 gives the
    // below-limit one. The values 5 and 1 sit on the limits, so they fall to the bands. Neither is
    // below 0.2, so both reach the open band, which is flagged.
    const Case cases[] = {
        {"5.01", {"Above limit 5 mm", Tone::flag}},
        {"0.9", {"Below limit 1 mm", Tone::flag}},
        {"5", {"Major (> 0.5 mm)", Tone::flag}},
        {"1", {"Major (> 0.5 mm)", Tone::flag}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The exposure is left empty because no block in this test has a minimum.
        EXPECT_EQ(numberFieldLine(width, "", c.text), c.line);
    }
    Block crack = number();
    crack.bands = {{0.2, "Minor (< 0.2 mm)", false},
                   {0.5, "Moderate (0.2 to 0.5 mm)", false},
                   {std::nullopt, "Major (> 0.5 mm)", true}};
    // A band's bound excludes the bound itself. Here 0.19 < 0.2 is Minor, 0.2 moves on to
    // Moderate, and 0.6 passes 0.5 into the open-ended band. An unflagged band gives Tone::ok and
    // a flagged one gives Tone::flag.
    EXPECT_EQ(numberFieldLine(crack, "B1", "0.19"), (FieldLine{"Minor (< 0.2 mm)", Tone::ok}));
    EXPECT_EQ(numberFieldLine(crack, "B1", "0.2"),
              (FieldLine{"Moderate (0.2 to 0.5 mm)", Tone::ok}));
    EXPECT_EQ(numberFieldLine(crack, "B1", "0.6"), (FieldLine{"Major (> 0.5 mm)", Tone::flag}));
}

TEST(NumberFieldLineTest, HintsWhenThereIsNoMessage) {
    Block plain = number();
    // A block with no limit, band, minimum or help gives an empty line, whatever is typed.
    EXPECT_EQ(numberFieldLine(plain, "B1", "12"), FieldLine{});
    EXPECT_EQ(numberFieldLine(plain, "B1", ""), FieldLine{});

    Block tilt = number("mm/m");
    // The help text comes first, then " · " and the limit as a hint. Both a value within the limit
    // and an empty field show the hint, since no band gives a message.
    tilt.flagAbove = 5;
    tilt.help = "Flags above 5 mm/m";
    // Within the limit, and with nothing in the field (a lone minus sign is no number).
    for (const char* text : {"2", "", "-"})
        EXPECT_EQ(numberFieldLine(tilt, "", text),
                  (FieldLine{"Flags above 5 mm/m · flag above 5", Tone::hint}))
            << text;

    Block cover = number();
    cover.minByExposure = {{"B1", 40}};
    cover.flagBelow = 12.5;
    cover.flagAbove = 100;
    cover.bands = {{20, "Thin", true}, {std::nullopt, "Thick", false}};
    // The hint parts are joined in this order: the minimum for the class, flag below, flag above,
    // then each band label. The limit parts carry no unit.
    EXPECT_EQ(numberFieldLine(cover, "B1", ""),
              (FieldLine{"minimum 40 mm for exposure B1 · flag below 12.5 · flag above 100 · "
                         "Thin · Thick",
                         Tone::hint}));
    // With no exposure class, the minimum part becomes a request to set the class. The other parts
    // stay as they were.
    EXPECT_EQ(numberFieldLine(cover, "", ""),
              (FieldLine{"set the exposure class on the structure to check this · flag below "
                         "12.5 · flag above 100 · Thin · Thick",
                         Tone::hint}));
}

TEST(ReadingsInTextTest, SplitsAtBlanksCommasAndSemicolonsAndKeepsNumbers) {
    // Blanks (tabs included), commas and semicolons all separate readings. Runs of them yield no
    // empty readings.
    EXPECT_EQ(readingsInText("30, 31;32  33"), (std::vector<double>{30, 31, 32, 33}));
    // A token that is no number, such as "x", is dropped. A negative number and exponent notation
    // are kept, so 7e1 is read as 70.
    EXPECT_EQ(readingsInText(" 4.5\t-2 ,x; 7e1 "), (std::vector<double>{4.5, -2, 70}));
    EXPECT_TRUE(readingsInText("abc, ;").empty());
    EXPECT_TRUE(readingsInText("").empty());
}

TEST(SeriesFieldLabelTest, CountsUpToTheExpectedReadings) {
    Block block(BlockKind::readings, "r");
    // Without an expected count the label is always "Add reading".
    EXPECT_EQ(seriesFieldLabel(block, 3), "Add reading");
    block.readingsCount = 10;
    // The label numbers the next reading: 4 readings already in gives "Reading 5 of 10".
    EXPECT_EQ(seriesFieldLabel(block, 0), "Reading 1 of 10");
    EXPECT_EQ(seriesFieldLabel(block, 4), "Reading 5 of 10");
    // At or past the expected count, the label goes back to "Add reading".
    EXPECT_EQ(seriesFieldLabel(block, 10), "Add reading");
    EXPECT_EQ(seriesFieldLabel(block, 12), "Add reading");
}

TEST(SeriesViewTest, OutlierRuleMarksDroppedReadingsAndTintsAboveTheLimit) {
    Block block(BlockKind::readings, "r");
    block.unit = "MPa";
    block.calc = SeriesCalc::astmC805;
    block.readingsCount = 10;
    // Under the astmC805 rule, 45.04 is the reading marked dropped. The average is taken over 30,
    // 31 and 32, which gives 31.
    const SeriesView view = seriesView(block, {30, 31, 32, 45.04});
    ASSERT_EQ(view.chips.size(), 4u);
    EXPECT_EQ(view.chips[0], (SeriesView::Chip{"1: 30", false}));
    // Chips number the readings from 1. The dropped chip shows 45.04 as "45" and carries the true
    // mark.
    EXPECT_EQ(view.chips[3], (SeriesView::Chip{"4: 45", true}));
    EXPECT_EQ(view.count, "4 of 10 readings · dropped 45");
    EXPECT_EQ(view.value, "Average: 31 MPa");
    EXPECT_FALSE(view.flagged);

    block.flagBelow = 31.5;
    // The average 31 is below 31.5, so the series is flagged.
    EXPECT_TRUE(seriesView(block, {30, 31, 32, 45}).flagged);
    block.flagBelow = 31;  // the value itself is not below
    // The comparison is strict: an average of exactly 31 is not below a limit of 31.
    EXPECT_FALSE(seriesView(block, {30, 31, 32, 45}).flagged);
}

TEST(SeriesViewTest, MedianWithoutExpectedCountAndEmptySeries) {
    Block block(BlockKind::readings, "r");
    block.calc = SeriesCalc::median;
    block.flagAbove = 2;
    // The median of 1, 2, 3 and 4.25 is (2 + 3) / 2 = 2.5. That is above flagAbove 2, so the
    // series is flagged. The block has no unit, which leaves the trailing blank in the value text.
    const SeriesView view = seriesView(block, {1, 2, 3, 4.25});
    EXPECT_EQ(view.count, "4 readings");
    EXPECT_EQ(view.value, "Median: 2.5 ");
    EXPECT_TRUE(view.flagged);
    // The chip shows 4.25 as "4.3".
    EXPECT_EQ(view.chips[3].text, "4: 4.3");

    // An empty series shows "-" for its median, has no chips, and is not flagged even with a limit
    // set.
    const SeriesView empty = seriesView(block, {});
    EXPECT_TRUE(empty.chips.empty());
    EXPECT_EQ(empty.count, "0 readings");
    EXPECT_EQ(empty.value, "Median: - ");
    EXPECT_FALSE(empty.flagged);
}

}  // namespace
}  // namespace kestrova
