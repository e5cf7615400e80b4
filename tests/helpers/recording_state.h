// SPDX-License-Identifier: Zlib
#ifndef KORVANE_TESTS_RECORDING_STATE_H
#define KORVANE_TESTS_RECORDING_STATE_H

#include "gamestate.h"
#include "sdl_spy.h"

#include <functional>
#include <string>

// A state that writes each call it receives, as "A.Init", into the spy's log,
// so the log shows lifecycle calls and the engine's SDL calls in one order.
// A hook makes the state act from inside one of its calls; the log then shows
// where that call returns, as "A.Init returns".
class RecordingState : public CGameState {
  public:
    explicit RecordingState(std::string name) : name(std::move(name)) {}

    void Init() override { Receive("Init", onInit); }
    void Cleanup() override { Receive("Cleanup", onCleanup); }
    void Pause() override { Receive("Pause", onPause); }
    void Resume() override { Receive("Resume", onResume); }
    void HandleEvents(CGameEngine*) override { Receive("HandleEvents", onHandleEvents); }
    void Update(CGameEngine*) override { Receive("Update", onUpdate); }
    void Draw(CGameEngine*) override { Receive("Draw", onDraw); }

    using Hook = std::function<void()>;
    Hook onInit, onCleanup, onPause, onResume, onHandleEvents, onUpdate, onDraw;

  private:
    void Record(const std::string& call) { spy::calls.push_back(name + "." + call); }

    void Receive(const std::string& call, const Hook& slot) {
        Record(call);
        if (slot) {
            const Hook hook = slot; // the hook may clear its own slot
            hook();
            Record(call + " returns");
        }
    }

    std::string name;
};

#endif
