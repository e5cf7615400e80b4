// SPDX-License-Identifier: Zlib
// What the browser's SDL 1.2 leaves out or does differently, filled in so that
// the program's own sources run there as they are: real streams over the page's
// in-memory file system, a BMP loader that reads any stream, judges the file
// as the program's screens do and hands its plain form to the browser-side
// decoder, SDL's error text, the held keys, and the few standard helpers it
// leaves out.
//
// The SDL 1.2 calls a game may use in the browser build, each built and run by
// the browser test (tests/web/; docs/engine.md lists them for game developers):
//   video     SDL_Init SDL_Quit SDL_SetVideoMode SDL_Flip SDL_UpdateRect
//             SDL_WM_SetCaption SDL_GetVideoInfo
//   surfaces  SDL_CreateRGBSurface SDL_FreeSurface SDL_DisplayFormat
//             SDL_BlitSurface SDL_FillRect SDL_MapRGB SDL_MapRGBA SDL_GetRGB
//             SDL_SetAlpha SDL_LockSurface SDL_UnlockSurface
//   files     SDL_LoadBMP SDL_LoadBMP_RW SDL_RWFromFile SDL_RWFromMem
//             SDL_RWFromConstMem SDL_RWFromFP SDL_RWread SDL_RWwrite SDL_RWseek
//             SDL_RWtell SDL_RWclose SDL_AllocRW SDL_FreeRW
//   input     SDL_PollEvent SDL_PumpEvents SDL_PushEvent SDL_GetKeyState
//             SDL_GetModState SDL_GetMouseState
//             SDL_EnableKeyRepeat (a held key still sends one key-down)
//   time      SDL_GetTicks SDL_Delay
//   errors    SDL_GetError SDL_SetError SDL_ClearError
// Not offered: colour keys (SDL_SetColorKey is accepted and ignored), hiding
// the cursor in a window (SDL_ShowCursor), sound, threads, and any call not
// listed.
#include "plainbmp.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

extern "C" SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc);

namespace {

char errorText[512];

int FileSeek(SDL_RWops* context, int offset, int whence) {
    FILE* file = context->hidden.stdio.fp;
    const int origin[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (whence < RW_SEEK_SET || whence > RW_SEEK_END || std::fseek(file, offset, origin[whence]) != 0) {
        SDL_SetError("Error seeking in datastream");
        return -1;
    }
    return int(std::ftell(file));
}

int FileRead(SDL_RWops* context, void* ptr, int size, int maxnum) {
    if (size <= 0 || maxnum <= 0) {
        return 0;
    }
    const size_t got = std::fread(ptr, size_t(size), size_t(maxnum), context->hidden.stdio.fp);
    if (got == 0 && std::ferror(context->hidden.stdio.fp)) {
        SDL_SetError("Error reading from datastream");
    }
    return int(got);
}

int FileWrite(SDL_RWops* context, const void* ptr, int size, int num) {
    if (size <= 0 || num <= 0) {
        return 0;
    }
    const size_t put = std::fwrite(ptr, size_t(size), size_t(num), context->hidden.stdio.fp);
    if (put == 0) {
        SDL_SetError("Error writing to datastream");
    }
    return int(put);
}

int FileClose(SDL_RWops* context) {
    int status = 0;
    if (context->hidden.stdio.autoclose) {
        status = std::fclose(context->hidden.stdio.fp) == 0 ? 0 : -1;
    }
    SDL_FreeRW(context);
    return status;
}

int MemSeek(SDL_RWops* context, int offset, int whence) {
    Uint8* const base = context->hidden.mem.base;
    Uint8* const origin[] = {base, context->hidden.mem.here, context->hidden.mem.stop};
    if (whence < RW_SEEK_SET || whence > RW_SEEK_END) {
        SDL_SetError("Unknown value for 'whence'");
        return -1;
    }
    const long target = long(origin[whence] - base) + offset;
    const long size = long(context->hidden.mem.stop - base);
    context->hidden.mem.here = base + (target < 0 ? 0 : target > size ? size : target);
    return int(context->hidden.mem.here - base);
}

int MemRead(SDL_RWops* context, void* ptr, int size, int maxnum) {
    if (size <= 0 || maxnum <= 0) {
        return 0;
    }
    const size_t left = size_t(context->hidden.mem.stop - context->hidden.mem.here);
    const size_t whole = std::min(size_t(maxnum), left / size_t(size));
    std::memcpy(ptr, context->hidden.mem.here, whole * size_t(size));
    context->hidden.mem.here += whole * size_t(size);
    return int(whole);
}

int MemWrite(SDL_RWops* context, const void* ptr, int size, int num) {
    if (size <= 0 || num <= 0) {
        return 0;
    }
    const size_t room = size_t(context->hidden.mem.stop - context->hidden.mem.here);
    const size_t whole = std::min(size_t(num), room / size_t(size));
    std::memcpy(context->hidden.mem.here, ptr, whole * size_t(size));
    context->hidden.mem.here += whole * size_t(size);
    return int(whole);
}

int ConstMemWrite(SDL_RWops*, const void*, int, int) {
    SDL_SetError("Can't write to read-only memory");
    return -1;
}

int MemClose(SDL_RWops* context) {
    SDL_FreeRW(context);
    return 0;
}

using SeekFunction = int (*)(SDL_RWops*, int, int);
using ReadFunction = int (*)(SDL_RWops*, void*, int, int);
using WriteFunction = int (*)(SDL_RWops*, const void*, int, int);
using CloseFunction = int (*)(SDL_RWops*);

// A stream with its four operations set, or null (SDL's error then says why).
SDL_RWops* NewStream(SeekFunction seek, ReadFunction read, WriteFunction write, CloseFunction close) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream) {
        stream->seek = seek;
        stream->read = read;
        stream->write = write;
        stream->close = close;
    }
    return stream;
}

