// SPDX-License-Identifier: Zlib
#include "gameengine.h"

#include "gamestate.h"

#include <cassert>
#include <cstdlib>

namespace {

bool NonEmpty(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

bool DriverChosen() { return NonEmpty("SDL_VIDEODRIVER"); }

// Left to itself, SDL tries every driver it has in turn, and on a desktop
// without a reachable display it falls back to terminal or framebuffer
// drivers (caca, aalib, fbcon, ...) that take the terminal over, or end the
// process from inside SDL_Init. So unless the user chose a driver, SDL is
// told, for its start-up only, to use the window system the environment
// names, and with none named a driver that shows nothing, which Init then
// turns down. The choice is taken back afterwards, so that a later Init
// judges afresh and never mistakes it for the user's.
void StartSDL() {
#if defined(__unix__) && !defined(__APPLE__)
    if (!DriverChosen()) {
        const char* driver = "dummy";
        if (NonEmpty("DISPLAY")) {
            driver = "x11";
        } else if (NonEmpty("WAYLAND_DISPLAY")) {
            driver = "wayland";
        }
        setenv("SDL_VIDEODRIVER", driver, 1);
        SDL_Init(SDL_INIT_EVERYTHING);
        unsetenv("SDL_VIDEODRIVER");
        return;
    }
#endif
    SDL_Init(SDL_INIT_EVERYTHING);
}

// The drivers, of either implementation of SDL 1.2, that open a window on a
// desktop.
bool OnWindowDriver() {
    static const char* const windowDrivers[] = {"x11",   "wayland", "windows", "windib",  "directx",
                                                "cocoa", "quartz",  "haiku",   "bwindow", "photon"};
    char name[32];
    if (!SDL_VideoDriverName(name, sizeof name)) {
        return false;
    }
    for (const char* driver : windowDrivers) {
        if (SDL_strcasecmp(name, driver) == 0) {
            return true;
        }
    }
    return false;
}

// The engine removes the top right after a state's Cleanup returns, and puts
// the new state above the top right after Pause returns: a stack change made
// from inside either would be undone or made twice. Debug builds note, per
// thread, which engines are inside such a call, in a chain of records on the
// C++ stack (the engine keeps no field for it, and several engines may run).
enum class Call { Cleanup, Pause };

#ifndef NDEBUG
class ChangesRefused {
  public:
    ChangesRefused(const CGameEngine* engine, Call call) : engine(engine), call(call), outer(innermost) {
        innermost = this;
    }
    ~ChangesRefused() { innermost = outer; }
    ChangesRefused(const ChangesRefused&) = delete;
    ChangesRefused& operator=(const ChangesRefused&) = delete;

    static bool Inside(const CGameEngine* engine, Call call) {
        for (const ChangesRefused* record = innermost; record; record = record->outer) {
            if (record->engine == engine && record->call == call) {
                return true;
            }
        }
        return false;
    }

  private:
    const CGameEngine* engine;
    Call call;
    const ChangesRefused* outer;
    static thread_local const ChangesRefused* innermost;
};

thread_local const ChangesRefused* ChangesRefused::innermost = nullptr;

void AssertMayChangeStack(const CGameEngine* engine) {
    assert(!ChangesRefused::Inside(engine, Call::Cleanup) &&
           "a state must not change the stack from inside its Cleanup (Quit is allowed)");
    assert(!ChangesRefused::Inside(engine, Call::Pause) &&
           "a state must not change the stack from inside its Pause (Quit is allowed)");
}
#else
struct ChangesRefused {
    ChangesRefused(const CGameEngine*, Call) {}
};

void AssertMayChangeStack(const CGameEngine*) {}
#endif

} // namespace

void CGameEngine::Init(const char* title, int width, int height, int bpp, bool fullscreen) {
    Uint32 flags = 0;
    const bool driverChosen = DriverChosen();
    StartSDL();
    if (fullscreen) {
        flags = SDL_FULLSCREEN;
    }
    screen = SDL_SetVideoMode(width, height, bpp, flags);
    // A mode that shows nothing (no display reachable) would leave the main
    // loop spinning with no way to end it, so it counts as no window, unless
    // the user chose that driver on purpose (as tests do).
    if (screen && !driverChosen && !OnWindowDriver()) {
        screen = nullptr;
        SDL_SetError("no display is reachable (set DISPLAY or WAYLAND_DISPLAY, or choose a driver with "
                     "SDL_VIDEODRIVER)");
    }
    if (screen) {
        SDL_WM_SetCaption(title, title);
    }
    m_fullscreen = fullscreen;
    m_running = true;
}

void CGameEngine::Cleanup() {
    while (!states.empty()) {
        RemoveTop();
    }
    if (m_fullscreen) {
        screen = SDL_SetVideoMode(640, 480, 0, 0);
    }
    SDL_Quit();
}

void CGameEngine::ChangeState(CGameState* state) {
    assert(state && "ChangeState needs a state");
    AssertMayChangeStack(this);
    if (!states.empty()) {
        RemoveTop();
    }
    states.push_back(state);
    states.back()->Init();
}

void CGameEngine::PushState(CGameState* state) {
    assert(state && "PushState needs a state");
    AssertMayChangeStack(this);
    if (!states.empty()) {
        const ChangesRefused pausing(this, Call::Pause);
        states.back()->Pause();
    }
    states.push_back(state);
    states.back()->Init();
}

void CGameEngine::PopState() {
    AssertMayChangeStack(this);
    if (states.empty()) {
        return;
    }
    RemoveTop();
    if (!states.empty()) {
        states.back()->Resume();
    }
}

void CGameEngine::HandleEvents() { Top()->HandleEvents(this); }

void CGameEngine::Update() { Top()->Update(this); }

void CGameEngine::Draw() { Top()->Draw(this); }

CGameState* CGameEngine::Top() {
    assert(!states.empty() && "a pass needs a state on the stack");
    return states.back();
}

// The state is cleaned up while it is still the top, so its Cleanup sees the
// stack as it was when it ran.
void CGameEngine::RemoveTop() {
    {
        const ChangesRefused cleaningUp(this, Call::Cleanup);
        states.back()->Cleanup();
    }
    states.pop_back();
}
