// SPDX-License-Identifier: Zlib
#ifndef KORVANE_BENCH_MEASURE_H
#define KORVANE_BENCH_MEASURE_H

// What the benchmark programs share: clocks, timing a run of passes, and the
// quantiles they report.

#include "allocation_counter.h"

#include <time.h>

#include <algorithm>
#include <cstddef>
#include <vector>

// The time of `clock` (CLOCK_MONOTONIC, CLOCK_PROCESS_CPUTIME_ID, ...) in seconds.
inline double Seconds(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Round {
    double wall, cpu; // seconds, over `passes` passes
    long passes;
    unsigned long allocations;
};

// Times `passes` calls of `pass` in this process, by the wall clock and by the
// CPU time of all its threads, and counts the heap allocations they make.
template <class Pass> Round Measure(long passes, Pass pass) {
    const unsigned long allocationsBefore = AllocationsSoFar();
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID), wall = Seconds(CLOCK_MONOTONIC);
    for (long done = 0; done < passes; ++done) {
        pass();
    }
    return {Seconds(CLOCK_MONOTONIC) - wall, Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu, passes,
            AllocationsSoFar() - allocationsBefore};
}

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
