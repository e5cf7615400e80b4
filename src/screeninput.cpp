// SPDX-License-Identifier: Zlib
#include "screeninput.h"

#include "gameengine.h"

bool TakeKeyPressQuittingOnClose(CGameEngine* game, SDLKey& key) {
    SDL_Event event;
    // With no pending event, key is left untouched.
    if (!SDL_PollEvent(&event)) {
        return false;
    }
    if (event.type == SDL_QUIT) {
        // A close request gives false and leaves key unchanged.
        game->Quit();
    } else if (event.type == SDL_KEYDOWN) {
        key = event.key.keysym.sym;
        return true;
    }
    return false;
}
