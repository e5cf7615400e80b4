// SPDX-License-Identifier: Zlib
#include "pausestate.h"

#include "blocktext.h"
#include "input.h"

CPauseState pauseState;

// Freed here, before the engine shuts SDL down, and so the next push captures a fresh frame.
void CPauseState::Cleanup() { backdrop.Release(); }

void CPauseState::HandleEvents(CGameEngine* game) {
    if (TakeKeysQuittingOnEscapeOrClose(game) == SDLK_p) {
        game->PopState();
    }
}

void CPauseState::Draw(CGameEngine* game) {
    SDL_Surface* screen = game->screen;
    // On the first Draw after a push this captures the game's last frame and darkens it by 160 of
    // 255.
    backdrop.Draw(screen, 160); // the game's last frame, dimmed
    const Uint32 white = SDL_MapRGB(screen->format, 255, 255, 255);
    // On a 272-high screen the top is at 86; seven rows at scale 8 make it 56 pixels tall.
    DrawBlockText(screen, "PAUSED", screen->h / 2 - 50, 8, white);
    DrawBlockText(screen, "P TO RESUME", screen->h / 2 + 30, 3, white);
    SDL_Flip(screen);
}
