// SPDX-License-Identifier: Zlib
#include "picture_catalog.h"

#include "bmp_bytes.h"

#include <cstdint>
#include <initializer_list>
#include <random>

namespace {

std::string Raw(std::initializer_list<int> bytes) {
    std::string out;
    for (const int byte : bytes) {
        out += char(byte);
    }
    return out;
}

std::string RandomBytes(std::size_t count) {
    std::mt19937 random(7);
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += char(random());
    }
    return bytes;
}

// The largest sides the check lets through, where the header is all there is.
Bmp Largest() { return Bmp().Size(16384, 16384); }

// 20 x 10 run-length encoded pixels, with a palette of every colour their
// depth can name.
std::string Encoded(std::uint32_t bits, std::uint32_t compression, std::string pixels) {
    return Bmp().Size(20, 10).Depth(bits, compression).Greys(1u << bits).Pixels(std::move(pixels)).Bytes();
}

} // namespace

const std::vector<NamedPicture>& HostilePictures() {
    static const std::vector<NamedPicture> pictures = {
        {"Empty", [] { return std::string(); }, "empty"},
        {"RandomBytesAfterMagic", [] { return "BM" + RandomBytes(4000); }, "negative"},
        {"WrongMagic", [] { return Bmp().Magic("XY").Bytes(); }, "\"BM\""},
        {"HeaderCutShort", [] { return Bmp().Bytes(30); }, "cut short in its header"},
        // Shorter than its header: SDL's loader would take zeros for the rest
        // and allocate from the sides it did get.
        {"ShortHeader16000Square", [] { return Bmp().Size(16000, 16000).Depth(32).Bytes(33); },
         "cut short in its header"},
        {"ShortHeader30000x25000", [] { return Bmp().Size(30000, 25000).Depth(32).Bytes(33); },
         "cut short in its header"},
        {"CoreHeader65535Square", [] { return Bmp().Core().Size(65535, 65535).Pixels("").Bytes(); },
         "too large"},
        {"PixelsCutShort", [] { return Bmp().Bytes(100); }, "cut short (its header"},
        {"AbsurdSize", [] { return Bmp().Size(200000, 200000).Bytes(4096); }, "too large"},
        {"AbsurdSizeRunLengthEncoded",
         [] { return Bmp().Size(100000, 100000).Depth(8, 1).Greys(256).Bytes(4096); }, "too large"},
        {"NegativeWidth", [] { return Bmp().Size(-8, 8).Bytes(); }, "negative"},
        {"HeightMinus2To31",
         [] {
             return Bmp().Size(8, INT32_MIN).Pixels(Raw({0, 0, 0, 0})).Bytes();
         },
         "too large"},
        {"PixelOffsetPastTheEnd", [] { return Bmp().Offset(1 << 30).Bytes(); }, "cut short (its header"},
        {"PixelsAt2GiB",
         [] {
             return Bmp().Size(480, 272).Offset(std::int64_t(1) << 31).Pixels(Raw({0, 0, 0, 0})).Bytes();
         },
         "cut short (its header"},
        {"Depth65535",
         [] {
             return Largest().Depth(0xFFFF).Pixels(Raw({0, 0, 0, 0})).Bytes();
         },
         "65535 bits"},
        {"Jpeg16384Square", [] { return Largest().Depth(32, 4).Pixels(std::string(16, '\0')).Bytes(); },
         "JPEG"},
        {"Png16384Square", [] { return Largest().Depth(32, 5).Pixels(std::string(16, '\0')).Bytes(); },
         "PNG"},
        {"Compression6", [] { return Largest().Depth(32, 6).Pixels(std::string(16, '\0')).Bytes(); },
         "compression 6"},
        {"Rle8At32Bits", [] { return Largest().Depth(32, 1).Pixels(std::string(16, '\0')).Bytes(); },
         "32 bits per pixel with RLE8"},
        // Run-length encoded pixels: at most 255 from every two bytes.
        {"Rle8Of62Bytes",
         [] {
             return Largest().Depth(8, 1).Greys(256).Pixels(Raw({255, 0, 0, 0, 1, 0, 0, 0})).Bytes();
         },
         "encoded pixels"},
        {"Rle4Of62Bytes",
         [] {
             return Largest().Depth(4, 2).Greys(16).Pixels(Raw({255, 0, 0, 0, 1, 0, 0, 0})).Bytes();
         },
         "encoded pixels"},
        {"RunLengthEncodedOfEightBytes",
         [] { return Largest().Depth(8, 1).Greys(256).Pixels(std::string(8, '\0')).Bytes(); },
         "encoded pixels"},
        // What a fuzzing run found getting past a header-only check. Masks
        // past the end of a 56-byte file: classic SDL takes stack bytes for
        // them.
        {"BitFieldsMasksPastTheEnd", [] { return Bmp().Size(1, 1).Depth(32, 3).Bytes(56); },
         "cut short in its"},
        // Masks of more than 8 bits a channel: an out-of-range shift in
        // classic SDL, a refusal in the newer one.
        {"BitFieldsTenBitsAChannel",
         [] {
             return Bmp().Size(2, 2).Depth(32, 3).Masks({0x3FF00000, 0xFFC00, 0x3FF}).Bytes();
         },
         "no 32-bit format"},
        {"BitFieldsOverlapping",
         [] {
             return Bmp().Size(2, 2).Depth(16, 3).Masks({0xFFFF, 0xFFFF, 0xFFFF}).Bytes();
         },
         "no 16-bit format"},
        // A 1 x 1 picture followed by far more runs than it can use: decoding
        // would only spend time.
        {"OnePixelWithManyRuns",
         [] {
             std::string runs;
             for (int i = 0; i < 2048; ++i) {
                 runs += Raw({255, 1});
             }
             return Bmp().Size(1, 1).Depth(8, 1).Greys(256).Pixels(runs + Raw({0, 1})).Bytes();
         },
         "more than 1 x 1 pixels can use"},
        {"RunLengthEncodedTopDown", [] { return Bmp().Size(4, -2).Depth(8, 1).Greys(256).Bytes(); },
         "top-down"},
        {"PixelOffsetZero", [] { return Bmp().Size(4, 4).Offset(0).Bytes(); }, "inside its header"},
        {"PixelsInsideThePalette",
         [] { return Bmp().Size(4, 4).Depth(8).Greys(256).Offset(54 + 16).Bytes(); },
         "inside its header, masks or palette"},
        {"PaletteCutShort", [] { return Bmp().Depth(8).Greys(256).Bytes(300); }, "cut short in its palette"},
        {"MoreColoursThanTheDepthNames", [] { return Bmp().Size(4, 4).Depth(4).Greys(17).Bytes(); },
         "more than 4 bits"},
        {"Os2HeaderWithCompression3", [] { return Bmp().Info(64).Size(4, 4).Depth(16, 3).Bytes(); }, "OS/2"},
    };
    return pictures;
}

