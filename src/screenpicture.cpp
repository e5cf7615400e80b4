// SPDX-License-Identifier: Zlib
#include "screenpicture.h"

#include "checkedpicturefile.h"
#include "picturenotice.h"

#include <cstdio>

SDL_Surface* LoadPicture(const char* file) {
    SDL_Surface* picture = nullptr;
    if (SDL_RWops* stream = OpenCheckedPicture(file)) {
        picture = SDL_LoadBMP_RW(stream, 1); // closes the stream
    }
    if (!picture) {
        const std::string reason = SDL_GetError();
        const std::string folder = PictureFolder();
        std::fprintf(stderr, "korvane: cannot load \"%s\": %s (in the folder %s)\n", file, reason.c_str(),
                     folder.c_str());
        NotePictureFailure(file, folder, reason.c_str());
    } else {
        ForgetPictureFailure();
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
    } else {
        DrawPictureFailure(screen);
    }
    SDL_Flip(screen);
}
