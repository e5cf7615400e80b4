// SPDX-License-Identifier: Zlib
#ifndef KORVANE_WINDOWICONHOOK_H
#define KORVANE_WINDOWICONHOOK_H

// For the engine's Init alone, between SDL's start-up and the video mode:
// hands SDL the icon named with SetWindowIcon, if any.
void GiveWindowIconToSDL();

#endif
