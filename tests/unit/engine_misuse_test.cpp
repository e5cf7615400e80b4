// SPDX-License-Identifier: Zlib
// Misuse of the engine stops the process at the call that made it, with one
// line naming the misuse and the call, in every build: left alone, each would
// surface later as a crash, a state that never gets Cleanup, or an endless loop.
#include "gameengine.h"
#include "recording_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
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

// Outside its run (before Init, after Cleanup) an engine has no SDL and no
// display: every pass, stack change and Cleanup there is refused, as is a
// second engine while one runs (SDL is one per process).
TEST(EngineLifeDeathTest, CallsOutsideTheRunAreRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RecordingState a{"A"};
    struct Outside {
        const char* call;
        void (*make)(CGameEngine&, CGameState*);
    };
    const Outside calls[] = {
        {"HandleEvents", [](CGameEngine& game, CGameState*) { game.HandleEvents(); }},
        {"Update", [](CGameEngine& game, CGameState*) { game.Update(); }},
        {"Draw", [](CGameEngine& game, CGameState*) { game.Draw(); }},
        {"ChangeState", [](CGameEngine& game, CGameState* state) { game.ChangeState(state); }},
        {"PushState", [](CGameEngine& game, CGameState* state) { game.PushState(state); }},
        {"PopState", [](CGameEngine& game, CGameState*) { game.PopState(); }},
        {"Cleanup", [](CGameEngine& game, CGameState*) { game.Cleanup(); }},
    };
    CGameEngine fresh, ended;
    ended.Init("Ended", 320, 200, 16, false);
    ended.PushState(&a);
    ended.Cleanup();
    for (const Outside& outside : calls) {
        const std::string message =
            std::string("korvane engine: ") + outside.call + " called before Init or after Cleanup";
        EXPECT_DEATH(outside.make(fresh, &a), message) << "before Init";
        EXPECT_DEATH(outside.make(ended, &a), message) << "after Cleanup";
    }
}

TEST(EngineLifeDeathTest, ASecondEngineIsRefusedWhileOneRuns) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CGameEngine first, second;
    first.Init("First", 320, 200, 16, false);
    EXPECT_DEATH(second.Init("Second", 320, 200, 16, false),
                 "korvane engine: Init called while another engine is running");
    first.Cleanup();
    second.Init("Second", 320, 200, 16, false);
    EXPECT_NE(second.screen, nullptr) << "once the first is cleaned up, another may run";
    second.Cleanup();
}

// Destroying an engine calls nothing on its states; never cleaned up, it
// leaves SDL started, so no other engine may run in that process. (The engine
// knows the running one by its address: here the two must not share one.)
TEST(EngineLifeDeathTest, DestructionCallsNothingOnTheStatesAndLeavesTheRunOpen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RecordingState a{"A"}, b{"B"};
    EXPECT_DEATH(
        {
            CGameEngine* left = new CGameEngine;
            left->Init("Left behind", 320, 200, 16, false);
            left->PushState(&a);
            left->PushState(&b);
            spy::Reset();
            delete left;
            if (!spy::calls.empty()) {
                std::fprintf(stderr, "destruction made calls: %s\n", spy::calls.front().c_str());
                std::exit(1);
            }
            CGameEngine next;
            next.Init("Next", 320, 200, 16, false);
        },
        "korvane engine: Init called while another engine is running");
}

} // namespace
