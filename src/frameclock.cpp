// SPDX-License-Identifier: Zlib
#include "frameclock.h"

#include <SDL.h>

#include <chrono>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <time.h>
#endif

namespace {

class CSystemTime final : public CTimeSource {
  public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    // Where the system sleeps finer than SDL_Delay's whole milliseconds, the
    // passes come more evenly; elsewhere the clock's schedule absorbs the
    // rounding at the next deadline. In the browser SDL_Delay hands the page
    // back to the browser for the time.
    void Sleep(double seconds) override {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        timespec wait;
        wait.tv_sec = time_t(seconds);
        wait.tv_nsec = long((seconds - double(wait.tv_sec)) * 1e9);
        nanosleep(&wait, nullptr);
#else
        SDL_Delay(Uint32(seconds * 1000 + 0.5));
#endif
    }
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
