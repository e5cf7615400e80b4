// SPDX-License-Identifier: Zlib
#include "playstate.h"

#include "input.h"
#include "pausestate.h"

CPlayState playState;

namespace {
const int boxSize = 40;
}

void CPlayState::Init() {
    // Only the position is reset; the velocity keeps its sign from the last bounce.
    x = y = 20;
    clock.SetFrameCap(60); // a game sets its own pace; the engine sets none
    clock.Restart();
}

void CPlayState::HandleEvents(CGameEngine* game) {
    if (TakeKeysQuittingOnEscapeOrClose(game) == SDLK_p) {
        game->PushState(&pauseState);
    }
}

void CPlayState::Update(CGameEngine* game) {
    // Tick's result is taken as the seconds this pass covers.
    const float seconds = float(clock.Tick());
    x += dx * seconds;
    y += dy * seconds;
    // The largest top-left coordinates that keep the box inside; on 480x272 they are 440 and 232.
    const float right = float(game->screen->w - boxSize), bottom = float(game->screen->h - boxSize);
    if (x < 0 || x > right) {
        // Clamping to the edge as well as reversing stops the box from staying outside and
        // reversing again on the next pass.
        dx = -dx, x = x < 0 ? 0 : right;
    }
    if (y < 0 || y > bottom) {
        dy = -dy, y = y < 0 ? 0 : bottom;
    }
}

void CPlayState::Draw(CGameEngine* game) {
    SDL_Surface* screen = game->screen;
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 20, 40, 90));
    SDL_Rect box{Sint16(x), Sint16(y), boxSize, boxSize};
    SDL_FillRect(screen, &box, SDL_MapRGB(screen->format, 255, 170, 40));
    SDL_Flip(screen);
}
