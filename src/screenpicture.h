// SPDX-License-Identifier: Zlib
#ifndef KORVANE_SCREENPICTURE_H
#define KORVANE_SCREENPICTURE_H

#include <SDL.h>

// Each screen's picture: read on entry, drawn on every pass, freed on leaving.

// Reads a BMP file. On failure writes one line naming the file, the folder and
// SDL's reason to standard error, keeps them for the window (picturenotice.h)
// and returns null; the screen then carries on without it.
SDL_Surface* LoadPicture(const char* file);

// Frees a picture from LoadPicture (null is fine) and forgets it.
void FreePicture(SDL_Surface*& picture);

// Copies the picture onto the top-left of the screen, on black where it does
// not cover the screen; with no picture, writes on black why it is missing.
// Then flips. Does nothing without a screen.
void DrawPicture(SDL_Surface* picture, SDL_Surface* screen);

#endif
