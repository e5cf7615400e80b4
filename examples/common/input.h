// SPDX-License-Identifier: Zlib
#ifndef KORVANE_EXAMPLE_INPUT_H
#define KORVANE_EXAMPLE_INPUT_H

#include <SDL.h>

class CGameEngine;

// Takes the pending events up to the first key press to act on, so that no
// key waits behind a flood of others (mouse motion, say) for later passes.
// ESCAPE or closing the window quits the game. The key is handed back, and
// SDLK_UNKNOWN stands for "nothing to act on"; the events after it stay
// queued for whichever state is on top once the key has been acted on.
SDLKey TakeKeysQuittingOnEscapeOrClose(CGameEngine* game);

#endif
