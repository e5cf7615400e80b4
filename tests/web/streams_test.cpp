// SPDX-License-Identifier: Zlib
// The browser's SDL layer serves streams as SDL 1.2 does: files and memory,
// seek, tell, read by whole objects, close, streams a program makes itself with
// SDL_AllocRW, and the picture loader reading any of them; and the standard
// helpers it adds. Built with
// emscripten and run under node; prints each failure and exits 1 on any.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int failures = 0;

void Check(bool holds, const char* what, int line) {
    if (!holds) {
        std::printf("line %d: %s\n", line, what);
        ++failures;
    }
}
#define CHECK(condition) Check((condition), #condition, __LINE__)

// The whole objects that one read gave.
std::string Read(SDL_RWops* stream, int size, int maxnum) {
    char bytes[64] = {};
    const int got = SDL_RWread(stream, bytes, size, maxnum);
    return std::string(bytes, size_t(got > 0 ? got * size : 0));
}

void FileStreams() {
    std::FILE* file = std::fopen("digits", "wb");
    std::fputs("0123456789", file);
    std::fclose(file);

    SDL_RWops* stream = SDL_RWFromFile("digits", "rb");
    CHECK(stream != nullptr);
    CHECK(SDL_RWtell(stream) == 0);
    CHECK(Read(stream, 1, 4) == "0123");
    CHECK(SDL_RWtell(stream) == 4);
    CHECK(SDL_RWseek(stream, -2, RW_SEEK_END) == 8);
    CHECK(Read(stream, 1, 3) == "89");
    CHECK(Read(stream, 4, 1).empty());
    CHECK(SDL_RWseek(stream, 1, RW_SEEK_SET) == 1);
    CHECK(SDL_RWseek(stream, 2, RW_SEEK_CUR) == 3);
    CHECK(Read(stream, 3, 5) == "345678"); // a part object is not counted
    CHECK(SDL_RWclose(stream) == 0);

    CHECK(SDL_RWFromFile("no such.bmp", "rb") == nullptr);
    CHECK(std::strcmp(SDL_GetError(), "Couldn't open no such.bmp") == 0);
}

void MemoryStreams() {
    const char text[] = "abcdef";
    SDL_RWops* stream = SDL_RWFromConstMem(text, 6);
    CHECK(SDL_RWseek(stream, 10, RW_SEEK_SET) == 6); // clamped to the end
    CHECK(SDL_RWseek(stream, -4, RW_SEEK_CUR) == 2);
    CHECK(Read(stream, 2, 3) == "cdef");
    CHECK(SDL_RWwrite(stream, "x", 1, 1) == -1);
    SDL_RWclose(stream);

    char buffer[4] = {'-', '-', '-', '-'};
    stream = SDL_RWFromMem(buffer, 4);
    CHECK(SDL_RWseek(stream, 1, RW_SEEK_SET) == 1);
    CHECK(SDL_RWwrite(stream, "xyz!", 1, 4) == 3); // what fits
    CHECK(std::memcmp(buffer, "-xyz", 4) == 0);
    SDL_RWclose(stream);
}

// A stream as a program makes it: its own functions over its own bytes.
struct OwnBytes {
    std::string bytes;
    int position = 0;
    int closes = 0;
};

int OwnSeek(SDL_RWops* context, int offset, int whence) {
    OwnBytes* own = static_cast<OwnBytes*>(context->hidden.unknown.data1);
    const int origin[] = {0, own->position, int(own->bytes.size())};
    own->position = origin[whence] + offset;
    return own->position;
}

int OwnRead(SDL_RWops* context, void* ptr, int size, int maxnum) {
    OwnBytes* own = static_cast<OwnBytes*>(context->hidden.unknown.data1);
    const int whole = std::min(maxnum, (int(own->bytes.size()) - own->position) / size);
    std::memcpy(ptr, own->bytes.data() + own->position, size_t(whole * size));
    own->position += whole * size;
    return whole;
}

int OwnClose(SDL_RWops* context) {
    static_cast<OwnBytes*>(context->hidden.unknown.data1)->closes++;
    SDL_FreeRW(context);
    return 0;
}

void OwnStreamsGoToTheLoader() {
    OwnBytes own;
    own.bytes = "BMnot a picture, and not one from here either";
    SDL_RWops* stream = SDL_AllocRW();
    stream->seek = OwnSeek;
    stream->read = OwnRead;
    stream->close = OwnClose;
    stream->hidden.unknown.data1 = &own;
    SDL_RWseek(stream, 2, RW_SEEK_SET); // the loader reads from where the stream stands
    CHECK(SDL_LoadBMP_RW(stream, 1) == nullptr);
    CHECK(std::strcmp(SDL_GetError(), "File is not a Windows BMP file") == 0);
    CHECK(own.closes == 1);
    CHECK(own.position == int(own.bytes.size()));
    // A damaged BMP file is refused with the reason the program gives.
    static const char cutShort[] = "BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0";
    CHECK(SDL_LoadBMP_RW(SDL_RWFromConstMem(cutShort, int(sizeof cutShort - 1)), 1) == nullptr);
    CHECK(std::strncmp(SDL_GetError(), "the file is cut short in its header", 35) == 0);
}

void Helpers() {
    setenv("KORVANE_STREAMS_TEST", "yes", 1);
    CHECK(SDL_getenv("KORVANE_STREAMS_TEST") && std::strcmp(SDL_getenv("KORVANE_STREAMS_TEST"), "yes") == 0);
    CHECK(SDL_getenv("KORVANE_UNSET_NAME") == nullptr);
    CHECK(SDL_strcasecmp("X11", "x11") == 0 && SDL_strcasecmp("x11", "dummy") > 0);
}

} // namespace

int main() {
    FileStreams();
    MemoryStreams();
    OwnStreamsGoToTheLoader();
    Helpers();
    std::printf("%s\n", failures ? "streams: FAILED" : "streams: all checks hold");
    return failures ? 1 : 0;
}
