// SPDX-License-Identifier: Zlib
// The browser's SDL headers declare streams with a later SDL's signatures
// (size_t counts, long offsets). The program is written against SDL 1.2, whose
// streams use int, so this header is included before every source of the web
// build and takes the place of the browser's SDL_rwops.h (same include guard).
// The streams themselves are served by sdl_web.cpp.
#ifndef _SDL_rwops_h
#define _SDL_rwops_h

#include "SDL_error.h"
#include "SDL_stdinc.h"

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SDL_RWops {
    int (*seek)(struct SDL_RWops* context, int offset, int whence);
    int (*read)(struct SDL_RWops* context, void* ptr, int size, int maxnum);
    int (*write)(struct SDL_RWops* context, const void* ptr, int size, int num);
    int (*close)(struct SDL_RWops* context);

    Uint32 type;
    union {
        struct {
            int autoclose;
            FILE* fp;
        } stdio;
        struct {
            Uint8* base;
            Uint8* here;
            Uint8* stop;
        } mem;
        struct {
            void* data1;
        } unknown;
    } hidden;
} SDL_RWops;

SDL_RWops* SDL_RWFromFP(FILE* fp, int autoclose);
SDL_RWops* SDL_RWFromFile(const char* file, const char* mode);
SDL_RWops* SDL_RWFromMem(void* mem, int size);
SDL_RWops* SDL_RWFromConstMem(const void* mem, int size);
SDL_RWops* SDL_AllocRW(void);
void SDL_FreeRW(SDL_RWops* area);

#define RW_SEEK_SET 0
#define RW_SEEK_CUR 1
#define RW_SEEK_END 2

#define SDL_RWseek(ctx, offset, whence) (ctx)->seek(ctx, offset, whence)
#define SDL_RWtell(ctx) (ctx)->seek(ctx, 0, RW_SEEK_CUR)
#define SDL_RWread(ctx, ptr, size, n) (ctx)->read(ctx, ptr, size, n)
#define SDL_RWwrite(ctx, ptr, size, n) (ctx)->write(ctx, ptr, size, n)
#define SDL_RWclose(ctx) (ctx)->close(ctx)

#ifdef __cplusplus
}
#endif

#endif
