// SPDX-License-Identifier: Zlib
#include "sdl_spy.h"

#include <cstdio>
#include <set>

namespace spy {

std::vector<std::string> calls;
std::string driverAtInit;
std::string renderingAtInit;
Pictures pictures;
std::function<void()> beforeLoad;

namespace {
// Surfaces the loader returned and that have not been freed, so that a free can tell a loaded
// picture from any other surface.
std::set<SDL_Surface*> livePictures;
}

// Leaves driverAtInit and renderingAtInit alone; the next SDL_Init overwrites them.
void Reset() {
    calls.clear();
    pictures = Pictures{};
    beforeLoad = nullptr;
    livePictures.clear();
}

} // namespace spy

using spy::pictures;

extern "C" {

// With --wrap, each __real_ name resolves to SDL's or the C library's own function.
int __real_SDL_Init(Uint32 flags);
SDL_Surface* __real_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags);
void __real_SDL_Quit(void);
void __real_SDL_WM_SetCaption(const char* title, const char* icon);
FILE* __real_fopen(const char* file, const char* mode);
SDL_Surface* __real_SDL_LoadBMP_RW(SDL_RWops* src, int freesrc);
int __real_SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect);
int __real_SDL_Flip(SDL_Surface* screen);

int __wrap_SDL_Init(Uint32 flags) {
    char text[32];
    // "SDL_Init(0x" plus at most 8 hex digits and ")" is 20 characters, within the 32.
    std::snprintf(text, sizeof text, "SDL_Init(0x%x)", flags);
    spy::calls.push_back(text);
    // Read before the real SDL_Init, so these are the values SDL sees.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    spy::driverAtInit = driver ? driver : "";
    const char* renderer = std::getenv("SDL_RENDER_DRIVER");
    const char* acceleration = std::getenv("SDL_FRAMEBUFFER_ACCELERATION");
    // Renderer unset and acceleration "0" give "- 0".
    spy::renderingAtInit = std::string(renderer ? renderer : "-") + " " + (acceleration ? acceleration : "-");
    return __real_SDL_Init(flags);
}

SDL_Surface* __wrap_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    char text[64];
    std::snprintf(text, sizeof text, "SDL_SetVideoMode(%d,%d,%d,0x%x)", width, height, bpp, flags);
    spy::calls.push_back(text);
    return __real_SDL_SetVideoMode(width, height, bpp, flags);
}

void __wrap_SDL_Quit(void) {
    spy::calls.push_back("SDL_Quit");
    __real_SDL_Quit();
}

void __wrap_SDL_WM_SetCaption(const char* title, const char* icon) {
    spy::calls.push_back(std::string("SDL_WM_SetCaption(") + title + ")");
    __real_SDL_WM_SetCaption(title, icon);
}

// The screens open their pictures with fopen; so may the test framework, for
// files of its own, which are not pictures.
FILE* __wrap_fopen(const char* file, const char* mode) {
    const std::string name = file;
    // Case-sensitive: "intro.bmp" counts, "INTRO.BMP" and "log.txt" do not.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bmp") == 0) {
        pictures.opened.push_back(name);
        // Only exactly "rb" passes; "r" counts as a fault.
        if (std::string(mode) != "rb") {
            pictures.faults.push_back("opened " + name + " in mode " + mode);
        }
    }
    return __real_fopen(file, mode);
}

SDL_Surface* __wrap_SDL_LoadBMP_RW(SDL_RWops* src, int freesrc) {
    // Counts every call, failed reads included, so loaderCalls minus loads is the number of reads
    // SDL's loader refused.
    ++pictures.loaderCalls;
    if (spy::beforeLoad) {
        spy::beforeLoad();
    }
    SDL_Surface* picture = __real_SDL_LoadBMP_RW(src, freesrc);
    if (picture) {
        spy::livePictures.insert(picture);
        ++pictures.loads;
        ++pictures.live;
        // High-water mark: two loads before any free make it 2.
        if (pictures.live > pictures.mostLive) {
            pictures.mostLive = pictures.live;
        }
    }
    return picture;
}

void __wrap_SDL_FreeSurface(SDL_Surface* surface) {
    // Logged as a fault but still forwarded to the real free.
    if (!surface) {
        pictures.faults.push_back("SDL_FreeSurface(null)");
    } else if (spy::livePictures.erase(surface) == 0) {
        pictures.faults.push_back("SDL_FreeSurface of a surface that is not a live picture");
        return; // freeing it would be a double free
    } else {
        ++pictures.frees;
        --pictures.live;
    }
    __real_SDL_FreeSurface(surface);
}

int __wrap_SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
    // Refused with -1 before SDL sees it, so the test records the fault instead of crashing.
    if (!src || !dst) {
        pictures.faults.push_back("SDL_BlitSurface with a null surface");
        return -1;
    }
    return __real_SDL_UpperBlit(src, srcrect, dst, dstrect);
}

int __wrap_SDL_Flip(SDL_Surface* screen) {
    // Same as the blit: a null screen is logged and refused with -1.
    if (!screen) {
        pictures.faults.push_back("SDL_Flip(null)");
        return -1;
    }
    return __real_SDL_Flip(screen);
}

} // extern "C"
