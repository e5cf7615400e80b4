// SPDX-License-Identifier: Zlib
// The picture table in the browser: every picture of the picture catalog's
// table, and every NAME.bmp the page was given beside NAME.ppm (the pictures
// ImageMagick makes, with its own reading of each), is read through the
// screens' picture path (the header check, the plain form, the browser
// build's SDL_LoadBMP_RW and its decoder), and again with SDL_LoadBMP alone
// as a game reads it, and drawn on a black 480x272 window as a screen draws
// it; the window must show the expected image, RGB565-exact. Prints one line
// for each picture that differs, then "pictures: N compared (K made by
// ImageMagick), M differ", and exits with 1 if any did.
#include "picture_catalog.h"
#include "screenpicture.h"
#include "shown_picture.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int, char*[]) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* screen = SDL_SetVideoMode(480, 272, 16, 0);
    if (!screen) {
        std::printf("SDL_SetVideoMode: %s\n", SDL_GetError());
        return 1;
    }
    int compared = 0, differ = 0;
    // What the window shows of `shown`, drawn as a screen draws it.
    const auto difference = [&](SDL_Surface* shown, const ExpectedImage& expected) -> std::string {
        if (!shown) {
            return std::string("not loaded: ") + SDL_GetError();
        }
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x80, 0x80, 0x80));
        DrawPicture(shown, screen);
        return FirstDifference(screen, expected);
    };
    // Through the screens' picture path, and through SDL_LoadBMP as a game calls it.
    const auto compare = [&](const std::string& name, const char* file, const ExpectedImage& expected) {
        SDL_Surface* shown = LoadPicture(file);
        std::string found = difference(shown, expected);
        FreePicture(shown);
        if (found.empty()) {
            SDL_Surface* loaded = SDL_LoadBMP(file);
            found = difference(loaded, expected);
            SDL_FreeSurface(loaded);
            found = found.empty() ? "" : "SDL_LoadBMP: " + found;
        }
        ++compared;
        if (!found.empty()) {
            ++differ;
            std::printf("%s: %s\n", name.c_str(), found.c_str());
        }
    };
    for (const ComparedPicture& picture : ComparedPictures()) {
        std::FILE* file = std::fopen("table.bmp", "wb");
        std::fwrite(picture.bytes.data(), 1, picture.bytes.size(), file);
        std::fclose(file);
        compare(picture.name, "table.bmp", picture.expected);
    }
    int magick = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        std::filesystem::path expected = entry.path();
        if (expected.extension() == ".bmp" && expected.filename() != "table.bmp") {
            compare(expected.filename().string(), expected.string().c_str(),
                    ReadPpm(expected.replace_extension(".ppm").string()));
            ++magick;
        }
    }
    std::printf("pictures: %d compared (%d made by ImageMagick), %d differ\n", compared, magick, differ);
    SDL_Quit();
    return differ ? 1 : 0;
}
