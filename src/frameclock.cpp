// SPDX-License-Identifier: Zlib
#include "frameclock.h"

#include <SDL.h>

#include <chrono>

namespace {

class CSystemTime final : public CTimeSource {
  public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    // SDL_Delay takes whole milliseconds; the clock's schedule absorbs the
    // rounding, one way or the other, at the next deadline.
    void Sleep(double seconds) override { SDL_Delay(Uint32(seconds * 1000 + 0.5)); }
};

} // namespace

CTimeSource& SystemTime() {
    static CSystemTime system;
    return system;
}

CFrameClock::CFrameClock(CTimeSource& time) : time(&time) {}

void CFrameClock::SetFrameCap(double passesPerSecond) {
    period = passesPerSecond > 0 ? 1 / passesPerSecond : 0;
}

void CFrameClock::SetFixedStep(double seconds) {
    if (seconds > 0) {
        step = seconds;
    }
}

double CFrameClock::Tick() {
    double now = time->Now();
    if (started && period > 0) {
        if (now < deadline) {
            time->Sleep(deadline - now);
            now = time->Now();
        }
        deadline = now - deadline > period ? now + period : deadline + period;
    } else {
        deadline = now + period;
    }
    frame = started ? now - last : 0;
    if (frame > MaxFrameSeconds()) {
        frame = MaxFrameSeconds();
    }
    last = now;
    started = true;
    accumulated += frame;
    return frame;
}

void CFrameClock::Restart() { started = false; }

bool CFrameClock::Step() {
    if (accumulated < step) {
        return false;
    }
    accumulated -= step;
    return true;
}
