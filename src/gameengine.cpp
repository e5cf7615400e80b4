// SPDX-License-Identifier: Zlib
#include "gameengine.h"

#include "gamestate.h"
#include "windowiconhook.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool NonEmpty(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

bool DriverChosen() { return NonEmpty("SDL_VIDEODRIVER"); }

// The one engine between its Init and its Cleanup. SDL is one per process: a
// second engine would be handed the same display surface, and its Cleanup
// would shut SDL down under the first. A static record, not a field, so the
// engine's layout stays as games built against it know it.
const CGameEngine* runningEngine = nullptr;

#if defined(__unix__) && !defined(__APPLE__)
// On X11, SDL 1.2 over SDL2 left to itself draws through OpenGL (Mesa on the
// CPU where there is no GPU): measured on a title screen, 14.5 % of a core and
// 100 MB, against 3.8 % and 14 MB with its software renderer drawing into the
// window's own framebuffer. The renderer alone is not enough: SDL would still
// back the framebuffer with an accelerated one. So the engine asks for both
// where the environment has not chosen (classic SDL reads neither), keeps them
// for the run, since SDL reads them whenever it makes a window, and takes back
// at Cleanup what it set.
struct X11Default {
    const char* variable;
    const char* value;
    bool setByEngine;
};
X11Default x11Defaults[] = {{"SDL_RENDER_DRIVER", "software", false},
                            {"SDL_FRAMEBUFFER_ACCELERATION", "0", false}};

bool OnX11() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver && *driver ? SDL_strcasecmp(driver, "x11") == 0 : NonEmpty("DISPLAY");
}

void SetX11Defaults() {
    if (!OnX11()) {
        return;
    }
    for (X11Default& setting : x11Defaults) {
        if (!SDL_getenv(setting.variable)) {
            setenv(setting.variable, setting.value, 0);
            setting.setByEngine = true;
        }
    }
}

void TakeBackX11Defaults() {
    for (X11Default& setting : x11Defaults) {
        if (setting.setByEngine) {
            unsetenv(setting.variable);
            setting.setByEngine = false;
        }
    }
}
#else
void TakeBackX11Defaults() {}
#endif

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
    SetX11Defaults();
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
#ifdef _WIN32
    // Windows puts a new window at the top left; a game's belongs in the
    // middle, unless the user placed it.
    if (!SDL_getenv("SDL_VIDEO_CENTERED") && !SDL_getenv("SDL_VIDEO_WINDOW_POS")) {
        SDL_putenv(const_cast<char*>("SDL_VIDEO_CENTERED=1"));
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

// SDL's own words for a display it cannot reach tell the user to set DISPLAY
// even when it is set, so the display that was tried is named instead.
void ReportNoDisplay() {
    if (NonEmpty("DISPLAY")) {
        SDL_SetError("the X11 display %s (DISPLAY) could not be opened", SDL_getenv("DISPLAY"));
    } else if (NonEmpty("WAYLAND_DISPLAY")) {
        SDL_SetError("the Wayland display %s (WAYLAND_DISPLAY) could not be opened",
                     SDL_getenv("WAYLAND_DISPLAY"));
    } else {
        SDL_SetError("no display is reachable (set DISPLAY or WAYLAND_DISPLAY, or choose a driver with "
                     "SDL_VIDEODRIVER)");
    }
}

// The engine removes the top right after a state's Cleanup returns, and puts
// the new state above the top right after Pause returns: a stack change made
// from inside either would be undone or made twice, and in the end crash or
// loop for ever. So the engine notes, per thread, which engines are inside such
// a call, in a chain of records on the C++ stack (the engine keeps no field for
// it, and several engines may run): an InsideStateCall lives for the length
// of one such call.
enum class Call { Cleanup, Pause };

class InsideStateCall {
  public:
    InsideStateCall(const CGameEngine* engine, Call call) : engine(engine), call(call), outer(innermost) {
        innermost = this;
    }
    ~InsideStateCall() { innermost = outer; }
    InsideStateCall(const InsideStateCall&) = delete;
    InsideStateCall& operator=(const InsideStateCall&) = delete;

    static bool Active(const CGameEngine* engine, Call call) {
        for (const InsideStateCall* record = innermost; record; record = record->outer) {
            if (record->engine == engine && record->call == call) {
                return true;
            }
        }
        return false;
    }

  private:
    const CGameEngine* engine;
    Call call;
    const InsideStateCall* outer;
    static thread_local const InsideStateCall* innermost;
};

thread_local const InsideStateCall* InsideStateCall::innermost = nullptr;

// A misuse stops the process at the call that made it, in every build: left
// alone it would surface later as a crash, a state that never gets Cleanup or
// an endless loop. Kept out of line so the checks cost the engine's own calls
// one branch each.
[[noreturn]] [[gnu::cold, gnu::noinline]] void Refuse(const char* call, const char* misuse) {
    std::fprintf(stderr, "korvane engine: %s %s\n", call, misuse);
    std::fflush(stderr);
    std::abort();
}

void RefuseInside(const CGameEngine* engine, const char* call, Call inside) {
    if (InsideStateCall::Active(engine, inside)) {
        Refuse(call, inside == Call::Cleanup ? "called from inside a state's Cleanup (Quit is allowed there)"
                                             : "called from inside a state's Pause (Quit is allowed there)");
    }
}

void RefuseStackChange(const CGameEngine* engine, const char* call) {
    RefuseInside(engine, call, Call::Cleanup);
    RefuseInside(engine, call, Call::Pause);
}

const char* const notRunning = "called before Init or after Cleanup";

void RefuseUnlessRunning(const CGameEngine* engine, const char* call) {
    if (engine != runningEngine) {
        Refuse(call, notRunning);
    }
}

void RefuseNoState(const CGameState* state, const char* call) {
    if (!state) {
        Refuse(call, "called with a null state");
    }
}

} // namespace

