// SPDX-License-Identifier: Zlib
#include "pausestate.h"
#include "playstate.h"
#include "sdl_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The game as the engine sees it: the real play state, with its lifecycle
// calls written down.
class ObservedPlay : public CPlayState {
  public:
    // Each lifecycle override records its name before calling through, so `calls` lists the order
    // the engine invokes them.
    void Init() override {
        calls += "Init ";
        CPlayState::Init();
    }
    void Cleanup() override {
        calls += "Cleanup ";
        CPlayState::Cleanup();
    }
    void Pause() override {
        calls += "Pause ";
        CPlayState::Pause();
    }
    void Resume() override {
        calls += "Resume ";
        CPlayState::Resume();
    }
    // Counts every Update the engine gives this state.
    void Update(CGameEngine* game) override {
        ++updates;
        CPlayState::Update(game);
    }

    std::string calls;
    int updates = 0;
};

// Queues a P key press for the next HandleEvents; the ASSERT returns from this helper only.
void PressP() {
    SDL_Event event = KeyEvent(SDL_KEYDOWN, SDLK_p);
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

// Mean of the three channels, enough to compare light and dark.
Uint8 Brightness(SDL_Surface* screen, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(PixelAt(screen, x, y), screen->format, &r, &g, &b);
    return Uint8((r + g + b) / 3);
}

TEST(PauseExample, PausesTheCoveredGameAndResumesIt) {
    ObservedPlay play;
    CGameEngine game;
    game.Init("Pause test", 480, 272, 16, false);
    ASSERT_NE(game.screen, nullptr) << SDL_GetError();
    auto pass = [&game] {
        game.HandleEvents();
        game.Update();
        game.Draw();
    };
    game.ChangeState(&play);
    pass();
    // A background pixel at the right edge, away from the box near the top left.
    const Uint8 gameBrightness = Brightness(game.screen, 470, 5); // the background's corner

    PressP();
    pass();
    // Two passes so that the pause screen has drawn over the game at least once.
    pass();
    EXPECT_EQ(play.calls, "Init Pause ");
    EXPECT_EQ(play.updates, 1) << "a covered game gets no Update";
    const Uint8 pausedBrightness = Brightness(game.screen, 470, 5);
    EXPECT_LT(pausedBrightness, gameBrightness) << "the game's frame should show, dimmed";
    EXPECT_GT(pausedBrightness, 0) << "the game's frame should show through";
    // The whole captured frame is darkened alike, so another background pixel matches.
    EXPECT_EQ(Brightness(game.screen, 1, 1), pausedBrightness);

    PressP();
    pass();
    EXPECT_EQ(play.calls, "Init Pause Resume ");
    EXPECT_EQ(play.updates, 2);
    // Once resumed, the game redraws its own background at full brightness.
    EXPECT_EQ(Brightness(game.screen, 470, 5), gameBrightness);

    game.Cleanup();
    // After the pop the game is the only state left, so the engine's Cleanup reaches it.
    EXPECT_EQ(play.calls, "Init Pause Resume Cleanup ");
}

} // namespace
