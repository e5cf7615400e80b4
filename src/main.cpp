// SPDX-License-Identifier: Zlib
#include "caption.h"
#include "gameengine.h"
#include "introstate.h"

#include <SDL.h>

#include <cstdio>

// The command line is accepted and ignored.
int main(int, char*[]) {
    CGameEngine game;

    // The window is 480 by 272 pixels at 16 bits a pixel.
    game.Init(korvaneCaption, 480, 272, 16, false);
    // A null screen after Init means no window could be opened.
    if (!game.screen) {
        std::fprintf(stderr, "korvane: cannot open a window: %s\n", SDL_GetError());
        game.Cleanup();
        return 1;
    }

    // The intro must be on the stack before the first pass.
    game.ChangeState(&introState);

    // Each pass reaches only the state at the top of the stack.
    while (game.Running()) {
        game.HandleEvents();
        game.Update();
        game.Draw();
    }

    game.Cleanup();
    return 0;
}