const std::vector<NamedPicture>& GoodPictures() {
    static const std::vector<NamedPicture> pictures = {
        {"Uncompressed1Bit", [] { return Bmp().Size(17, 5).Depth(1).Greys(2).Bytes(); }},
        {"Uncompressed4Bit", [] { return Bmp().Size(9, 5).Depth(4).Greys(16).Bytes(); }},
        {"Uncompressed8Bit", [] { return Bmp().Size(7, 3).Depth(8).Greys(256).Bytes(); }},
        {"Uncompressed16Bit", [] { return Bmp().Size(5, 4).Depth(16).Bytes(); }},
        {"Uncompressed24BitTopDown", [] { return Bmp().Size(6, -4).Bytes(); }},
        {"Uncompressed32Bit", [] { return Bmp().Size(3, 3).Depth(32).Bytes(); }},
        {"BitFields16BitAfter40ByteHeader",
         [] {
             return Bmp().Size(5, 4).Depth(16, 3).Masks({0xF800, 0x07E0, 0x001F}).Bytes();
         }},
        {"BitFields32BitV4",
         [] {
             return Bmp()
                 .Info(108)
                 .Size(4, 4)
                 .Depth(32, 3)
                 .Masks({0xFF0000, 0xFF00, 0xFF, 0xFF000000})
                 .Bytes();
         }},
        {"Uncompressed24BitV5", [] { return Bmp().Info(124).Size(3, 2).Bytes(); }},
        {"Core24Bit", [] { return Bmp().Core().Size(4, 4).Bytes(); }},
        {"Core8Bit", [] { return Bmp().Core().Size(5, 3).Depth(8).Greys(256).Bytes(); }},
        // A run, a literal run, a skip, end of line, end of picture.
        {"Rle8",
         [] { return Encoded(8, 1, Raw({20, 7, 0, 4, 1, 2, 3, 4, 0, 0, 0, 2, 3, 2, 10, 9, 0, 0, 0, 1})); }},
        {"Rle4",
         [] {
             return Encoded(
                 4, 2, Raw({20, 0x12, 0, 6, 0x34, 0x56, 0x78, 0, 0, 0, 0, 2, 3, 2, 8, 0x9A, 0, 0, 0, 1}));
         }},
    };
    return pictures;
}

