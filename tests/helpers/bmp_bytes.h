// SPDX-License-Identifier: Zlib
#ifndef KORVANE_TESTS_BMP_BYTES_H
#define KORVANE_TESTS_BMP_BYTES_H

// Builds BMP files field by field, so that tests can make good pictures of
// every kind SDL's loader reads and also every way of getting one wrong.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

struct Bmp {
    std::string magic = "BM";
    std::uint32_t infoSize =
        40; // 12: a core header, with 16-bit sides; 52, 56, 64 (OS/2), 108 (V4), 124 (V5)
    std::int64_t width = 8, height = 8;       // a negative height stores the rows top-down
    std::uint32_t bits = 24, compression = 0; // 1: RLE8, 2: RLE4, 3: bit fields, 4: JPEG, 5: PNG
    std::int64_t offset = -1;                 // where the header says the pixels start; -1: where they do
    std::uint32_t greys = 0;                  // palette entries, from black to white
    std::vector<std::uint32_t> colours;       // or these palette entries, as 0xRRGGBB
    std::string
        masks; // bit-field masks, inside a header of 52 bytes or more, else after it; unset: RGB565 or XRGB
    std::optional<std::string> pixels; // unset: every pixel byte 0x80, or runs of them when encoded

    Bmp& Core() { return infoSize = 12, *this; }
    Bmp& Info(std::uint32_t size) { return infoSize = size, *this; }
    Bmp& Size(std::int64_t across, std::int64_t rows) { return width = across, height = rows, *this; }
    Bmp& Depth(std::uint32_t depth, std::uint32_t compressedAs = 0) {
        return bits = depth, compression = compressedAs, *this;
    }
    Bmp& Offset(std::int64_t at) { return offset = at, *this; }
    Bmp& Magic(std::string text) { return magic = std::move(text), *this; }
    Bmp& Greys(std::uint32_t count) { return greys = count, *this; }
    Bmp& Palette(std::vector<std::uint32_t> entries) { return colours = std::move(entries), *this; }
    Bmp& Masks(std::initializer_list<std::uint32_t> each);
    Bmp& Pixels(std::string bytes) { return pixels = std::move(bytes), *this; }

    // What the header check reads: the file's first bmpCheckedBytes (70).
    std::string Headers() const;

    // The whole file, or its first `length` bytes; pixels past those are
    // never made, so a cut-down absurd picture costs nothing.
    std::string Bytes(std::size_t length = SIZE_MAX) const;

    // The size of an uncompressed picture's pixel array (rows padded to 4
    // bytes), and of a file that holds all of it.
    std::int64_t PixelBytes() const;
    std::int64_t WholeFile() const;

  private:
    std::uint32_t PaletteEntries() const;
    std::uint32_t InfoBytes() const;
    bool MasksInside() const;
    std::string MaskBytes() const;
    std::uint32_t PixelOffset() const;
    std::string FileAndInfoHeader(std::uint64_t fileSize, std::uint64_t pixelSize) const;
    std::string MadePixels(std::size_t most) const;
};

#endif
