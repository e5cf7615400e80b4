// SPDX-License-Identifier: Zlib
#ifndef KORVANE_PICTURENOTICE_H
#define KORVANE_PICTURENOTICE_H

#include <SDL.h>

#include <string>

// Why the screen's picture is missing, told where the player looks: in the
// window, which is all a player started from a menu or a browser tab sees.

// The folder the program reads its pictures from (its working directory), or
// "(unknown folder)" when it cannot be found.
std::string PictureFolder();

// Remembers that `file` could not be loaded from `folder` for `reason`, until
// the next call or ForgetPictureFailure.
void NotePictureFailure(const char* file, const std::string& folder, const char* reason);
void ForgetPictureFailure();

// The remembered failure as the window shows it, one line per '\n' before
// wrapping; empty when there is none.
const std::string& PictureFailureText();

// Writes the remembered failure in light grey on the screen, from its top-left
// corner, wrapped to the screen's width. Clears nothing.
void DrawPictureFailure(SDL_Surface* screen);

#endif
