// SPDX-License-Identifier: Zlib
// SDL 1.2 calls that the browser's SDL headers leave out, though games written
// against SDL 1.2 use them; sdl_web.cpp serves them. Included before every
// source of the web build.
#ifndef KORVANE_WEB_SDL12_KEYBOARD_H
#define KORVANE_WEB_SDL12_KEYBOARD_H
#include "SDL_stdinc.h"
#ifdef __cplusplus
extern "C" {
#endif
// The keys down as of the last event poll, indexed by key symbol (SDLK_...).
Uint8* SDL_GetKeyState(int* numkeys);
#ifdef __cplusplus
}
#endif
#endif
