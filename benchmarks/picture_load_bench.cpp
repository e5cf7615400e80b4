// SPDX-License-Identifier: Zlib
// How long the screens take to load a picture file of at most a given size:
// the slowest files the picture guard lets through, a 1-bit picture (widened
// to a byte a pixel) and run-length encoded ones whose every two
// bytes are a run of 255 pixels (as many bytes as the guard allows, runs set
// pixels as often as they can), against a plain 24-bit picture of the same
// size. Also the time to refuse one pixel followed by the rest of
// the size in runs, which the guard turns away unread. CPU time, the best of
// several loads; figures only, nothing asserted.
// usage: korvane_picture_load_bench [--bytes N] [--repeats N]
#include "bmp_bytes.h"
#include "measure.h"
#include "screenpicture.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The best CPU time of `repeats` loads and frees of `bytes`, in ms, and
// whether it loaded.
double BestLoad(const std::string& bytes, int repeats, bool& loaded) {
    const char* file = "korvane-load-bench.bmp";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        const double start = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        SDL_Surface* picture = LoadPicture(file);
        loaded = picture != nullptr;
        FreePicture(picture);
        best = std::min(best, (Seconds(CLOCK_PROCESS_CPUTIME_ID) - start) * 1e3);
    }
    std::remove(file);
    return best;
}

// `bytes` of runs of 255 pixels and an end of picture.
std::string Runs(std::size_t bytes) {
    std::string runs;
    while (runs.size() + 4 <= bytes) {
        runs += "\xFF\x01";
    }
    return runs + std::string("\0\1", 2);
}

// At most `bytes` of runs that set as many pixels as such runs can: from each
// row in turn, bottom up, runs of 255 pixels on through the rows stored
// below it, up to the end of the picture, then an end of line.
std::string RunsThroughEveryRow(std::int64_t width, std::int64_t rows, std::size_t bytes) {
    const std::int64_t stride = (width + 3) / 4 * 4;
    std::string runs;
    for (std::int64_t row = rows - 1; row >= 0; --row) {
        for (std::int64_t left = (rows - row) * stride; left > 0 && runs.size() + 6 <= bytes; left -= 255) {
            runs += "\xFF\x02";
        }
        if (runs.size() + 6 > bytes) {
            break;
        }
        runs += std::string("\0\0", 2);
    }
    return runs + std::string("\0\1", 2);
}

} // namespace

int main(int argc, char** argv) {
    std::size_t size = 1 << 20;
    int repeats = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--bytes")) {
            size = std::size_t(std::atol(argv[i + 1]));
        } else if (!std::strcmp(argv[i], "--repeats")) {
            repeats = std::atoi(argv[i + 1]);
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    const std::int64_t width = 1024;
    const std::size_t headers = 14 + 40 + 256 * 4;
    const std::int64_t plainRows = std::int64_t(size - 54) / (width * 3);
    const std::int64_t oneBitRows = std::int64_t(size - 62) / (width / 8);
    // The guard lets through at most 4 bytes a pixel, 2 a row and 4 more.
    const std::size_t runBytes = size - headers;
    const std::int64_t encodedRows = std::int64_t(runBytes + 4 * width - 1) / (4 * width);
    // Rows enough that runs through every row could take all the bytes.
    std::int64_t throughRows = encodedRows;
    while (throughRows * throughRows * width / 255 < std::int64_t(runBytes) && throughRows < 16384) {
        ++throughRows;
    }
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"plain 24-bit", Bmp().Size(width, plainRows).Bytes()},
        {"1-bit", Bmp().Size(width, oneBitRows).Depth(1).Greys(2).Bytes()},
        {"RLE8 runs of 255",
         Bmp().Size(width, encodedRows).Depth(8, 1).Greys(256).Pixels(Runs(runBytes)).Bytes()},
        {"RLE8 runs of 255 through every row", Bmp()
                                                   .Size(width, throughRows)
                                                   .Depth(8, 1)
                                                   .Greys(256)
                                                   .Pixels(RunsThroughEveryRow(width, throughRows, runBytes))
                                                   .Bytes()},
        {"refused: 1 x 1 pixel and the rest runs",
         Bmp().Size(1, 1).Depth(8, 1).Greys(256).Pixels(Runs(runBytes)).Bytes()},
    };
    std::printf("loading a picture file of at most %zu bytes (CPU ms, best of %d)\n", size, repeats);
    double plain = 0;
    for (const Case& one : cases) {
        bool loaded = false;
        const double ms = BestLoad(one.bytes, repeats, loaded);
        plain = plain ? plain : ms;
        std::printf("  %-40s %8zu bytes  %s  %8.3f ms  %6.2f x plain\n", one.name, one.bytes.size(),
                    loaded ? "loaded " : "refused", ms, ms / plain);
    }
    SDL_Quit();
    return 0;
}
