/*
 * Table-driven checks of the display and parsing helpers. fmt turns an optional number into text
 * with a given number of decimals, and numberValue reads a stored JSON value as a number.
 * valueText, answerText, textIsEmpty and textIsBlank decide how a stored answer shows. Each case
 * prints its input when it fails.
 */
#include <gtest/gtest.h>

#include <limits>

#include "calc/format.h"
#include "fixtures.h"

namespace kestrova {
namespace {

TEST(Fmt, RoundsExactHalvesAwayFromZeroAndDropsTrailingZeros) {
    struct Case {
        std::optional<double> x;
        int dp;
        const char* text;
    };
    // Rounding follows the double's exact binary value, not its decimal spelling, and an exact
    // half goes away from zero: 0.125 becomes 0.13, while 2.675 is stored just below the half and
    // becomes 2.67. A result that rounds to zero loses its minus sign.
    const Case cases[] = {
        {std::nullopt, 2, "-"},
        {3.10, 2, "3.1"},
        {40, 2, "40"},
        {12.5, 2, "12.5"},
        {12.0, 2, "12"},
        {100, 0, "100"},
        {100, 2, "100"},
        {0.125, 2, "0.13"},  // exact in binary: a true half
        {1.005, 2, "1"},     // binary value just below 1.005
        {2.675, 2, "2.67"},  // binary value just below the half
        {1.25, 1, "1.3"},    // fixed printing would give the even 1.2
        {-1.25, 1, "-1.3"},
        {0.5, 0, "1"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.375, 2, "0.38"},
        {0.1234, 3, "0.123"},
        {31.04, 1, "31"},
        {0.001, 2, "0"},
        {-0.001, 2, "0"},
        {-0.0, 2, "0"},
        {-7.25, 2, "-7.25"},
        {4503599627370495.5, 0, "4503599627370496"},
        {5e-324, 2, "0"},
        {1e20, 2, "100000000000000000000"},
        {999999999999999868928.0, 1, "999999999999999868928"},
        {1e21, 2, "1e+21"},
        {1.5e30, 2, "1.5e+30"},
        {-2.5e22, 2, "-2.5e+22"},
        {1.23456789e21, 0, "1.23456789e+21"},
        {std::numeric_limits<double>::infinity(), 2, "Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
        {2.345, -3, "2"},
    };
    // From 1e21 up the text switches to exponent form, while 999999999999999868928, the double
    // just below 1e21, still prints in full. A negative decimal count acts as zero, so 2.345 with
    // -3 gives 2. Without a count, fmt keeps two decimals.
    for (const Case& c : cases)
        EXPECT_EQ(fmt(c.x, c.dp), c.text) << (c.x ? *c.x : -1) << " dp " << c.dp;
    EXPECT_EQ(fmt(3.14159), "3.14");
}

TEST(NumberValue, TakesNumbersAndParsesDecimalTextOnly) {
    struct Case {
        Json stored;
        std::optional<double> value;
    };
    // Text counts only when it is a whole decimal number after trimming white space, non-breaking
    // spaces included. Commas, units, hex, infinity, NaN and values too large for a double give no
    // number, and so do booleans, null, arrays and objects.
    const Case cases[] = {
        {2.5, 2.5},
        {7, 7.0},
        {"12.5", 12.5},
        {" \t12.5\n", 12.5},
        {"\u00a012\u00a0", 12.0},
        {"-1e3", -1000.0},
        {"+.5", 0.5},
        {"5.", 5.0},
        {"2E-2", 0.02},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {".", std::nullopt},
        {"abc", std::nullopt},
        {"1,5", std::nullopt},
        {"12 mm", std::nullopt},
        {"1e", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"NaN", std::nullopt},
        {"1e999", std::nullopt},
        {"--1", std::nullopt},
        {true, std::nullopt},
        {nullptr, std::nullopt},
        {Json::array({1}), std::nullopt},
        {Json::object(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(numberValue(c.stored), c.value) << c.stored.dump();
}

TEST(ValueText, PlainTextAndAnswerTextOfEveryShape) {
    struct Case {
        Json stored;
        const char* plain;
        const char* answer;
        bool blank;
    };
    // Only the exact upper-case Y, N and NA gain answer wording. Numbers always show a decimal
    // part, so 2 stored as an integer reads 2.0. Null, arrays and objects read as empty text.
    const Case cases[] = {
        {"Y", "Y", "Yes", false},
        {"N", "N", "No", false},
        {"NA", "NA", "N/A", false},
        {"y", "y", "y", false},
        {"Good", "Good", "Good", false},
        {" \u3000", " \u3000", " \u3000", true},
        {"", "", "", true},
        {2, "2.0", "2.0", false},
        {2.0, "2.0", "2.0", false},
        {0.6, "0.6", "0.6", false},
        {1e21, "1e+21", "1e+21", false},
        {true, "true", "true", false},
        {false, "false", "false", false},
        {nullptr, "", "", true},
        {Json::array({"a"}), "", "", true},
        {Json::object({{"a", 1}}), "", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valueText(c.stored), QString::fromUtf8(c.plain)) << c.stored.dump();
        EXPECT_EQ(answerText(c.stored), QString::fromUtf8(c.answer)) << c.stored.dump();
        EXPECT_EQ(textIsEmpty(c.stored), valueText(c.stored).isEmpty()) << c.stored.dump();
        // Blank also covers text made only of white space, here including an ideographic space,
        // which is not empty.
        EXPECT_EQ(textIsBlank(c.stored), c.blank) << c.stored.dump();
    }
}

}  // namespace
}  // namespace kestrova
