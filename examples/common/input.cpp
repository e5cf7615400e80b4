// SPDX-License-Identifier: Zlib
#include "input.h"

#include <korvane/gameengine.h>

SDLKey TakeKeysQuittingOnEscapeOrClose(CGameEngine* game) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
            // Quitting does not end the loop: the events after it are still taken, and a later key
            // press is still handed back.
            game->Quit();
        } else if (event.type == SDL_KEYDOWN) {
            return event.key.keysym.sym;
        }
    }
    return SDLK_UNKNOWN;
}
