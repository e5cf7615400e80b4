// SPDX-License-Identifier: Zlib
#include "states.h"

#include "blocktext.h"
#include "input.h"

#include <cstdio>

CTitleState titleState;
CPlayState playState;
CPauseState pauseState;
CGameOverState gameOverState;

namespace {

const int passesPerSecond = 60;

Uint32 Colour(SDL_Surface* screen, Uint8 r, Uint8 g, Uint8 b) { return SDL_MapRGB(screen->format, r, g, b); }

// Clears to `background`, draws `title` at scale 7 with its top 60 pixels above the middle and
// `line` at scale 3 with its top 30 below, then flips; on a 272-pixel-high screen those tops are
// at 76 and 166.
void DrawScreen(SDL_Surface* screen, Uint32 background, const char* title, const char* line) {
    SDL_FillRect(screen, nullptr, background);
    const Uint32 white = Colour(screen, 255, 255, 255);
    DrawBlockText(screen, title, screen->h / 2 - 60, 7, white);
    DrawBlockText(screen, line, screen->h / 2 + 30, 3, white);
    SDL_Flip(screen);
}

} // namespace

void CTitleState::Init() {
    // Title and game-over states share the 60-pass cap; Restart begins the clock's timing anew
    // each time the state is entered.
    clock.SetFrameCap(passesPerSecond);
    clock.Restart();
}

void CTitleState::HandleEvents(CGameEngine* game) {
    // Only a SPACE press acts here; ESCAPE and window closing are handled inside the helper.
    if (TakeKeysQuittingOnEscapeOrClose(game) == SDLK_SPACE) {
        // ChangeState replaces the title rather than pushing over it, so it is not returned to.
        game->ChangeState(&playState);
    }
}

void CTitleState::Draw(CGameEngine* game) {
    DrawScreen(game->screen, Colour(game->screen, 30, 70, 40), "PADDLE", "SPACE TO PLAY");
}

void CPlayState::Init() {
    // Resetting on every Init means a replay from the game-over screen starts a fresh court.
    court.Reset();
    clock.SetFrameCap(passesPerSecond);
    // Court steps use a fixed 1/120 s, so motion does not depend on how long a pass took; at 60
    // passes a second that is about two steps a pass.
    clock.SetFixedStep(1.0 / 120);
    clock.Restart();
}

void CPlayState::HandleEvents(CGameEngine* game) {
    // Pushing keeps this state beneath the pause screen; it gets Pause now and Resume when P pops
    // the overlay.
    if (TakeKeysQuittingOnEscapeOrClose(game) == SDLK_p) {
        game->PushState(&pauseState);
    }
}

void CPlayState::Update(CGameEngine* game) {
    clock.Tick();
    // Held keys as of the events just taken.
    const Uint8* keys = SDL_GetKeyState(nullptr);
    // 1 with RIGHT alone held, -1 with LEFT alone, 0 with both or neither.
    const int direction = int(keys[SDLK_RIGHT] != 0) - int(keys[SDLK_LEFT] != 0);
    // Stepping stops as soon as the ball is missed, so no step runs past the miss even when time
    // remains.
    while (!court.missed && clock.Step()) {
        court.Step(float(clock.StepSeconds()), direction);
    }
    if (court.missed) {
        // The score must be set before ChangeState, since the game-over Draw reads it.
        gameOverState.score = court.score;
        game->ChangeState(&gameOverState);
    }
}

void CPlayState::Draw(CGameEngine* game) {
    SDL_Surface* screen = game->screen;
    SDL_FillRect(screen, nullptr, Colour(screen, 10, 10, 40));
    SDL_Rect paddle{Sint16(court.paddleX), Sint16(CCourt::paddleTop), CCourt::paddleWidth,
                    CCourt::paddleHeight};
    SDL_FillRect(screen, &paddle, Colour(screen, 90, 200, 255));
    SDL_Rect ball{Sint16(court.ballX), Sint16(court.ballY), CCourt::ballSize, CCourt::ballSize};
    SDL_FillRect(screen, &ball, Colour(screen, 255, 220, 60));
    // Sixteen chars hold any int's digits, sign and terminator.
    char score[16];
    std::snprintf(score, sizeof score, "%d", court.score);
    DrawBlockText(screen, score, 10, 3, Colour(screen, 255, 255, 255));
    SDL_Flip(screen);
}

void CPauseState::HandleEvents(CGameEngine* game) {
    if (TakeKeysQuittingOnEscapeOrClose(game) == SDLK_p) {
        game->PopState();
    }
}

void CPauseState::Draw(CGameEngine* game) {
    SDL_Surface* screen = game->screen;
    // The first Draw captures the screen as the play state's last pass left it; shade 160 darkens
    // it.
    backdrop.Draw(screen, 160); // the game's last frame, dimmed
    const Uint32 white = Colour(screen, 255, 255, 255);
    DrawBlockText(screen, "PAUSED", screen->h / 2 - 40, 6, white);
    DrawBlockText(screen, "P TO RESUME", screen->h / 2 + 30, 3, white);
    SDL_Flip(screen);
}

void CGameOverState::Init() {
    clock.SetFrameCap(passesPerSecond);
    clock.Restart();
}

void CGameOverState::HandleEvents(CGameEngine* game) {
    // Going back to the play state runs its Init, which resets the court.
    if (TakeKeysQuittingOnEscapeOrClose(game) == SDLK_SPACE) {
        game->ChangeState(&playState);
    }
}

void CGameOverState::Draw(CGameEngine* game) {
    char line[32];
    std::snprintf(line, sizeof line, "SCORE %d", score);
    DrawScreen(game->screen, Colour(game->screen, 80, 15, 20), "GAME OVER", line);
}
