// SPDX-License-Identifier: Zlib
// The same visible work as the program's pass, written straight on SDL2: one
// poll, one blit of intro.bmp onto the window's own surface, one window
// update. No compatibility layer, no renderer, no texture: the ceiling of the
// display stack under the program. Driven by korvane_loop_bench: each line on
// stdin is a number of passes to run; each answer on stdout is their wall
// time and CPU time in seconds and the heap allocations they made.
//
// usage: korvane_native_loop PICTURE_FOLDER

#include "measure.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: korvane_native_loop PICTURE_FOLDER\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "korvane_native_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Korvane native loop", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 480, 272, 0);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    SDL_Surface* picture = SDL_LoadBMP("intro.bmp");
    if (!screen || !picture) {
        std::fprintf(stderr, "korvane_native_loop: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("ready %s\n", SDL_GetCurrentVideoDriver());
    std::fflush(stdout);

    long passes;
    while (std::scanf("%ld", &passes) == 1) {
        const Round round = Measure(passes, [&] {
            SDL_Event event;
            SDL_PollEvent(&event);
            SDL_BlitSurface(picture, nullptr, screen, nullptr);
            SDL_UpdateWindowSurface(window);
        });
        std::printf("%.9f %.9f %lu\n", round.wall, round.cpu, round.allocations);
        std::fflush(stdout);
    }
    SDL_FreeSurface(picture);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
