// SPDX-License-Identifier: Zlib
#include "backdrop.h"

bool CBackdrop::Capture(SDL_Surface* screen, Uint8 shade) {
    // Any earlier frame is freed first, so a repeat Capture replaces it.
    Release();
    if (!screen) {
        return false;
    }
    // A plain copy first: the screen's own pixels, in its own format.
    frame = SDL_DisplayFormat(screen);
    if (!frame || shade == 0) {
        return frame != nullptr;
    }
    SDL_Surface* black = SDL_DisplayFormat(screen);
    if (!black) {
        Release();
        return false;
    }
    SDL_FillRect(black, nullptr, SDL_MapRGB(black->format, 0, 0, 0));
    // Blitting black at alpha `shade` scales each channel by (255 - shade) / 255: at 160, a
    // channel of 200 becomes about 75.
    SDL_SetAlpha(black, SDL_SRCALPHA, shade);
    SDL_BlitSurface(black, nullptr, frame, nullptr);
    SDL_FreeSurface(black);
    return true;
}

void CBackdrop::Draw(SDL_Surface* screen, Uint8 shade) {
    if (!frame) {
        // Capture happens lazily on the first Draw, before the overlay has drawn anything over the
        // screen.
        Capture(screen, shade);
    }
    if (frame && screen) {
        SDL_BlitSurface(frame, nullptr, screen, nullptr);
    }
}

// With no frame held this does nothing, so calling it twice is harmless.
void CBackdrop::Release() {
    if (frame) {
        SDL_FreeSurface(frame);
        frame = nullptr;
    }
}
