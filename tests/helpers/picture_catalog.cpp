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
             return Largest().Depth(8, 1).Pixels(Raw({255, 0, 0, 0, 1, 0, 0, 0})).Bytes();
         },
         "encoded pixels"},
        {"Rle4Of62Bytes",
         [] {
             return Largest().Depth(4, 2).Pixels(Raw({255, 0, 0, 0, 1, 0, 0, 0})).Bytes();
         },
         "encoded pixels"},
        {"RunLengthEncodedOfEightBytes",
         [] { return Largest().Depth(8, 1).Greys(256).Pixels(std::string(8, '\0')).Bytes(); },
         "encoded pixels"},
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
