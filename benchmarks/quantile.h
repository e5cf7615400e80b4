// SPDX-License-Identifier: Zlib
#ifndef KORVANE_BENCH_QUANTILE_H
#define KORVANE_BENCH_QUANTILE_H

#include <algorithm>
#include <cstddef>
#include <vector>

// The q-quantile (0 to 1) of `values`, interpolated between neighbours, as
// the benchmarks report medians, quartiles and p95. `values` must not be empty.
inline double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const std::size_t below = std::size_t(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - double(below));
}

#endif
