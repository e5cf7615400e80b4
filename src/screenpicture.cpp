// SPDX-License-Identifier: Zlib
#include "screenpicture.h"

#include "checkedpicturefile.h"

#include <cstdio>

SDL_Surface* LoadPicture(const char* file) {
    SDL_Surface* picture = nullptr;
    if (SDL_RWops* stream = OpenCheckedPicture(file)) {
        picture = SDL_LoadBMP_RW(stream, 1); // closes the stream
    }
    if (!picture) {
        std::fprintf(stderr, "korvane: cannot load \"%s\": %s\n", file, SDL_GetError());
    }
    return picture;
}

void FreePicture(SDL_Surface*& picture) {
    if (picture) {
        SDL_FreeSurface(picture);
        picture = nullptr;
    }
}

void DrawPicture(SDL_Surface* picture, SDL_Surface* screen) {
    if (!screen) {
        return;
    }
    // Black wherever the picture leaves the window, never the other screen's
    // picture. (Pictures come opaque: transparent parts are laid on black.)
    if (!picture || picture->w < screen->w || picture->h < screen->h) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    }
    if (picture) {
        SDL_BlitSurface(picture, nullptr, screen, nullptr);
    }
    SDL_Flip(screen);
}
