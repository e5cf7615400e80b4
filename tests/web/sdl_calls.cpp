// SPDX-License-Identifier: Zlib
// The SDL 1.2 calls that the browser build offers games and that neither the
// program, the pause example nor the engine guide's game makes: each is made
// once in the page and its result checked. Prints one line per failed check,
// then "sdl calls: N checked, M failed", and exits with 1 if any failed.
#include <SDL.h>

#include <cstdio>

namespace {

int checked = 0, failed = 0;

void Check(bool ok, const char* what) {
    ++checked;
    if (!ok) {
        ++failed;
        std::printf("FAIL %s\n", what);
    }
}

} // namespace

int main(int, char*[]) {
    Check(SDL_Init(SDL_INIT_VIDEO) == 0, "SDL_Init");
    SDL_Surface* screen = SDL_SetVideoMode(64, 48, 16, 0);
    Check(screen != nullptr, "SDL_SetVideoMode");
    if (!screen) {
        return 1;
    }
    Check(SDL_GetVideoInfo() != nullptr, "SDL_GetVideoInfo");

    SDL_Surface* sprite = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xff0000, 0xff00, 0xff, 0);
    Check(sprite != nullptr && sprite->w == 8 && sprite->h == 8, "SDL_CreateRGBSurface");
    const Uint32 magenta = SDL_MapRGBA(screen->format, 255, 0, 255, 255);
    Uint8 r = 0, g = 1, b = 0;
    SDL_GetRGB(magenta, screen->format, &r, &g, &b);
    Check(r == 255 && g == 0 && b == 255, "SDL_MapRGBA and SDL_GetRGB");
    Check(SDL_LockSurface(screen) == 0 && screen->pixels != nullptr, "SDL_LockSurface");
    SDL_UnlockSurface(screen);
    SDL_UpdateRect(screen, 0, 0, 0, 0);
    SDL_FreeSurface(sprite);

    SDL_PumpEvents();
    int keys = 0;
    const Uint8* down = SDL_GetKeyState(&keys);
    Check(down != nullptr && keys > SDLK_RIGHT && !down[SDLK_RIGHT], "SDL_GetKeyState");
    Check(SDL_GetModState() == KMOD_NONE, "SDL_GetModState");
    int x = -1, y = -1;
    SDL_GetMouseState(&x, &y);
    Check(x >= 0 && y >= 0, "SDL_GetMouseState");
    SDL_EnableKeyRepeat(SDL_DEFAULT_REPEAT_DELAY, SDL_DEFAULT_REPEAT_INTERVAL);

    SDL_Event event;
    event.type = SDL_USEREVENT;
    event.user.code = 42;
    SDL_PushEvent(&event);
    SDL_Event taken;
    bool found = false;
    while (SDL_PollEvent(&taken)) {
        found = found || (taken.type == SDL_USEREVENT && taken.user.code == 42);
    }
    Check(found, "SDL_PushEvent");

    const Uint32 before = SDL_GetTicks();
    SDL_Delay(50);
    Check(SDL_GetTicks() - before >= 45, "SDL_GetTicks and SDL_Delay");

    SDL_SetError("noted %d", 7);
    SDL_ClearError();
    Check(SDL_GetError()[0] == '\0', "SDL_ClearError");

    std::printf("sdl calls: %d checked, %d failed\n", checked, failed);
    SDL_Quit();
    return failed ? 1 : 0;
}
