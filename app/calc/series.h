#pragma once

#include <optional>
#include <span>
#include <vector>

#include "models/json.h"
#include "models/test_template.h"

namespace kestrova {

// A reading series reduced to one value.
struct SeriesResult {
    // Readings left out by the outlier rule, in entry order.
    std::vector<double> dropped;
    // Unrounded; none when there is nothing to reduce.
    std::optional<double> value;

    bool operator==(const SeriesResult&) const = default;
};

// The readings of a stored series in entry order: numbers as they are, texts parsed, anything
// that does not read as a number left out. A value that is not a list has no readings.
std::vector<double> seriesValue(const Json& stored);

// Mean, median, or the outlier rule: readings more than 6 from the mean of all readings are
// dropped (once; the mean is not worked out again) and the rest averaged.
SeriesResult reduceSeries(std::span<const double> readings, SeriesCalc calc);

// Sum in list order over the count; none for no readings.
std::optional<double> mean(std::span<const double> readings);
// Middle of a sorted copy, or the average of the two middle values; none for no readings.
std::optional<double> median(std::span<const double> readings);

}  // namespace kestrova
