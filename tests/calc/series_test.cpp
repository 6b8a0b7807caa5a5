#include <gtest/gtest.h>

#include "calc/series.h"

namespace kestrova {
namespace {

TEST(SeriesValue, KeepsNumbersAndParsableTextsInEntryOrder) {
    EXPECT_EQ(seriesValue(Json::parse(R"([12, "13.5", "abc", null, true, [1], 9.5, " 7 "])")),
              (std::vector<double>{12, 13.5, 9.5, 7}));
    for (const char* notAList : {R"("12")", R"({"a":1})", "null", "3"})
        EXPECT_TRUE(seriesValue(Json::parse(notAList)).empty()) << notAList;
}

TEST(ReduceSeries, MeanMedianAndTheOutlierRuleAppliedOnce) {
    struct Case {
        std::vector<double> readings;
        SeriesCalc calc;
        SeriesResult result;
    };
    const Case cases[] = {
        {{}, SeriesCalc::mean, {{}, std::nullopt}},
        {{}, SeriesCalc::median, {{}, std::nullopt}},
        {{}, SeriesCalc::astmC805, {{}, std::nullopt}},
        {{1, 2, 4}, SeriesCalc::mean, {{}, 7.0 / 3}},
        {{5, 1, 3}, SeriesCalc::median, {{}, 3}},
        {{1, 2, 3, 4}, SeriesCalc::median, {{}, 2.5}},
        {{4, 1, 3, 2}, SeriesCalc::median, {{}, 2.5}},
        // Mean 34.5: 45 is 10.5 away and goes; 30, 31, 32 stay.
        {{30, 31, 32, 45}, SeriesCalc::astmC805, {{45}, 31}},
        // Mean 16: 10 and 22 are exactly 6 away and stay.
        {{10, 16, 16, 22}, SeriesCalc::astmC805, {{}, 16}},
        // Both 10 from the mean: nothing is left to average.
        {{0, 20}, SeriesCalc::astmC805, {{0, 20}, std::nullopt}},
        // Once only: mean 34.7 drops 70; 37 is 6.2 from the mean of the rest but stays.
        {{30, 30, 30, 30, 37, 30, 30, 30, 30, 70}, SeriesCalc::astmC805, {{70}, 277.0 / 9}},
        // Mean 46: the forties are exactly 6 away and stay.
        {{40, 40, 40, 40, 40, 40, 40, 40, 40, 100}, SeriesCalc::astmC805, {{100}, 40}},
    };
    for (const Case& c : cases) {
        const SeriesResult r = reduceSeries(c.readings, c.calc);
        EXPECT_EQ(r.dropped, c.result.dropped);
        ASSERT_EQ(r.value.has_value(), c.result.value.has_value());
        if (r.value) {
            EXPECT_DOUBLE_EQ(*r.value, *c.result.value);
        }
    }
}

TEST(ReduceSeries, MedianLeavesTheSeriesInEntryOrder) {
    const std::vector<double> readings{5, 1, 3};
    EXPECT_EQ(median(readings), 3);
    EXPECT_EQ(readings, (std::vector<double>{5, 1, 3}));
    EXPECT_FALSE(mean({}).has_value());
}

}  // namespace
}  // namespace kestrova