namespace {

// Eight colours that survive every depth exactly, in an order in which a
// palette read from the wrong place shows: red, green, blue, white, black,
// yellow, cyan, magenta.
const std::uint32_t eightColours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF,
                                      0x000000, 0xFFFF00, 0x00FFFF, 0xFF00FF};

// 13 x 6 pixels: each row starts with a run of its own colour, longer the
// lower the row, then changes colour every pixel; no row or column mirrors
// another, so a picture drawn upside down or shifted shows.
const int tableWidth = 13, tableHeight = 6;
int ColourIndex(int x, int y) { return x < y + 3 ? y % 8 : (x * 3 + y) % 8; }

struct Storage {
    std::string name;
    std::uint32_t bits, compression;
    std::vector<std::uint32_t> masks; // red, green, blue, alpha
    bool topDown = false;
    bool gap =
        false; // the pixels start 12 bytes after the header, past a 565 set of masks that is no part of it
};

std::uint32_t Transparent(int x, int y) { return (x + y) % 5 == 0; }

// One pixel as `masks` store it; transparent where the masks have alpha.
std::uint32_t Packed(std::uint32_t rgb, const std::vector<std::uint32_t>& masks, bool clear) {
    std::uint32_t out = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const std::uint32_t mask = masks[size_t(channel)];
        if (!mask) {
            continue;
        }
        const std::uint32_t value = channel == 3 ? (clear ? 0 : 0xFF) : rgb >> (16 - 8 * channel) & 0xFF;
        int shift = 0, width = 0;
        while (!(mask >> shift & 1)) {
            ++shift;
        }
        while (shift + width < 32 && mask >> (shift + width) & 1) {
            ++width;
        }
        out |= (value >> (8 - width)) << shift;
    }
    return out;
}

// Run-length encodes one row of indices: runs of two or more, other stretches
// of three or more as they are, padded to two bytes.
void EncodeRow(std::string& out, const std::vector<int>& row, bool rle8) {
    const auto put = [&](int byte) { out += char(byte); };
    const auto pack = [&](const std::vector<int>& indices) {
        for (size_t i = 0; i < indices.size(); i += rle8 ? 1 : 2) {
            put(rle8 ? indices[i] : indices[i] << 4 | (i + 1 < indices.size() ? indices[i + 1] : 0));
        }
    };
    size_t x = 0;
    while (x < row.size()) {
        size_t run = 1;
        while (x + run < row.size() && row[x + run] == row[x]) {
            ++run;
        }
        if (run >= 2 || x + 1 == row.size()) {
            put(int(run));
            put(rle8 ? row[x] : row[x] << 4 | row[x]);
            x += run;
            continue;
        }
        size_t literal = 1;
        while (x + literal < row.size() &&
               (x + literal + 1 == row.size() || row[x + literal] != row[x + literal + 1])) {
            ++literal;
        }
        if (literal < 3) {
            put(1);
            put(rle8 ? row[x] : row[x] << 4);
            ++x;
            continue;
        }
        put(0);
        put(int(literal));
        const size_t before = out.size();
        pack(std::vector<int>(row.begin() + long(x), row.begin() + long(x + literal)));
        if ((out.size() - before) % 2) {
            put(0);
        }
        x += literal;
    }
    put(0);
    put(0); // end of line
}

