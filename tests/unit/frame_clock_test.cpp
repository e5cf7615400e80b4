// SPDX-License-Identifier: Zlib
// The frame clock on a clock stepped by hand: no test here waits or reads
// the wall clock.
#include "frameclock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Time that moves only when the game works (Advance) or the clock sleeps;
// sleeps last whole milliseconds, rounded, as SDL_Delay's do.
class SteppedTime final : public CTimeSource {
  public:
    double Now() override {
        ++reads;
        return now;
    }
    void Sleep(double seconds) override {
        sleeps.push_back(seconds);
        now += std::round(seconds * 1000) / 1000;
    }
    void Advance(double seconds) { now += seconds; }

    double now = 1000;
    int reads = 0;
    std::vector<double> sleeps;
};

TEST(FrameClock, MeasuresEachPassFromTheLastAndNothingBeforeTheFirst) {
    SteppedTime time;
    CFrameClock clock(time);
    EXPECT_EQ(clock.Tick(), 0) << "the first pass has no frame before it";
    time.Advance(0.010);
    EXPECT_NEAR(clock.Tick(), 0.010, 1e-9);
    time.Advance(0.030);
    EXPECT_NEAR(clock.Tick(), 0.030, 1e-9);
    EXPECT_NEAR(clock.FrameSeconds(), 0.030, 1e-9);
    EXPECT_TRUE(time.sleeps.empty()) << "with no cap the clock never waits";
}

// Each pass works 5 ms; the cap makes up the rest of 1/60 s with one sleep,
// whole milliseconds only, and the schedule keeps the average exact.
TEST(FrameClock, ACapAveragesItsPeriodWithOneSleepAPass) {
    SteppedTime time;
    CFrameClock clock(time);
    clock.SetFrameCap(60);
    clock.Tick();
    const double start = time.now;
    const int passes = 600;
    for (int pass = 0; pass < passes; ++pass) {
        time.Advance(0.005);
        const int readsBefore = time.reads;
        const double frame = clock.Tick();
        EXPECT_LE(time.reads - readsBefore, 2) << "the wait must sleep, not spin";
        EXPECT_NEAR(frame, 1.0 / 60, 0.001) << "pass " << pass;
    }
    EXPECT_EQ(time.sleeps.size(), size_t(passes));
    EXPECT_NEAR((time.now - start) / passes, 1.0 / 60, 1e-5);
}

// A pass that falls far behind is not followed by a burst of short ones.
TEST(FrameClock, ACapDoesNotHurryAfterASlowPass) {
    SteppedTime time;
    CFrameClock clock(time);
    clock.SetFrameCap(60);
    clock.Tick();
    time.Advance(0.100);
    EXPECT_NEAR(clock.Tick(), 0.100, 1e-9);
    for (int pass = 0; pass < 5; ++pass) {
        time.Advance(0.001);
        EXPECT_NEAR(clock.Tick(), 1.0 / 60, 0.001) << "pass " << pass << " after the slow one";
    }
}

TEST(FrameClock, RestartMakesTheTimeCoveredNoFrame) {
    SteppedTime time;
    CFrameClock clock(time);
    clock.SetFrameCap(60);
    clock.Tick();
    time.Advance(0.016);
    clock.Tick();
    clock.Restart(); // paused: covered by another state for ten seconds
    time.Advance(10);
    const size_t sleepsBefore = time.sleeps.size();
    EXPECT_EQ(clock.Tick(), 0) << "the resumed state must not jump";
    EXPECT_EQ(time.sleeps.size(), sleepsBefore) << "nor wait on the old schedule";
    time.Advance(0.004);
    EXPECT_NEAR(clock.Tick(), 1.0 / 60, 0.001) << "the cap holds again from there";
}

TEST(FrameClock, AStallCountsAtMostAQuarterOfASecond) {
    SteppedTime time;
    CFrameClock clock(time);
    clock.Tick();
    time.Advance(3);
    EXPECT_EQ(clock.Tick(), CFrameClock::MaxFrameSeconds());
    int steps = 0;
    while (clock.Step()) {
        ++steps;
    }
    EXPECT_EQ(steps, 15) << "a quarter of a second in steps of 1/60";
}

TEST(FrameClock, FixedStepsTakeWhatTheFramesAddUpToAndCarryTheRest) {
    SteppedTime time;
    CFrameClock clock(time);
    clock.SetFixedStep(0.010);
    clock.Tick();
    const double frames[] = {0.025, 0.004, 0.013, 0.0};
    const int expectedSteps[] = {2, 0, 2, 0}; // carried: 0.005, 0.009, 0.002, 0.002
    for (int i = 0; i < 4; ++i) {
        time.Advance(frames[i]);
        clock.Tick();
        int steps = 0;
        while (clock.Step()) {
            EXPECT_EQ(clock.StepSeconds(), 0.010);
            ++steps;
        }
        EXPECT_EQ(steps, expectedSteps[i]) << "frame " << i;
        EXPECT_GE(clock.Blend(), 0);
        EXPECT_LT(clock.Blend(), 1);
    }
    EXPECT_NEAR(clock.Blend(), 0.2, 1e-6);
}

} // namespace
