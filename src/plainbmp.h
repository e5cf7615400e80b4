// SPDX-License-Identifier: Zlib
#ifndef KORVANE_PLAINBMP_H
#define KORVANE_PLAINBMP_H

// The plain form of a checked BMP file: the same picture in the few shapes
// that every SDL 1.2 the program runs on reads alike. Classic SDL 1.2.15 looks
// for the palette 40 bytes into any header and reads no run-length encoding,
// the browser's decoder reads neither run-length encoding nor 1 bit a pixel, and the SDLs
// disagree on the masks of some files; the plain form leaves none of that to
// them. It is a 40-byte header with the whole palette right after it for 8
// bits or fewer (run-length encoded pixels are decoded to 8 bits, top-down,
// and 1-bit ones to 8 bits in the file's own order),
// a 108-byte header holding the masks for 16 and 32 bits, and a 40-byte one
// for 24. The pixels of an uncompressed picture are the file's own, bar the
// few that PlainBmpRewrittenPixelBytes names. Pure: no SDL, no files.

#include "bmpheadercheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The headers, masks and palette of the plain form. `palette` holds the file's
// layout.paletteEntries entries; the plain palette has one for every index
// the depth names, black past the file's own.
std::string PlainBmpHeaders(const BmpLayout& layout, const std::uint8_t* palette);

// The size of the pixels that follow them.
std::int64_t PlainBmpPixelBytes(const BmpLayout& layout);

// Whether the plain form's pixels are decoded beforehand (DecodeRunLengths,
// DecodeOneBit) rather than read from the file as they are asked for.
bool PlainBmpDecodesPixels(const BmpLayout& layout);

// The size of the pixels that the plain form rewrites as they are read, or 0
// when it serves the file's own: 5-5-5 pixels are widened to 5-6-5 (classic
// SDL drew their full green a step darker than the newer SDL), and 32-bit
// pixels with alpha are laid on black, as the window beneath them is, and
// served opaque (classic SDL reads no alpha from a BMP file).
int PlainBmpRewrittenPixelBytes(const BmpLayout& layout);

// Rewrites `count` whole pixels of PlainBmpRewrittenPixelBytes each in place.
void RewritePixels(const BmpLayout& layout, std::uint8_t* pixels, std::size_t count);

// Decodes run-length encoded pixels (RLE8, or RLE4 when `rle8` is false) to one
// byte a pixel, rows top-down of PlainBmpPixelBytes / rows bytes each, placed
// as the loader of Linux's SDL places them: pixels nothing sets are index 0,
// a run past its row's end goes on into the padding and the row stored
// before it, and nothing is written outside the picture. `next(byte)` gives
// the next encoded byte, or false at the end of the data. Returns false when
// the data ends before the code for the end of the picture.
template <class NextByte>
bool DecodeRunLengths(const BmpLayout& layout, NextByte next, std::vector<std::uint8_t>& pixels);

// Widens 1-bit pixels to one byte a pixel, rows of PlainBmpPixelBytes / rows
// bytes each in the order the file stores them. Returns false when the data
// ends first.
template <class NextByte>
bool DecodeOneBit(const BmpLayout& layout, NextByte next, std::vector<std::uint8_t>& pixels);

// Decodes the pixels of a picture PlainBmpDecodesPixels names, 1-bit or
// run-length encoded, with the two above; returns why it cannot, or an empty
// text.
template <class NextByte>
std::string DecodePlainPixels(const BmpLayout& layout, NextByte next, std::vector<std::uint8_t>& pixels);

// Judges a whole file held in memory (`file`, `size` bytes) with
// CheckBmpHeader and makes its whole plain form in `plain`, for the loaders
// that are handed the whole file; returns why it cannot (leaving `plain`
// empty), or an empty text.
std::string PlainBmpOf(const std::uint8_t* file, std::size_t size, std::vector<std::uint8_t>& plain);

// ---- implementation

template <class NextByte>
std::string DecodePlainPixels(const BmpLayout& layout, NextByte next, std::vector<std::uint8_t>& pixels) {
    if (layout.bits == 1) {
        return DecodeOneBit(layout, next, pixels) ? "" : "cannot read its pixels";
    }
    return DecodeRunLengths(layout, next, pixels) ? ""
                                                  : "its run-length encoded pixels end before the code that "
                                                    "ends the picture";
}

template <class NextByte>
bool DecodeOneBit(const BmpLayout& layout, NextByte next, std::vector<std::uint8_t>& pixels) {
    const std::int64_t stride = (layout.width + 3) / 4 * 4, rowBytes = (layout.width + 31) / 32 * 4;
    pixels.assign(std::size_t(stride * layout.rows), 0);
    std::uint8_t byte = 0;
    for (std::int64_t row = 0; row < layout.rows; ++row) {
        for (std::int64_t at = 0; at < rowBytes; ++at) {
            if (!next(byte)) {
                return false;
            }
            for (std::int64_t bit = 0; bit < 8 && at * 8 + bit < layout.width; ++bit) {
                pixels[std::size_t(row * stride + at * 8 + bit)] = byte >> (7 - bit) & 1;
            }
        }
    }
    return true;
}

template <class NextByte>
bool DecodeRunLengths(const BmpLayout& layout, NextByte next, std::vector<std::uint8_t>& pixels) {
    const bool rle8 = layout.compression == bmpRle8;
    const std::int64_t stride = (layout.width + 3) / 4 * 4, end = stride * layout.rows;
    pixels.assign(std::size_t(end), 0);
    std::int64_t row = end - stride; // the bottom row comes first
    std::int64_t at = 0;
    // `count` pixels from where the row stands, alternating `first` and
    // `second`; only those inside the picture are stored.
    const auto fill = [&](int count, std::uint8_t first, std::uint8_t second) {
        const std::int64_t from = row + at;
        at += count;
        const std::int64_t low = std::max<std::int64_t>(from, 0), high = std::min(from + count, end);
        if (first == second && low < high) {
            std::memset(pixels.data() + low, first, std::size_t(high - low));
            return;
        }
        for (std::int64_t spot = low; spot < high; ++spot) {
            pixels[std::size_t(spot)] = (spot - from) % 2 ? second : first;
        }
    };
    std::uint8_t count = 0, value = 0;
    for (;;) {
        if (!next(count)) {
            return false;
        }
        if (count) { // a run of one index, or of two alternating
            if (!next(value)) {
                return false;
            }
            if (rle8) {
                fill(count, value, value);
            } else {
                fill(count, std::uint8_t(value >> 4), value & 0x0F);
            }
            continue;
        }
        if (!next(count)) {
            return false;
        }
        if (count == 0) { // end of line
            at = 0;
            row -= stride;
        } else if (count == 1) { // end of picture
            return true;
        } else if (count == 2) { // move right and up
            if (!next(value)) {
                return false;
            }
            at += value;
            if (!next(value)) {
                return false;
            }
            row -= value * stride;
        } else { // that many indices as they are, padded to two bytes
            const int bytes = rle8 ? count : (count + 1) / 2;
            for (int i = 0; i < count; ++i) {
                if ((rle8 || i % 2 == 0) && !next(value)) {
                    return false;
                }
                const std::uint8_t index = rle8 ? value : i % 2 ? value & 0x0F : value >> 4;
                fill(1, index, index);
            }
            if (bytes % 2 && !next(value)) {
                return false;
            }
        }
    }
}

#endif