ComparedPicture Stored(std::uint32_t header, const Storage& storage) {
    const std::uint32_t bits = storage.bits;
    const bool indexed = bits <= 8;
    const bool encoded = storage.compression == 1 || storage.compression == 2;
    const std::uint32_t used = bits == 1 ? 2 : 8;
    std::vector<std::uint32_t> palette;
    if (indexed) {
        // A 1-bit picture in red and cyan; a core header has no count of
        // entries, so it has one for every index.
        palette = bits == 1 ? std::vector<std::uint32_t>{0xFF0000, 0x00FFFF}
                            : std::vector<std::uint32_t>(eightColours, eightColours + 8);
        if (header == 12) {
            palette.resize(size_t(1) << bits, 0);
        }
    }
    const auto colourAt = [&](int x, int y) {
        return indexed ? palette[size_t(ColourIndex(x, y)) % used] : eightColours[ColourIndex(x, y)];
    };

    ComparedPicture picture;
    picture.name = "Header" + std::to_string(header) + storage.name;
    picture.expected = {tableWidth, tableHeight, {}};
    const bool alpha = storage.masks.size() == 4 && storage.masks[3];
    for (int y = 0; y < tableHeight; ++y) {
        for (int x = 0; x < tableWidth; ++x) {
            const bool clear = alpha && Transparent(x, y);
            picture.expected.pixels.push_back(clear && bits == 32 ? 0 : colourAt(x, y));
        }
    }
    picture.linuxReadsItOtherwise = alpha && bits == 16;

    std::string pixels;
    for (int i = 0; i < tableHeight; ++i) {
        const int y = storage.topDown ? i : tableHeight - 1 - i;
        if (encoded) {
            std::vector<int> row;
            for (int x = 0; x < tableWidth; ++x) {
                row.push_back(ColourIndex(x, y) % int(used));
            }
            EncodeRow(pixels, row, storage.compression == 1);
            continue;
        }
        std::string row;
        std::uint32_t bitsHeld = 0, held = 0;
        for (int x = 0; x < tableWidth; ++x) {
            if (indexed) {
                held = held << bits | std::uint32_t(ColourIndex(x, y)) % used;
                bitsHeld += bits;
                if (bitsHeld == 8) {
                    row += char(held), held = 0, bitsHeld = 0;
                }
                continue;
            }
            std::vector<std::uint32_t> masks = storage.masks;
            if (masks.empty()) {
                masks = bits == 16 ? std::vector<std::uint32_t>{0x7C00, 0x03E0, 0x001F, 0}
                                   : std::vector<std::uint32_t>{0xFF0000, 0xFF00, 0xFF, 0};
            }
            const std::uint32_t value = Packed(colourAt(x, y), masks, alpha && Transparent(x, y));
            for (std::uint32_t byte = 0; byte < bits / 8; ++byte) {
                row += char(value >> (8 * byte));
            }
        }
        if (bitsHeld) {
            row += char(held << (8 - bitsHeld));
        }
        row.resize((row.size() + 3) / 4 * 4, '\0');
        pixels += row;
    }
    if (encoded) {
        pixels += std::string("\0\1", 2); // end of picture
    }

    if (storage.gap) {
        pixels = Raw({0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0}) + pixels;
    }
    Bmp file;
    file.Info(header)
        .Size(tableWidth, storage.topDown ? -tableHeight : tableHeight)
        .Depth(bits, storage.compression);
    if (indexed) {
        file.Palette(palette);
    }
    if (storage.compression == 3) {
        file.masks.clear();
        const size_t count = header >= 56 ? 4 : 3;
        for (size_t i = 0; i < count; ++i) {
            for (int byte = 0; byte < 4; ++byte) {
                file.masks += char(storage.masks[i] >> (8 * byte));
            }
        }
    }
    if (storage.gap) {
        file.Offset(std::int64_t(Bmp(file).Pixels("").Bytes().size()) + 12);
    }
    picture.bytes = file.Pixels(pixels).Bytes();
    return picture;
}

} // namespace

std::vector<ComparedPicture> ComparedPictures() {
    const std::vector<Storage> storages = {
        {"Uncompressed1Bit", 1, 0, {}},
        {"Uncompressed4Bit", 4, 0, {}},
        {"Uncompressed8Bit", 8, 0, {}},
        {"Uncompressed8BitTopDown", 8, 0, {}, true},
        {"Rle4", 4, 2, {}},
        {"Rle8", 8, 1, {}},
        {"Uncompressed16Bit", 16, 0, {}},
        {"Uncompressed16BitAfterAGap", 16, 0, {}, false, true},
        {"BitFields16Bit565", 16, 3, {0xF800, 0x07E0, 0x001F, 0}},
        {"BitFields16BitBgr555", 16, 3, {0x001F, 0x03E0, 0x7C00, 0}},
        {"BitFields16Bit1555", 16, 3, {0x7C00, 0x03E0, 0x001F, 0x8000}},
        {"Uncompressed24Bit", 24, 0, {}},
        {"Uncompressed24BitTopDown", 24, 0, {}, true},
        {"Uncompressed32Bit", 32, 0, {}},
        {"BitFields32BitBgrx", 32, 3, {0xFF00, 0xFF0000, 0xFF000000, 0}},
        {"BitFields32BitArgb", 32, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
    };
    std::vector<ComparedPicture> pictures;
    for (const std::uint32_t header : {12u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        for (const Storage& storage : storages) {
            const bool core = header == 12, os2 = header == 64;
            const bool masked = storage.compression == 3;
            const bool alpha = masked && storage.masks[3];
            // A core header holds 1, 4, 8 and 24 bits, uncompressed, and
            // stores no picture top-down; an OS/2 one has no masks; only a
            // header of 56 bytes or more holds an alpha mask.
            if ((core &&
                 (storage.compression || storage.bits == 16 || storage.bits == 32 || storage.topDown)) ||
                (os2 && masked) || (alpha && header < 56)) {
                continue;
            }
            pictures.push_back(Stored(header, storage));
        }
    }
    return pictures;
}
