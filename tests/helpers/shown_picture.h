// SPDX-License-Identifier: Zlib
#ifndef KORVANE_TESTS_SHOWN_PICTURE_H
#define KORVANE_TESTS_SHOWN_PICTURE_H

// Whether a window shows an expected image at its top-left, on black, compared
// at RGB565 precision whatever the window's own format: the picture table's
// judge, in the unit tests and on the browser's page; and the images
// ImageMagick's own reading gives.

#include "picture_catalog.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <string>

// The colour at (x, y) of a locked surface, as 0xRRGGBB cut to 5, 6 and 5
// bits. (Each lock of the browser's window reads its whole canvas back.)
inline std::uint32_t Rgb565At(SDL_Surface* surface, int x, int y) {
    const Uint8* at =
        static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
    Uint32 pixel = 0;
    switch (surface->format->BytesPerPixel) {
    case 2:
        pixel = *reinterpret_cast<const Uint16*>(at);
        break;
    case 4:
        pixel = *reinterpret_cast<const Uint32*>(at);
        break;
    default:
        pixel = at[0];
    }
    Uint8 r, g, b;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return std::uint32_t(r & 0xF8) << 16 | std::uint32_t(g & 0xFC) << 8 | (b & 0xF8);
}

// "" when the window shows `expected` and black to its right and below it
// (and in its far corner); otherwise the first difference.
inline std::string FirstDifference(SDL_Surface* window, const ExpectedImage& expected) {
    const auto cut = [](std::uint32_t rgb) { return rgb & 0xF8FCF8; };
    char text[120] = "";
    SDL_LockSurface(window);
    for (int y = 0; y < expected.height && !*text; ++y) {
        for (int x = 0; x < expected.width && !*text; ++x) {
            const std::uint32_t want = cut(expected.pixels[size_t(y * expected.width + x)]);
            const std::uint32_t shown = Rgb565At(window, x, y);
            if (shown != want) {
                std::snprintf(text, sizeof text, "pixel (%d, %d) is #%06x, not #%06x", x, y, unsigned(shown),
                              unsigned(want));
            }
        }
    }
    if (!*text && (Rgb565At(window, expected.width, 0) || Rgb565At(window, 0, expected.height) ||
                   Rgb565At(window, window->w - 1, window->h - 1))) {
        std::snprintf(text, sizeof text, "the window beside the picture is not black");
    }
    SDL_UnlockSurface(window);
    return text;
}

// A binary PPM file with 8 bits a channel, as ImageMagick writes one; an
// image of width 0 when it is none.
inline ExpectedImage ReadPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int most = 0;
    ExpectedImage image;
    in >> magic >> image.width >> image.height >> most;
    in.get();
    for (int i = 0; in && i < image.width * image.height; ++i) {
        unsigned char rgb[3];
        in.read(reinterpret_cast<char*>(rgb), 3);
        image.pixels.push_back(std::uint32_t(rgb[0]) << 16 | rgb[1] << 8 | rgb[2]);
    }
    if (magic != "P6" || most != 255 || !in) {
        image.width = 0;
    }
    return image;
}

#endif
