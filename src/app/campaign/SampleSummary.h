#pragma once

#include <cstddef>
#include <vector>

// A sample of one figure over many races: its count, mean and the percentiles a report shows.
// Percentiles interpolate linearly between the two nearest ranks, so the median of an even
// sample is the mean of its middle pair.
struct SampleSummary {
    std::size_t count = 0;
    double mean = 0.0;
    double min = 0.0;
    double p10 = 0.0;
    double median = 0.0;
    double p90 = 0.0;
    double max = 0.0;

    bool empty() const { return count == 0; }

    static SampleSummary Of(std::vector<double> values);
    // The p-th quantile (0 ... 1) of sorted values; 0 for none.
    static double Quantile(const std::vector<double>& sorted, double p);
};
