// SPDX-License-Identifier: Zlib
// Feeds arbitrary files through the screens' whole picture path: the header
// check, SDL's BMP loader, a blit onto a 480x272 16-bit screen, and the free.
// The plain form made of the whole file in memory, as the browser build's
// loader makes it, must be the very bytes the checked file's stream serves.
#include "checkedpicturefile.h"
#include "plainbmp.h"
#include "screenpicture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

SDL_Surface* screen = nullptr;
std::string picturePath;

void ExpectOnePlainForm(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> fromMemory, fromStream;
    const bool made = PlainBmpOf(data, size, fromMemory).empty();
    SDL_RWops* stream = OpenCheckedPicture(picturePath.c_str());
    if (stream) {
        std::uint8_t buffer[4096];
        for (int got; (got = SDL_RWread(stream, buffer, 1, sizeof buffer)) > 0;) {
            fromStream.insert(fromStream.end(), buffer, buffer + got);
        }
        SDL_RWclose(stream);
    }
    if (made != (stream != nullptr) || fromMemory != fromStream) { // a refusal leaves both empty
        std::fprintf(
            stderr, "the plain form in memory (%s, %zu bytes) differs from the stream's (%s, %zu bytes)\n",
            made ? "made" : "refused", fromMemory.size(), stream ? "opened" : "refused", fromStream.size());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !(screen = SDL_SetVideoMode(480, 272, 16, 0))) {
        std::fprintf(stderr, "no dummy screen: %s\n", SDL_GetError());
        std::abort();
    }
    // LoadPicture reads a named file, so each input is written to one; a
    // memory-backed folder keeps that cheap.
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : P_tmpdir;
    picturePath = std::string(folder) + "/korvane-fuzz-" + std::to_string(getpid()) + ".bmp";
    std::atexit([] { std::remove(picturePath.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(picturePath.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror(picturePath.c_str());
        std::abort();
    }
    ExpectOnePlainForm(data, size);
    SDL_Surface* picture = LoadPicture(picturePath.c_str());
    DrawPicture(picture, screen);
    FreePicture(picture);
    return 0;
}
