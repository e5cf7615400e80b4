// SPDX-License-Identifier: Zlib
// A game that breaks one of the engine's rules, named on its command line, or
// keeps to them all ("sound": every empty-stack call the engine accepts, and
// Quit from inside Cleanup and Pause). It knows the engine only from outside,
// keeps to C++11 and builds clean with -Wnon-virtual-dtor.
#include <korvane/gamestate.h>

#include <cstdio>
#include <cstring>

namespace {

CGameEngine game;

// A state that does, from inside its Cleanup or Pause, what it is told to.
class MeddlingState final : public CGameState {
  public:
    void (*onCleanup)() = nullptr;
    void (*onPause)() = nullptr;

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

struct Misuse {
    const char* name;
    void (*run)();
};

const Misuse misuses[] = {
    {"pass-on-empty",
     [] {
         game.ChangeState(&meddling);
         game.PopState();
         game.HandleEvents();
     }},
    {"change-null", [] { game.ChangeState(nullptr); }},
    {"push-null", [] { game.PushState(nullptr); }},
    {"change-in-cleanup",
     [] {
         meddling.onCleanup = Change;
         game.ChangeState(&meddling);
         game.PopState();
     }},
    {"push-in-cleanup",
     [] {
         meddling.onCleanup = Push;
         game.ChangeState(&meddling);
         game.Cleanup();
     }},
    {"pop-in-cleanup",
     [] {
         meddling.onCleanup = Pop;
         game.ChangeState(&meddling);
         game.ChangeState(&other);
     }},
    {"cleanup-in-cleanup",
     [] {
         meddling.onCleanup = CleanUpTheEngine;
         game.ChangeState(&meddling);
         game.Cleanup();
     }},
    {"change-in-pause",
     [] {
         meddling.onPause = Change;
         game.ChangeState(&meddling);
         game.PushState(&other);
     }},
    {"push-in-pause",
     [] {
         meddling.onPause = Push;
         game.ChangeState(&meddling);
         game.PushState(&other);
     }},
    {"pop-in-pause",
     [] {
         meddling.onPause = Pop;
         game.ChangeState(&meddling);
         game.PushState(&other);
     }},
    {"sound",
     [] {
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
         game.PopState();
     }},
};

} // namespace

int main(int argc, char* argv[]) {
    for (const Misuse& misuse : misuses) {
        if (argc == 2 && std::strcmp(argv[1], misuse.name) == 0) {
            game.Init("Misuse", 64, 48, 16, false);
            misuse.run();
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
