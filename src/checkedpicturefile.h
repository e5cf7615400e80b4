// SPDX-License-Identifier: Zlib
#ifndef KORVANE_CHECKEDPICTUREFILE_H
#define KORVANE_CHECKEDPICTUREFILE_H

#include <SDL.h>

// Opens a picture file for SDL's loader once its header has passed
// CheckBmpHeader, as a stream of the file's plain form (plainbmp.h), which
// every SDL 1.2 reads alike. The headers come from memory, made from the very
// bytes that were judged, so a file rewritten after the check is still sized
// by the checked header; the pixels come from the file as they are asked
// for, bar run-length encoded and 1-bit ones, which are decoded here first.
// Returns null, with SDL's error set to the reason, for a file that cannot be
// opened or must not be loaded.
SDL_RWops* OpenCheckedPicture(const char* name);

#endif
