// SPDX-License-Identifier: Zlib
#ifndef KORVANE_EXAMPLE_PADDLE_STATES_H
#define KORVANE_EXAMPLE_PADDLE_STATES_H

#include "court.h"

#include <korvane/backdrop.h>
#include <korvane/frameclock.h>
#include <korvane/gamestate.h>

// The paddle game's four screens. Each takes every queued event each pass,
// runs at most 60 passes a second, and quits on ESCAPE or a close request.

// "PADDLE": SPACE starts a game.
class CTitleState final : public CGameState {
  public:
    void Init() override;
    void Cleanup() override {}
    void Pause() override {}
    void Resume() override {}
    void HandleEvents(CGameEngine* game) override;
    void Update(CGameEngine*) override { clock.Tick(); }
    void Draw(CGameEngine* game) override;

  private:
    CFrameClock clock;
};

// The game: LEFT and RIGHT move the paddle, P pauses. When the ball is
// missed, the score goes to the game-over screen.
class CPlayState final : public CGameState {
  public:
    void Init() override;
    void Cleanup() override {}
    void Pause() override {}
    void Resume() override { clock.Restart(); } // the time paused is no frame
    void HandleEvents(CGameEngine* game) override;
    void Update(CGameEngine* game) override;
    void Draw(CGameEngine* game) override;

    CCourt court;

  private:
    CFrameClock clock;
};

// Pushed over the game: its last frame dimmed under "PAUSED"; P pops it.
class CPauseState final : public CGameState {
  public:
    void Init() override {}
    void Cleanup() override { backdrop.Release(); }
    void Pause() override {}
    void Resume() override {}
    void HandleEvents(CGameEngine* game) override;
    void Update(CGameEngine*) override { clock.Tick(); }
    void Draw(CGameEngine* game) override;

  private:
    CBackdrop backdrop;
    CFrameClock clock;
};

// "GAME OVER" and the score it was handed; SPACE plays again.
class CGameOverState final : public CGameState {
  public:
    int score = 0; // set before ChangeState to this state

    void Init() override;
    void Cleanup() override {}
    void Pause() override {}
    void Resume() override {}
    void HandleEvents(CGameEngine* game) override;
    void Update(CGameEngine*) override { clock.Tick(); }
    void Draw(CGameEngine* game) override;

  private:
    CFrameClock clock;
};

extern CTitleState titleState;
extern CPlayState playState;
extern CPauseState pauseState;
extern CGameOverState gameOverState;

#endif
