// SPDX-License-Identifier: Zlib
#ifndef KORVANE_BENCH_PASS_COUNTER_H
#define KORVANE_BENCH_PASS_COUNTER_H

// What korvane_pass_counter, preloaded into a program, shares with the
// benchmark that watches it: at each SDL_Flip, the passes so far and the
// program's CPU time (all threads) when the last one ended. It lives in the
// file named by KORVANE_PASS_COUNTER, mapped by both processes.

#include <atomic>
#include <cstdint>

struct PassCount {
    std::atomic<std::uint64_t> passes;
    std::atomic<std::uint64_t> cpuNanoseconds;
};

#endif
