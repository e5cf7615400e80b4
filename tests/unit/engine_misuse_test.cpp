// SPDX-License-Identifier: Zlib
// Misuse of the engine stops the process at the call that made it, with one
// line naming the misuse and the call, in every build: left alone, each would
// surface later as a crash, a state that never gets Cleanup, or an endless loop.
#include "gameengine.h"
#include "recording_state.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// A state is never deleted through the base: the engine does not own states,
// and the base's destructor is not virtual.
static_assert(!std::is_destructible<CGameState>::value, "a state must not be deletable through CGameState");

class EngineMisuseDeathTest : public testing::Test {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        game.Init("Misuse test", 320, 200, 16, false);
        ASSERT_NE(game.screen, nullptr) << SDL_GetError();
    }
    void TearDown() override { game.Cleanup(); }

    CGameEngine game;
    RecordingState a{"A"}, b{"B"}, c{"C"};
};

TEST_F(EngineMisuseDeathTest, APassWithNoStateIsRefused) {
    struct PassCall {
        void (CGameEngine::*call)();
        const char* message;
    };
    const PassCall calls[] = {
        {&CGameEngine::HandleEvents, "korvane engine: HandleEvents called with no state on the stack"},
        {&CGameEngine::Update, "korvane engine: Update called with no state on the stack"},
        {&CGameEngine::Draw, "korvane engine: Draw called with no state on the stack"},
    };
    for (const PassCall& pass : calls) {
        EXPECT_DEATH((game.*pass.call)(), pass.message) << "never given a state";
    }
    game.PushState(&a);
    game.PopState(); // the last state popped, as a game ending badly does
    EXPECT_DEATH(game.HandleEvents(), calls[0].message) << "after the last state was popped";
}

TEST_F(EngineMisuseDeathTest, ANullStateIsRefused) {
    game.PushState(&a);
    EXPECT_DEATH(game.ChangeState(nullptr), "korvane engine: ChangeState called with a null state");
    EXPECT_DEATH(game.PushState(nullptr), "korvane engine: PushState called with a null state");
}

// The engine removes the top right after a state's Cleanup returns and puts
// the new state above it right after Pause returns, so from inside those calls
// every stack change is refused, wherever the engine makes the call; so is the
// engine's Cleanup from inside a state's Cleanup, which would clean that state
// up again and again.
TEST_F(EngineMisuseDeathTest, StackChangesFromInsideCleanupOrPauseAreRefused) {
    struct Change {
        const char* call;
        RecordingState::Hook make;
    };
    const Change changes[] = {{"ChangeState", [this] { game.ChangeState(&c); }},
                              {"PushState", [this] { game.PushState(&c); }},
                              {"PopState", [this] { game.PopState(); }}};
    struct Place {
        RecordingState::Hook RecordingState::*hook;
        const char* inside;
        RecordingState::Hook reach; // the engine operation that makes the call
    };
    const Place places[] = {
        {&RecordingState::onCleanup, "Cleanup", [this] { game.ChangeState(&b); }},
        {&RecordingState::onCleanup, "Cleanup", [this] { game.PopState(); }},
        {&RecordingState::onCleanup, "Cleanup", [this] { game.Cleanup(); }},
        {&RecordingState::onPause, "Pause", [this] { game.PushState(&b); }},
    };
    game.PushState(&a);
    for (const Place& place : places) {
        for (const Change& change : changes) {
            a.*place.hook = change.make;
            const std::string message = std::string("korvane engine: ") + change.call +
                                        " called from inside a state's " + place.inside;
            EXPECT_DEATH(place.reach(), message) << change.call << " during " << place.inside;
            a.*place.hook = nullptr;
        }
    }
    a.onCleanup = [this] { game.Cleanup(); };
    EXPECT_DEATH(game.PopState(), "korvane engine: Cleanup called from inside a state's Cleanup");
    a.onCleanup = nullptr;
}

} // namespace
