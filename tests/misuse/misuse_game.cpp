// SPDX-License-Identifier: Zlib
// A game that breaks one of the engine's rules, named on its command line, or
// keeps to them all ("sound": every empty-stack call the engine accepts, Quit
// from inside Cleanup and Pause, a change of mode and a second run). It knows the engine only from outside,
// keeps to C++11 and builds clean with -Wnon-virtual-dtor.
#include <korvane/gamestate.h>

#include <cstdio>
#include <cstring>

namespace {

CGameEngine game;

using Action = void (*)();

// A state that does, from inside its Cleanup or Pause, what it is told to.
class MeddlingState final : public CGameState {
  public:
    Action onCleanup = nullptr;
    Action onPause = nullptr;

    void Init() override {}
    void Cleanup() override {
        if (onCleanup) {
            onCleanup();
        }
    }
    void Pause() override {
        if (onPause) {
            onPause();
        }
    }
    void Resume() override {}
    void HandleEvents(CGameEngine*) override {}
    void Update(CGameEngine*) override {}
    void Draw(CGameEngine*) override {}
};

MeddlingState meddling, other;

void Change() { game.ChangeState(&other); }
void Push() { game.PushState(&other); }
void Pop() { game.PopState(); }
void CleanUpTheEngine() { game.Cleanup(); }
void Quit() { game.Quit(); }

// With `meddling` on the stack, set to do `meddle` from inside the call named
// by `inside` (if any), `reach` makes the engine call it.
struct Misuse {
    const char* name;
    Action MeddlingState::*inside;
    Action meddle;
    Action reach;
};

const Misuse misuses[] = {
    {"pass-on-empty", nullptr, nullptr,
     [] {
         game.PopState();
         game.HandleEvents();
     }},
    {"pass-before-init", nullptr, nullptr,
     [] {
         CGameEngine fresh;
         fresh.HandleEvents();
     }},
    {"pass-after-cleanup", nullptr, nullptr,
     [] {
         game.Cleanup();
         game.Draw();
     }},
    {"change-after-cleanup", nullptr, nullptr,
     [] {
         game.Cleanup();
         game.ChangeState(&other);
     }},
    {"second-engine", nullptr, nullptr,
     [] {
         CGameEngine second;
         second.Init("Second", 64, 48, 16, false);
     }},
    {"change-null", nullptr, nullptr, [] { game.ChangeState(nullptr); }},
    {"push-null", nullptr, nullptr, [] { game.PushState(nullptr); }},
    {"change-in-cleanup", &MeddlingState::onCleanup, Change, Pop},
    {"push-in-cleanup", &MeddlingState::onCleanup, Push, CleanUpTheEngine},
    {"pop-in-cleanup", &MeddlingState::onCleanup, Pop, Change},
    {"cleanup-in-cleanup", &MeddlingState::onCleanup, CleanUpTheEngine, CleanUpTheEngine},
    {"change-in-pause", &MeddlingState::onPause, Change, Push},
    {"push-in-pause", &MeddlingState::onPause, Push, Push},
    {"pop-in-pause", &MeddlingState::onPause, Pop, Push},
    // Every empty-stack call the engine accepts, Quit from inside Cleanup and
    // Pause, Init on the running engine (a change of mode) and after Cleanup
    // (a new run).
    {"sound", nullptr, nullptr,
     [] {
         game.PopState();
         game.PopState();
         game.ChangeState(&other);
         game.PopState();
         meddling.onPause = Quit;
         meddling.onCleanup = Quit;
         game.PushState(&meddling);
         game.PushState(&other);
         game.PopState();
         game.ChangeState(&other);
         game.Update();
         game.PopState();
         game.Init("Misuse", 80, 60, 16, false);
         game.Cleanup();
         game.Init("Misuse", 64, 48, 16, false);
         game.ChangeState(&other);
         game.Draw();
     }},
};

} // namespace

int main(int argc, char* argv[]) {
    for (const Misuse& misuse : misuses) {
        if (argc == 2 && std::strcmp(argv[1], misuse.name) == 0) {
            game.Init("Misuse", 64, 48, 16, false);
            if (misuse.inside) {
                meddling.*misuse.inside = misuse.meddle;
            }
            game.ChangeState(&meddling);
            misuse.reach();
            game.Cleanup();
            return 0;
        }
    }
    std::fprintf(stderr, "usage: %s MISUSE, one of:", argv[0]);
    for (const Misuse& misuse : misuses) {
        std::fprintf(stderr, " %s", misuse.name);
    }
    std::fprintf(stderr, "\n");
    return 2;
}
