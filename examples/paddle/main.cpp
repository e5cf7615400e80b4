// SPDX-License-Identifier: Zlib
// A small paddle-and-ball game on the engine: a title, the game, a pause
// overlay and a game-over screen that is handed the score.
#include "states.h"

#include <cstdio>

int main(int, char*[]) {
    CGameEngine game;
    game.Init("Korvane paddle example", CCourt::width, CCourt::height, 16, false);
    if (!game.screen) {
        std::fprintf(stderr, "paddle_example: cannot open a window: %s\n", SDL_GetError());
        game.Cleanup();
        return 1;
    }
    game.ChangeState(&titleState);
    while (game.Running()) {
        game.HandleEvents();
        game.Update();
        game.Draw();
    }
    game.Cleanup();
    return 0;
}
