// SPDX-License-Identifier: Zlib
#ifndef KORVANE_BMPHEADERCHECK_H
#define KORVANE_BMPHEADERCHECK_H

// Judges a BMP file from its first bytes and its size, before SDL's loader is
// let near it: the loader allocates the whole picture from the header's sizes
// before it reads a pixel, so a damaged or hostile header can make it take and
// fill gigabytes, and each SDL 1.2 reads some headers its own way. Pure: no
// SDL, no files.

#include <cstddef>
#include <cstdint>
#include <string>

// The most bytes the check reads from the start of a file: the 14-byte file
// header, an information header's first 40 bytes and 16 bytes of bit-field
// masks, inside a longer header or after a 40-byte one (a 12-byte core header
// uses 12).
constexpr std::size_t bmpCheckedBytes = 70;

// The file size to pass when it cannot be learnt.
constexpr std::int64_t bmpSizeUnknown = -1;

// The largest width and height handed to SDL's loader.
constexpr std::int64_t bmpMaxSide = 16384;

// Compression codes of the information header.
enum : std::uint32_t { bmpUncompressed = 0, bmpRle8 = 1, bmpRle4 = 2, bmpBitFields = 3 };

// What a loadable file holds and where, as SDL draws it.
struct BmpLayout {
    std::int64_t width = 0, rows = 0;
    bool topDown = false;
    std::uint32_t bits = 0, compression = bmpUncompressed;
    // The palette of a picture of 8 bits or fewer: entries of 3 bytes (core
    // header) or 4, blue first.
    std::int64_t paletteAt = 0;
    std::uint32_t paletteEntries = 0, paletteEntryBytes = 0;
    std::int64_t pixelsAt = 0;
    // Red, green, blue and alpha of a 16- or 32-bit picture: from its bit
    // fields, or the format's defaults. 16-bit alpha is dropped: classic SDL
    // never reads it.
    std::uint32_t masks[4] = {};
};

struct BmpVerdict {
    bool load;          // whether the file may be read
    std::string reason; // when not, why, in a few words for the one-line message
    BmpLayout layout;   // when it may
};

// `bytes` holds the file's first `count` bytes (more than bmpCheckedBytes are
// ignored); `fileSize` is the whole file's size, or bmpSizeUnknown. A file is
// loaded only when its header, masks and palette are whole and its pixels
// start after them, it is 1 to bmpMaxSide pixels a side, its depth and
// compression are a pair SDL's loader reads, its masks are a pixel format
// every SDL 1.2 reads alike, and the file can hold what the header promises:
// every pixel of an uncompressed picture, or for a run-length encoded one at
// most 255 pixels per two bytes and no more bytes than encoding each pixel on
// its own could take. A run-length encoded picture stored top-down is refused.
BmpVerdict CheckBmpHeader(const std::uint8_t* bytes, std::size_t count, std::int64_t fileSize);

// The most bytes of run-length encoded pixels a picture of these sides may
// have: a skip of four bytes for each pixel, an end of line for each row and
// an end of picture.
std::int64_t BmpMostEncodedBytes(std::int64_t width, std::int64_t rows);

#endif
