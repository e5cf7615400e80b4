// SPDX-License-Identifier: Zlib
#ifndef KORVANE_TESTS_SDL_SPY_H
#define KORVANE_TESTS_SDL_SPY_H

// Sees which SDL calls the code under test makes. The test binary is linked
// with -Wl,--wrap for each function below, so every call from our own objects
// lands in __wrap_X, which records it and forwards to the real SDL (__real_X).

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

extern "C" {
// Test code reaches the real functions directly, so its own surfaces and files
// stay out of what the spy counts. (SDL opens its files with its own fopen,
// unseen; a C++ stream may open them with ours, as mingw's does.)
void __real_SDL_FreeSurface(SDL_Surface* surface);
FILE* __real_fopen(const char* file, const char* mode);
}

namespace spy {

// The engine's SDL calls, in order, as "SDL_SetVideoMode(480,272,16,0x0)".
// Test states append their own calls here too, so one log shows the whole order.
extern std::vector<std::string> calls;

// SDL_VIDEODRIVER as SDL_Init saw it ("" when unset).
extern std::string driverAtInit;

// SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION as SDL_Init saw them, as
// "software 0" ("-" for one unset).
extern std::string renderingAtInit;

// What the screens did with pictures.
struct Pictures {
    std::vector<std::string> opened; // .bmp file names given to fopen
    int loaderCalls = 0;             // calls of SDL_LoadBMP_RW
    int loads = 0;                   // pictures SDL_LoadBMP_RW returned
    int frees = 0;                   // pictures handed back to SDL_FreeSurface
    int live = 0;                    // loaded and not yet freed
    int mostLive = 0;                // the most that were ever live at once
    std::vector<std::string> faults; // null or unknown surfaces handed to SDL
};
extern Pictures pictures;

// Run inside SDL_LoadBMP_RW just before SDL's loader, when set: a test can
// change the picture file between the screens' check and SDL's read.
extern std::function<void()> beforeLoad;

void Reset();

} // namespace spy

#endif