// Init on the running engine changes its video mode (size, depth, full
// screen, caption) and keeps its stack: SDL is already up. After Cleanup it
// starts a new run.
void CGameEngine::Init(const char* title, int width, int height, int bpp, bool fullscreen) {
    if (runningEngine && runningEngine != this) {
        Refuse("Init", "called while another engine is running (call its Cleanup first)");
    }
    Uint32 flags = 0;
    const bool driverChosen = DriverChosen();
    if (runningEngine != this) {
        StartSDL();
    }
    if (fullscreen) {
        flags = SDL_FULLSCREEN;
    }
    GiveWindowIconToSDL();
    screen = SDL_SetVideoMode(width, height, bpp, flags);
    // A mode that shows nothing (no display reachable) would leave the main
    // loop spinning with no way to end it, so it counts as no window, unless
    // the user chose that driver on purpose (as tests do).
    if (!driverChosen && !OnWindowDriver()) {
        screen = nullptr;
        ReportNoDisplay();
    }
    if (screen) {
        SDL_WM_SetCaption(title, title);
    }
    m_fullscreen = fullscreen;
    m_running = true;
    runningEngine = this;
}

// Afterwards nothing points at what SDL_Quit freed, and the engine is as
// constructed: Running() is false, screen null, and Init may start a new run.
void CGameEngine::Cleanup() {
    RefuseUnlessRunning(this, "Cleanup");
    // From inside a state's Cleanup this would clean that state up again, and
    // again, until the C++ stack runs out.
    RefuseInside(this, "Cleanup", Call::Cleanup);
    while (!states.empty()) {
        RemoveTop();
    }
    if (m_fullscreen) {
        screen = SDL_SetVideoMode(640, 480, 0, 0);
    }
    SDL_Quit();
    TakeBackX11Defaults();
    runningEngine = nullptr;
    screen = nullptr;
    m_running = false;
}

void CGameEngine::ChangeState(CGameState* state) {
    RefuseUnlessRunning(this, "ChangeState");
    RefuseNoState(state, "ChangeState");
    RefuseStackChange(this, "ChangeState");
    if (!states.empty()) {
        RemoveTop();
    }
    states.push_back(state);
    states.back()->Init();
}

void CGameEngine::PushState(CGameState* state) {
    RefuseUnlessRunning(this, "PushState");
    RefuseNoState(state, "PushState");
    RefuseStackChange(this, "PushState");
    if (!states.empty()) {
        const InsideStateCall pausing(this, Call::Pause);
        states.back()->Pause();
    }
    states.push_back(state);
    states.back()->Init();
}

void CGameEngine::PopState() {
    RefuseUnlessRunning(this, "PopState");
    RefuseStackChange(this, "PopState");
    if (states.empty()) {
        return;
    }
    RemoveTop();
    if (!states.empty()) {
        states.back()->Resume();
    }
}

void CGameEngine::HandleEvents() { Top("HandleEvents")->HandleEvents(this); }

void CGameEngine::Update() { Top("Update")->Update(this); }

void CGameEngine::Draw() { Top("Draw")->Draw(this); }

// One test on the way of every pass; which misuse it was is sorted out on
// the way to the stop.
CGameState* CGameEngine::Top(const char* call) {
    if (this != runningEngine || states.empty()) {
        Refuse(call, this != runningEngine ? notRunning
                                           : "called with no state on the stack (to end the run, call Quit)");
    }
    return states.back();
}

// The state is cleaned up while it is still the top, so its Cleanup sees the
// stack as it was when it ran.
void CGameEngine::RemoveTop() {
    {
        const InsideStateCall cleaningUp(this, Call::Cleanup);
        states.back()->Cleanup();
    }
    states.pop_back();
}
