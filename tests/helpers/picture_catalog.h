// SPDX-License-Identifier: Zlib
#ifndef KORVANE_TESTS_PICTURE_CATALOG_H
#define KORVANE_TESTS_PICTURE_CATALOG_H

// The named picture files the tests share, made only when asked for: the
// header check's table, the screens' bad-picture test and the run of the real
// program with refused pictures use the hostile ones; the fuzz target starts
// from the good ones. A file has the same name wherever it is used.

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

#endif
