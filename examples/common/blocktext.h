// SPDX-License-Identifier: Zlib
#ifndef KORVANE_EXAMPLE_BLOCKTEXT_H
#define KORVANE_EXAMPLE_BLOCKTEXT_H

#include <SDL.h>

// Draws capital letters from a built-in 5x7 font, each dot a square of
// `scale` pixels, centred on the surface at height `y`. Knows only the
// letters the examples need (A C D E G L M O P R S T U V Y), the digits and
// the space.
void DrawBlockText(SDL_Surface* surface, const char* text, int y, int scale, Uint32 colour);

#endif
