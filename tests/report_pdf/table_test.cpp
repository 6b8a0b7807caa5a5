/*
 * Checks columnWidths, which splits a table's width among columns from each column's two content
 * needs and its flex factor. Every case must match its expected widths and add up exactly to the
 * table width.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "report_pdf/report_table.h"

namespace kestrova {
namespace {

struct WidthCase {
    const char* name;
    std::vector<ColumnNeed> needs;
    std::vector<double> flex;
    double width;
    std::vector<double> expected;
};

TEST(TableColumns, WidthsFollowContentAndFlexFactors) {
    const std::vector<WidthCase> cases = {
        {"flex columns share what the others leave, by factor",
         {{300, 50}, {300, 50}, {80, 40}},
         {2, 2.2, 0},
         500,
         {200, 220, 80}},
        {"a narrow table without flex columns widens in proportion",
         {{100, 20}, {50, 20}, {50, 20}},
         {},
         400,
         {200, 100, 100}},
        {"content too wide: columns without a factor give way down to their widest word",
         {{300, 100}, {300, 100}, {200, 50}},
         {0, 0, 1},
         450,
         {200, 200, 50}},
        {"a flex column keeps its widest word", {{50, 10}, {400, 300}}, {1, 1}, 400, {100, 300}},
        {"words wider than the table: everything in proportion",
         {{400, 300}, {400, 100}},
         {1, 0},
         200,
         {150, 50}},
    };
    // In the first case the factorless column keeps its 80, and the flex pair share the other 420
    // as 2 to 2.2, giving 200 and 220. In the last case the second needs add to 400 against a
    // width of 200, so each is halved to 150 and 50.
    for (const WidthCase& c : cases) {
        const std::vector<double> widths = columnWidths(c.needs, c.flex, c.width);
        ASSERT_EQ(widths.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < widths.size(); ++i)
            EXPECT_NEAR(widths[i], c.expected[i], 1e-9) << c.name << ", column " << i;
        EXPECT_NEAR(std::accumulate(widths.begin(), widths.end(), 0.0), c.width, 1e-9) << c.name;
    }
}

}  // namespace
}  // namespace kestrova
