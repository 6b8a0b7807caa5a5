/*
 * Checks numberLine, which turns a number block's answer into a result line with a level and a
 * note. The block's exposure minimums, strict upper and lower limits and bands decide that level.
 * expectLines also stores each value in a one-block record and checks that flagCount counts one
 * flag exactly when the line is at flag level.
 */
#include <gtest/gtest.h>

#include "calc/answers.h"
#include "calc/results.h"
#include "fixtures.h"

namespace kestrova {
namespace {

using fixtures::block;

struct LineCase {
    const char* what;
    double x;
    const char* exposure;
    LineLevel level;
    const char* note;
};

void expectLines(const Block& b, std::initializer_list<LineCase> cases) {
    for (const LineCase& c : cases) {
        const ResultLine line = numberLine(b, c.exposure, c.x);
        EXPECT_EQ(line.level, c.level) << c.what;
        EXPECT_EQ(line.note, c.note) << c.what;
        // The same answer, counted as a flag or not without its line.
        TestRecord record;
        // The record holds only this block's answer, so its flag count can only come from this
        // line.
        record.values()[idKey(b.id)] = c.x;
        EXPECT_EQ(flagCount(fixtures::templateOf({b}), record, c.exposure),
                  c.level == LineLevel::flag ? 1 : 0)
            << c.what;
    }
}

TEST(NumberLine, LimitsAreStrict) {
    Block b = block(BlockKind::number, "tilt", "Tilt");
    b.unit = "mm";
    b.flagAbove = 3;
    b.flagBelow = -3;
    expectLines(b, {
                       {"at the upper limit", 3, "", LineLevel::ok, ""},
                       {"above", 3.001, "", LineLevel::flag, "Above 3 mm"},
                       {"at the lower limit", -3, "", LineLevel::ok, ""},
                       {"below", -3.5, "", LineLevel::flag, "Below -3 mm"},
                   });
    b.unit.clear();
    b.flagAbove = 2.125;
    // The limit in the note is printed through fmt, so 2.125 shows as 2.13, and without a unit the
    // note ends at the number.
    expectLines(b, {{"limit in fmt form, no unit", 9, "", LineLevel::flag, "Above 2.13"}});
}

TEST(NumberLine, BandUpperLimitsBelongToTheNextBand) {
    Block b = block(BlockKind::number, "width", "Crack width");
    // A band covers values below its upper limit, so 0.2 already falls in the second band. A band
    // with no limit takes everything above it, and any band after that is never reached.
    b.bands = {Band{0.2, "Fine", false}, Band{1.0, "Moderate", true},
               Band{std::nullopt, "Severe", true}, Band{9.0, "Never reached", false}};
    expectLines(b, {
                       {"below the first limit", 0.19, "", LineLevel::ok, "Fine"},
                       {"at the first limit", 0.2, "", LineLevel::flag, "Moderate"},
                       {"at the second limit", 1.0, "", LineLevel::flag, "Severe"},
                       {"open top band", 5, "", LineLevel::flag, "Severe"},
                   });
    EXPECT_EQ(bandFor(b, 0.2), &b.bands[1]);
    EXPECT_EQ(bandFor(b, 50), &b.bands[2]);

    b.bands = {Band{0.2, "Fine", false}};
    // A value past the last limited band matches no band and gives an ok line with an empty note.
    expectLines(b, {{"past the last band", 0.3, "", LineLevel::ok, ""}});
    EXPECT_EQ(bandFor(b, 0.3), nullptr);
    // Limits come before bands.
    b.flagAbove = 0.1;
    // 0.15 sits in the unflagged Fine band but is above 0.1, and it flags with the limit's note.
    expectLines(b, {{"limit before band", 0.15, "", LineLevel::flag, "Above 0.1"}});
}

TEST(NumberLine, ExposureMinimumDecidesAloneWhenTheClassHasOne) {
    Block b = block(BlockKind::number, "cover", "Cover");
    b.unit = "mm";
    b.minByExposure = {{"B1", 40}, {"B2", 45}};
    b.flagAbove = 50;
    b.bands = {Band{std::nullopt, "Any", true}};
    // A class listed in minByExposure decides alone: 60 for B2 is ok although it is above
    // flagAbove and its band flags. A class that is not listed falls back to the limits, then to
    // the bands.
    expectLines(b,
                {
                    {"at the minimum", 40, "B1", LineLevel::ok, "OK for exposure B1 (min 40 mm)"},
                    {"just below", 39.99, "B1", LineLevel::flag, "Below 40 mm for exposure B1"},
                    {"above flagAbove, band flagged", 60, "B2", LineLevel::ok,
                     "OK for exposure B2 (min 45 mm)"},
                    {"unknown class falls to the limits", 60, "C2", LineLevel::flag, "Above 50 mm"},
                    {"unknown class, band matches", 45, "", LineLevel::flag, "Any"},
                });
    b.unit.clear();
    // Without a unit, the note keeps the space where the unit would go.
    expectLines(b, {{"no unit: only the ends are trimmed", 41, "B1", LineLevel::ok,
                     "OK for exposure B1 (min 40 )"},
                    {"no unit, below", 30, "B1", LineLevel::flag, "Below 40  for exposure B1"}});
}

TEST(NumberLine, WithoutExposureClassAskForItUnlessALowerLimitCanCheck) {
    Block b = block(BlockKind::number, "cover", "Cover");
    b.unit = "mm";
    b.minByExposure = {{"B1", 40}};
    // With minimums defined but no listed class and nothing else to check, the line is info asking
    // for the class, and no flag is counted.
    expectLines(
        b, {{"no class", 10, "", LineLevel::info, "Set exposure class to check"},
            {"class without minimum", 10, "A1", LineLevel::info, "Set exposure class to check"}});
    b.flagBelow = 30;
    // A lower limit checks the value instead of asking for a class.
    expectLines(b, {{"lower limit instead", 25, "", LineLevel::flag, "Below 30 mm"},
                    {"lower limit passed", 35, "", LineLevel::ok, ""}});
}

TEST(NumberLine, ValueAndLabel) {
    Block b = block(BlockKind::number, "cover", "Cover");
    b.unit = "mm";
    // The value is printed with fmt's default two decimals and the unit after it; the optional
    // fourth argument replaces the block's label.
    EXPECT_EQ(numberLine(b, "", 40.456), (ResultLine{"Cover", "40.46 mm", LineLevel::ok, ""}));
    b.unit.clear();
    EXPECT_EQ(numberLine(b, "", 40, "Beam: Cover"),
              (ResultLine{"Beam: Cover", "40", LineLevel::ok, ""}));
}

}  // namespace
}  // namespace kestrova
