// SPDX-License-Identifier: Zlib
#include "sdl_helpers.h"
#include "states.h"

#include <gtest/gtest.h>

namespace {

TEST(PaddleCourt, AReturnScoresAndSpeedsTheBallUp) {
    CCourt court;
    court.Reset();
    court.ballX = court.paddleX + CCourt::paddleWidth / 2.0f;
    court.ballY = 200;
    court.ballDX = 0;
    for (int step = 0; step < 120 && court.score == 0; ++step) {
        court.Step(1.0f / 120, 0);
    }
    EXPECT_EQ(court.score, 1);
    EXPECT_LT(court.ballDY, -200) << "the ball should leave upwards, faster";
    EXPECT_FALSE(court.missed);
}

TEST(PaddleCourt, ABallPastTheStillPaddleEndsTheGame) {
    CCourt court;
    court.Reset();
    int steps = 0;
    for (; steps < 240 && !court.missed; ++steps) {
        court.Step(1.0f / 120, 0);
    }
    EXPECT_TRUE(court.missed);
    EXPECT_EQ(court.score, 0);
}

class PaddleGame : public testing::Test {
  protected:
    void SetUp() override {
        game.Init("Paddle test", CCourt::width, CCourt::height, 16, false);
        ASSERT_NE(game.screen, nullptr) << SDL_GetError();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // whatever SDL queued while opening the window is not under test
        }
    }
    void TearDown() override { game.Cleanup(); }

    void Pass() {
        game.HandleEvents();
        game.Update();
        game.Draw();
    }
    static void Press(SDLKey key) {
        SDL_Event event = KeyEvent(SDL_KEYDOWN, key);
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }
    Uint16 Corner() { return PixelAt(game.screen, 2, 2); }
    Uint16 Colour(Uint8 r, Uint8 g, Uint8 b) { return Uint16(SDL_MapRGB(game.screen->format, r, g, b)); }

    CGameEngine game;
};

// A game capped at 60 passes a second that took one event a pass would serve
// a key pressed after a second of mouse motion five seconds late; this one
// takes them all, and serves the key in the next pass.
TEST_F(PaddleGame, AKeyBehindAFloodOfMotionIsServedInTheNextPass) {
    game.ChangeState(&titleState);
    Pass();
    ASSERT_EQ(Corner(), Colour(30, 70, 40)) << "the title shows";
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    int queued = 0;
    for (; queued < 300; ++queued) {
        motion.motion.x = Uint16(queued % CCourt::width);
        if (SDL_PushEvent(&motion) != 0) {
            break;
        }
    }
    // SDL's own queue may hold fewer (classic SDL's holds 128): room for the key.
    if (queued < 300) {
        SDL_Event dropped;
        ASSERT_EQ(SDL_PeepEvents(&dropped, 1, SDL_GETEVENT, SDL_MOUSEMOTIONMASK), 1);
        --queued;
    }
    EXPECT_GE(queued, 100);
    Press(SDLK_SPACE);
    Pass();
    EXPECT_EQ(Corner(), Colour(10, 10, 40)) << "SPACE behind " << queued << " motion events was not served";
}

TEST_F(PaddleGame, TheGameOverScreenIsHandedTheScore) {
    game.ChangeState(&playState);
    Pass();
    CCourt& court = playState.court;
    court.score = 7;
    court.paddleX = float(CCourt::width - CCourt::paddleWidth);
    court.ballX = 0;
    court.ballY = float(CCourt::height - 2); // past the paddle, going down
    court.ballDY = 200;
    for (int pass = 0; pass < 10 && Corner() != Colour(80, 15, 20); ++pass) {
        Pass();
    }
    EXPECT_EQ(Corner(), Colour(80, 15, 20)) << "the game-over screen shows";
    EXPECT_EQ(gameOverState.score, 7);
    Press(SDLK_SPACE);
    Pass();
    EXPECT_EQ(Corner(), Colour(10, 10, 40)) << "SPACE plays again";
    EXPECT_EQ(playState.court.score, 0);
}

// The pause screen shows the game's last frame dimmed, without calling into
// the game; the game, resumed, goes on from where it was, with no jump.
TEST_F(PaddleGame, PauseShowsTheGameStillAndResumesItWithoutAJump) {
    game.ChangeState(&playState);
    Pass();
    Pass();
    const Uint16 playing = Corner();
    Press(SDLK_p);
    Pass();
    const float pausedAt = playState.court.ballY;
    SDL_Delay(300);
    Pass();
    Uint8 r, g, b, pr, pg, pb;
    SDL_GetRGB(playing, game.screen->format, &pr, &pg, &pb);
    SDL_GetRGB(Corner(), game.screen->format, &r, &g, &b);
    EXPECT_LT(b, pb) << "the game's frame should show, dimmed";
    EXPECT_GT(b, 0) << "the game's frame should show through";
    EXPECT_EQ(playState.court.ballY, pausedAt) << "the covered game must not move";
    Press(SDLK_p);
    Pass();
    EXPECT_EQ(Corner(), playing);
    const float moved = playState.court.ballY - pausedAt;
    EXPECT_LT(moved, 200 * 0.05f) << "the 300 ms paused came back as a jump";
}

} // namespace