SDL_RWops* MemStream(Uint8* bytes, int size, WriteFunction write) {
    SDL_RWops* stream = NewStream(MemSeek, MemRead, write, MemClose);
    if (stream) {
        stream->hidden.mem.base = stream->hidden.mem.here = bytes;
        stream->hidden.mem.stop = bytes + (size > 0 ? size : 0);
    }
    return stream;
}

// Everything from the stream's position to its end; streams that cannot seek
// are read all the same.
std::vector<Uint8> Rest(SDL_RWops* stream) {
    std::vector<Uint8> bytes;
    Uint8 chunk[16384];
    int got;
    while ((got = SDL_RWread(stream, chunk, 1, int(sizeof chunk))) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

// The browser's decoder takes its input as a stream of its own, known by number.
// clang-format off
EM_JS(int, OpenBrowserStream, (const Uint8* bytes, int count), {
    SDL.rwops.push({bytes: bytes, count: count});
    return SDL.rwops.length - 1;
});

EM_JS(void, CloseBrowserStream, (int id), {
    SDL.rwops[id] = null;
    while (SDL.rwops.length > 0 && SDL.rwops[SDL.rwops.length - 1] === null) {
        SDL.rwops.pop();
    }
});
// clang-format on

} // namespace

extern "C" {

void SDL_SetError(const char* fmt, ...) {
    va_list arguments;
    va_start(arguments, fmt);
    std::vsnprintf(errorText, sizeof errorText, fmt, arguments);
    va_end(arguments);
}

const char* SDL_GetError(void) { return errorText; }

void SDL_ClearError(void) { errorText[0] = '\0'; }

#ifndef SDL_getenv
char* SDL_getenv(const char* name) { return std::getenv(name); }
#endif

#ifndef SDL_strcasecmp
int SDL_strcasecmp(const char* str1, const char* str2) { return strcasecmp(str1, str2); }
#endif

SDL_RWops* SDL_AllocRW(void) {
    SDL_RWops* stream = static_cast<SDL_RWops*>(std::calloc(1, sizeof(SDL_RWops)));
    if (!stream) {
        SDL_SetError("Out of memory");
    }
    return stream;
}

void SDL_FreeRW(SDL_RWops* area) { std::free(area); }

SDL_RWops* SDL_RWFromFP(FILE* fp, int autoclose) {
    SDL_RWops* stream = NewStream(FileSeek, FileRead, FileWrite, FileClose);
    if (stream) {
        stream->hidden.stdio.fp = fp;
        stream->hidden.stdio.autoclose = autoclose;
    }
    return stream;
}

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
    if (!file || !*file || !mode || !*mode) {
        SDL_SetError("SDL_RWFromFile(): No file or no mode specified");
        return nullptr;
    }
    FILE* fp = std::fopen(file, mode);
    if (!fp) {
        SDL_SetError("Couldn't open %s", file);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(fp, 1);
    if (!stream) {
        std::fclose(fp);
    }
    return stream;
}

SDL_RWops* SDL_RWFromMem(void* mem, int size) { return MemStream(static_cast<Uint8*>(mem), size, MemWrite); }

SDL_RWops* SDL_RWFromConstMem(const void* mem, int size) {
    return MemStream(static_cast<Uint8*>(const_cast<void*>(mem)), size, ConstMemWrite);
}

SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* src, int freesrc) {
    if (!src) {
        return nullptr; // the failed open has said why
    }
    std::vector<Uint8> bytes = Rest(src);
    if (freesrc) {
        SDL_RWclose(src);
    }
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        SDL_SetError("File is not a Windows BMP file");
        return nullptr;
    }
    // The browser's decoder reads no run-length encoding and no 1 bit a pixel,
    // and some headers its own way: it is handed the file's plain form, which
    // it reads as the desktop's SDL reads the file.
    std::vector<Uint8> plain;
    const std::string reason = PlainBmpOf(bytes.data(), bytes.size(), plain);
    if (!reason.empty()) {
        SDL_SetError("%s", reason.c_str());
        return nullptr;
    }
    const int id = OpenBrowserStream(plain.data(), int(plain.size()));
    SDL_Surface* picture = IMG_Load_RW(reinterpret_cast<SDL_RWops*>(std::intptr_t(id)), 0);
    CloseBrowserStream(id);
    if (!picture) {
        SDL_SetError("the browser could not decode the picture");
    }
    return picture;
}

// The browser's SDL keeps the keys down in one array indexed by its own key
// symbols, the same values as the SDLK_ constants its headers give games.
Uint8* SDL_GetKeyState(int* numkeys) { return SDL_GetKeyboardState(numkeys); }

// Every surface here is a canvas in the page's one pixel format.
SDL_Surface* SDL_DisplayFormat(SDL_Surface* surface) { return SDL_DisplayFormatAlpha(surface); }

} // extern "C"
