// SPDX-License-Identifier: Zlib
#ifndef KORVANE_TESTS_PICTURE_CATALOG_H
#define KORVANE_TESTS_PICTURE_CATALOG_H

// The named picture files the tests share, made only when asked for: the
// header check's table, the screens' bad-picture test and the run of the real
// program with refused pictures use the hostile ones; the fuzz target starts
// from the good ones. A file has the same name wherever it is used.

#include <cstdint>
#include <string>
#include <vector>

struct NamedPicture {
    const char* name;
    std::string (*bytes)();
    const char* refusal = ""; // for a hostile file, words the header check's reason holds
};

// Files the program must refuse before SDL's loader sees them, each the
// smallest that shows one fault a damaged or hostile file could have.
const std::vector<NamedPicture>& HostilePictures();

// Small good pictures of every depth, compression and header kind SDL's
// loader reads.
const std::vector<NamedPicture>& GoodPictures();

// What a picture must show: 0xRRGGBB for each pixel, the top row first, where
// transparent pixels show the black window beneath.
struct ExpectedImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

struct ComparedPicture {
    std::string name;
    std::string bytes;
    ExpectedImage expected;
    // Linux's SDL (1.2.50 and later) reads the file itself otherwise: it
    // honours the alpha of 16-bit pixels, which classic SDL cannot.
    bool linuxReadsItOtherwise = false;
};

// One small picture stored in every way the table of header sizes (12, 40, 52,
// 56, 64, 108, 124 bytes) and depths and compressions allows, each with the
// image it must show.
std::vector<ComparedPicture> ComparedPictures();

#endif
