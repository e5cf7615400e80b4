// SPDX-License-Identifier: Zlib
#ifndef KORVANE_EXAMPLE_INPUT_H
#define KORVANE_EXAMPLE_INPUT_H

#include <SDL.h>

class CGameEngine;

// Takes every pending event, so none waits behind a flood of others (mouse
// motion, say) for later passes. ESCAPE or closing the window quits the game;
// the first other key pressed is handed back, and SDLK_UNKNOWN stands for
// "nothing to act on".
SDLKey TakeKeysQuittingOnEscapeOrClose(CGameEngine* game);

#endif
