// SPDX-License-Identifier: Zlib
#ifndef KORVANE_BMPHEADERCHECK_H
#define KORVANE_BMPHEADERCHECK_H

// Judges a BMP file from its first bytes and its size, before SDL's loader is
// let near it: the loader allocates the whole picture from the header's sizes
// before it reads a pixel, so a damaged or hostile header can make it take and
// fill gigabytes. Pure: no SDL, no files.

#include <cstddef>
#include <cstdint>
#include <string>

// The most bytes the check reads from the start of a file: the 14-byte file
// header and a 40-byte information header (a 12-byte core header uses 12).
constexpr std::size_t bmpCheckedBytes = 54;

// The file size to pass when it cannot be learnt.
constexpr std::int64_t bmpSizeUnknown = -1;

// The largest width and height handed to SDL's loader.
constexpr std::int64_t bmpMaxSide = 16384;

struct BmpVerdict {
    bool load;          // whether SDL's loader may read the file
    std::string reason; // when not, why, in a few words for the one-line message
};

// `bytes` holds the file's first `count` bytes (more than bmpCheckedBytes are
// ignored); `fileSize` is the whole file's size, or bmpSizeUnknown. A file is
// loaded only when its header is whole, it is 1 to bmpMaxSide pixels a side,
// its depth and compression are a pair SDL's loader reads, and the file can
// hold what the header promises: every pixel of an uncompressed picture, or
// for a run-length encoded one at most 255 pixels per two bytes after the
// pixel offset.
BmpVerdict CheckBmpHeader(const std::uint8_t* bytes, std::size_t count, std::int64_t fileSize);

#endif
