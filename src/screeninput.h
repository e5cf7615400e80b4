// SPDX-License-Identifier: Zlib
#ifndef KORVANE_SCREENINPUT_H
#define KORVANE_SCREENINPUT_H

#include <SDL.h>

class CGameEngine;

// Takes at most one pending event, as each screen does once per pass. A quit
// request (the window closed) ends the run through game->Quit(); a key press
// is handed back in `key`, and only then is the result true. Every other event
// is dropped.
bool TakeKeyPressQuittingOnClose(CGameEngine* game, SDLKey& key);

#endif
