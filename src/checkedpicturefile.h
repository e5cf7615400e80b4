// SPDX-License-Identifier: Zlib
#ifndef KORVANE_CHECKEDPICTUREFILE_H
#define KORVANE_CHECKEDPICTUREFILE_H

#include <SDL.h>

// Opens a picture file for SDL's loader once its header has passed
// CheckBmpHeader. The stream serves the very header bytes that were judged
// from memory and the rest from the file, so a file rewritten after the check
// is still sized by the checked header. Returns null, with SDL's error set to
// the reason, for a file that cannot be opened or must not be loaded.
SDL_RWops* OpenCheckedPicture(const char* name);

#endif
