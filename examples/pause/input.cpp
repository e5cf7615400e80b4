// SPDX-License-Identifier: Zlib
#include "input.h"

#include <korvane/gameengine.h>

// Reads one event per call; ESCAPE or close calls Quit; key releases and other events, like an
// empty queue, give SDLK_UNKNOWN.
SDLKey TakeKeyQuittingOnEscapeOrClose(CGameEngine* game) {
    SDL_Event event;
    if (!SDL_PollEvent(&event)) {
        return SDLK_UNKNOWN;
    }
    if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
        game->Quit();
        return SDLK_UNKNOWN;
    }
    return event.type == SDL_KEYDOWN ? event.key.keysym.sym : SDLK_UNKNOWN;
}
