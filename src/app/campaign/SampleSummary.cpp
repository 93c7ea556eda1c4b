/*
 * Boils a list of numbers down to a few figures: `Of` sorts its own copy once, and `Quantile`
 * reads positions from it.
 */
#include "app/campaign/SampleSummary.h"

#include <algorithm>
#include <cmath>
#include <numeric>

double SampleSummary::Quantile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0.0;
    // For 10, 20, 30, 40 and p = 0.9 the rank is 2.7, so the result is 30 + 10 * 0.7 = 37.
    const double rank = std::clamp(p, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // At p = 1 there is no value above the last one.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double share = rank - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * share;
}

SampleSummary SampleSummary::Of(std::vector<double> values) {
    SampleSummary s;
    // Nothing to divide by: an empty sample keeps its zeros.
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.count = values.size();
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    s.min = values.front();
    s.max = values.back();
    s.p10 = Quantile(values, 0.1);
    s.median = Quantile(values, 0.5);
    s.p90 = Quantile(values, 0.9);
    return s;
}
