// SPDX-License-Identifier: Zlib
#include "windowicon.h"

#include "windowiconhook.h"

#include <SDL.h>

namespace {
const unsigned char* iconPixels = nullptr;
int iconWidth = 0;
int iconHeight = 0;
// Made once and kept for the process: SDL may hold on to the icon it is given.
SDL_Surface* iconSurface = nullptr;
} // namespace

void SetWindowIcon(const unsigned char* rgba, int width, int height) {
    iconPixels = rgba;
    iconWidth = width;
    iconHeight = height;
    if (iconSurface) {
        SDL_FreeSurface(iconSurface);
        iconSurface = nullptr;
    }
}

void GiveWindowIconToSDL() {
    if (!iconPixels || iconWidth <= 0 || iconHeight <= 0) {
        return;
    }
    if (!iconSurface) {
        // The masks that put red at the lowest address, whatever the byte order.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
        const Uint32 red = 0xff000000, green = 0x00ff0000, blue = 0x0000ff00, alpha = 0x000000ff;
#else
        const Uint32 red = 0x000000ff, green = 0x0000ff00, blue = 0x00ff0000, alpha = 0xff000000;
#endif
        iconSurface = SDL_CreateRGBSurfaceFrom(const_cast<unsigned char*>(iconPixels), iconWidth, iconHeight,
                                               32, iconWidth * 4, red, green, blue, alpha);
    }
    if (iconSurface) {
        SDL_WM_SetIcon(iconSurface, nullptr); // its alpha is its mask
    }
}
