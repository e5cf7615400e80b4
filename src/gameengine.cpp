#include "gameengine.h"

#include "gamestate.h"

#include <cassert>
#include <cstring>

namespace {

// With no display reachable, SDL falls back to a video driver that shows
// nothing. A window nobody can see or close would leave the main loop spinning
// for ever, so such a mode counts as no window unless the user chose that
// driver on purpose (as tests do).
bool OnUnchosenInvisibleDriver() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) {
        return false;
    }
    char name[32];
    if (!SDL_VideoDriverName(name, sizeof name)) {
        return false;
    }
    return std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0;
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
    SDL_Init(SDL_INIT_EVERYTHING);
    if (fullscreen) {
        flags = SDL_FULLSCREEN;
    }
    screen = SDL_SetVideoMode(width, height, bpp, flags);
    if (screen && OnUnchosenInvisibleDriver()) {
        screen = nullptr;
        SDL_SetError("no display is reachable (set DISPLAY, or choose a driver with SDL_VIDEODRIVER)");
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
