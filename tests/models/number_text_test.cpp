/*
 * Checks plainNumberText, which writes a double as the shortest text that reads back to the same
 * value and keeps .0 on whole numbers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "models/number_text.h"

namespace kestrova {
namespace {

TEST(PlainNumberText, ShortestRoundTripWithWholeNumbersAndExponents) {
    struct Case {
        double value;
        const char* text;
    };
    // Plain digits are used up to 1e20 and down to 1e-6. Beyond those, an exponent is written with
    // no leading zeros, and with a + when it is positive.
    const Case cases[] = {
        {0.0, "0.0"},
        {1.0, "1.0"},
        {-3.0, "-3.0"},
        {0.1, "0.1"},
        {0.6, "0.6"},
        {2.5, "2.5"},
        {100.0, "100.0"},
        {1e20, "100000000000000000000.0"},
        {1e21, "1e+21"},
        {1.5e22, "1.5e+22"},
        {-2e21, "-2e+21"},
        {1e-6, "0.000001"},
        {1e-7, "1e-7"},
        {1.25e-7, "1.25e-7"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456.789, "123456.789"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(plainNumberText(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace kestrova
