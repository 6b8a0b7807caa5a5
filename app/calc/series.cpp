/*
 * Reads stored reading series as numbers and reduces them to one value. reduceSeries uses mean or
 * median directly or, for the outlier rule, starts from the mean of all readings.
 */
#include "calc/series.h"

#include <algorithm>
#include <cmath>

#include "calc/format.h"

namespace kestrova {

std::vector<double> seriesValue(const Json& stored) {
    std::vector<double> out;
    if (!stored.is_array()) return out;
    out.reserve(stored.size());
    for (const Json& element : stored)
        if (const auto x = numberValue(element)) out.push_back(*x);
    return out;
}

std::optional<double> mean(std::span<const double> readings) {
    if (readings.empty()) return std::nullopt;
    double sum = 0;
    for (const double x : readings) sum += x;
    return sum / static_cast<double>(readings.size());
}

std::optional<double> median(std::span<const double> readings) {
    if (readings.empty()) return std::nullopt;
    // Sorts a copy, so the caller's span keeps its entry order. For 3, 1, 2, 4 the middle pair is
    // 2 and 3, giving 2.5.
    std::vector<double> sorted(readings.begin(), readings.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    if (n % 2 == 1) return sorted[n / 2];
    return (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

SeriesResult reduceSeries(std::span<const double> readings, SeriesCalc calc) {
    switch (calc) {
        case SeriesCalc::mean:
            return {{}, mean(readings)};
        case SeriesCalc::median:
            return {{}, median(readings)};
        case SeriesCalc::astmC805:
            break;
    }
    const auto m = mean(readings);
    if (!m) return {};
    SeriesResult result;
    double keptSum = 0;
    std::size_t keptCount = 0;
    for (const double x : readings) {
        // Example: 30, 31, 32 and 45 have mean 34.5. The value 45 is 10.5 away and is dropped, and
        // the rest average 31. A reading exactly 6 away is kept.
        if (std::fabs(x - *m) > 6) {
            result.dropped.push_back(x);
        } else {
            keptSum += x;
            ++keptCount;
        }
    }
    // When every reading is dropped, as with 0 and 20 (each 10 from their mean of 10), value stays
    // none while dropped lists both.
    if (keptCount > 0) result.value = keptSum / static_cast<double>(keptCount);
    return result;
}

}  // namespace kestrova
