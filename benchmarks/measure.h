// SPDX-License-Identifier: Zlib
#ifndef KORVANE_BENCH_MEASURE_H
#define KORVANE_BENCH_MEASURE_H

// What the benchmark programs share: clocks, timing a run of passes, the
// quantiles they report, a process's figures, and writing their results as
// JSON (which tools/measure/performance_docs.py reads).

#include "allocation_counter.h"

#include <sys/types.h>
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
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

// A field of /proc/PID/status ("VmRSS:", "Threads:", ...) as a number; -1
// if there is none.
inline long StatusField(const std::string& pid, const char* field) {
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::strlen(field));
        }
    }
    return -1;
}

inline std::string JsonNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Names and labels of our own: no character in them needs escaping.
inline std::string JsonString(const std::string& text) { return '"' + text + '"'; }

// Values summed up as {"median": ..., "q1": ..., "q3": ..., "p95": ...,
// "values": [...]}; with the values, figures from several runs can be pooled.
inline std::string JsonSpread(const std::vector<double>& values) {
    std::string all;
    for (double value : values) {
        all += (all.empty() ? "" : ", ") + JsonNumber(value);
    }
    return "{\"median\": " + JsonNumber(Quantile(values, 0.5)) +
           ", \"q1\": " + JsonNumber(Quantile(values, 0.25)) +
           ", \"q3\": " + JsonNumber(Quantile(values, 0.75)) +
           ", \"p95\": " + JsonNumber(Quantile(values, 0.95)) + ", \"values\": [" + all + "]}";
}

// Writes `json` to `path`; says so on standard error and returns false if it cannot.
inline bool WriteJson(const char* path, const std::string& json) {
    std::ofstream out(path);
    out << json << "\n";
    if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return false;
    }
    return true;
}

#endif
