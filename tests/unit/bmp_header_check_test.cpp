// SPDX-License-Identifier: Zlib
// The header check alone: bytes and a file size in, a verdict out. No SDL.
#include "bmpheadercheck.h"

#include "bmp_bytes.h"
#include "picture_catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::int64_t GiB = std::int64_t(1) << 30;

const std::int64_t whole = -2;      // the file is exactly as long as its header promises
const std::size_t allBytes = 99999; // the check sees every byte of Headers()

struct Row {
    const char* name;
    Bmp header;
    std::int64_t fileSize; // whole, bmpSizeUnknown, or a size
    bool load;
    const char* reason = ""; // words the refusal's reason holds
    std::size_t count = allBytes;
};

BmpVerdict Judge(const Row& row) {
    const std::string bytes = row.header.Headers();
    const std::size_t count = row.count < bytes.size() ? row.count : bytes.size();
    const std::int64_t size = row.fileSize == whole ? row.header.WholeFile() : row.fileSize;
    return CheckBmpHeader(reinterpret_cast<const std::uint8_t*>(bytes.data()), count, size);
}

// The shared hostile files are judged in RefusesEveryHostileFile below; these
// rows are the further faults, each a header and a file size.
const Row rows[] = {
    // Good pictures of both header kinds, top-down and at the limits.
    {"Info24Bit", Bmp(), whole, true},
    {"InfoV4", Bmp().Info(108).Depth(32, 3), whole, true},
    {"InfoV5", Bmp().Info(124), whole, true},
    {"TopDown", Bmp().Size(8, -8), whole, true},
    {"OnePixel", Bmp().Size(1, 1), whole, true},
    {"LargestSides", Bmp().Size(16384, 16384).Depth(1).Greys(2), whole, true},
    {"LargestTopDown", Bmp().Size(16384, -16384).Depth(1).Greys(2), whole, true},
    {"Core24Bit", Bmp().Core(), whole, true},
    {"CoreOddSides", Bmp().Core().Size(16384, 3).Depth(8).Greys(256), whole, true},
    {"FollowedByPadding", Bmp(), 4096, true},

    // Not a BMP picture, or its header is not all there.
    {"OnlyMagic", Bmp(), 2, false, "cut short in its header", 2},
    {"HeaderKindCutOff", Bmp(), 17, false, "cut short in its header", 17},
    // A file shorter than the header it starts: SDL would read zeros for the
    // missing bytes and allocate from the sides it did get.
    {"Short53Bytes", Bmp(), 53, false, "cut short in its header", 53},
    {"CoreCutShortInHeader", Bmp().Core(), 25, false, "cut short in its header", 25},
    {"V4HeaderCutShort", Bmp().Info(108), 100, false, "cut short in its header"},
    {"HugeHeaderSize", Bmp().Info(0xFFFFFFF0), 4096, false, "cut short in its header"},
    {"HeaderKindSdlDoesNotRead", Bmp().Info(20), 4096, false, "kind"},
    {"HeaderSizeZero", Bmp().Info(0), 4096, false, "kind"},

    // Sides.
    {"ZeroWidth", Bmp().Size(0, 8), 4096, false, "no pixels"},
    {"ZeroHeight", Bmp().Size(8, 0), 4096, false, "no pixels"},
    {"LowestWidth", Bmp().Size(INT32_MIN, 8), 4096, false, "negative"},
    {"TooWide", Bmp().Size(16385, 1).Depth(1), whole, false, "too large"},
    {"TooHigh", Bmp().Size(1, 16385).Depth(1), whole, false, "too large"},
    {"TooHighTopDown", Bmp().Size(1, -16385).Depth(1), whole, false, "too large"},
    {"HighestHeight", Bmp().Size(8, INT32_MAX), 4096, false, "too large"},
    // A core header's sides are its bytes 18-21, unsigned.
    {"CoreTooWide", Bmp().Core().Size(16385, 8), whole, false, "too large"},
    {"CoreTooHigh", Bmp().Core().Size(8, 65535), whole, false, "too large"},

    // Depths and compressions SDL's loader does not read (every pair it does
    // read is in DepthAndCompression below).
    {"Depth0xFFFFAmpleFile", Bmp().Size(16, 16).Depth(0xFFFF), 64 * GiB, false, "65535 bits"},
    {"CoreWithDepth2", Bmp().Core().Depth(2), 4096, false, "2 bits"},

    // Uncompressed pixels must all be in the file, judged by its real size.
    {"PixelsOneByteShort", Bmp(), Bmp().WholeFile() - 1, false, "cut short (its header"},
    {"CoreCutShort", Bmp().Core().Size(300, 300), 4096, false, "cut short (its header"},
    {"TopDownCutShort", Bmp().Size(100, -100), 4096, false, "cut short (its header"},
    {"BitFieldsCutShort", Bmp().Size(100, 100).Depth(16, 3), 4096, false, "cut short (its header"},
    {"Offset2GiB", Bmp().Offset(0x80000000u), 4096, false, "cut short (its header"},
    {"OffsetHighest", Bmp().Offset(0xFFFFFFFFu), 4096, false, "cut short (its header"},
    {"Largest32BitCutShort", Bmp().Size(16384, 16384).Depth(32), GiB, false, "cut short (its header"},
    {"Largest32BitWhole", Bmp().Size(16384, 16384).Depth(32), GiB + 54, true},
    {"PaddedTo2GiB", Bmp().Size(480, 272).Depth(16, 3), 2 * GiB, true},
    {"PaddedPast2GiB", Bmp().Size(480, 272).Depth(16, 3), 2 * GiB + 300000, true},
    {"PaddedPast4GiB", Bmp().Size(480, 272).Depth(16, 3), 4 * GiB + 300000, true},
    {"OffsetHighestIn4GiBFile", Bmp().Offset(0xFFFFFFFFu).Size(480, 272).Depth(16, 3), 4 * GiB + 300000,
     true},
    {"OffsetHighestCutShortIn4GiBFile", Bmp().Offset(0xFFFFFFFFu).Size(480, 272).Depth(16, 3),
     4 * GiB + 200000, false, "cut short (its header"},
    {"SizeUnknown", Bmp(), bmpSizeUnknown, false, "size cannot be learnt"},
    {"SizeUnknownCore", Bmp().Core(), bmpSizeUnknown, false, "size cannot be learnt"},

    // Run-length encoded pixels: at most 255 from every two bytes after the
    // pixel offset.
    {"Rle8AtTheBound", Bmp().Size(255, 2).Depth(8, 1).Greys(256), 1078 + 4, true},
    {"Rle8PastTheBound", Bmp().Size(255, 3).Depth(8, 1).Greys(256), 1078 + 5, false, "encoded pixels"},
    {"Rle4AtTheBound", Bmp().Size(510, 1).Depth(4, 2).Greys(16), 118 + 4, true},
    {"Rle4PastTheBound", Bmp().Size(511, 1).Depth(4, 2).Greys(16), 118 + 4, false, "encoded pixels"},
    {"Rle8OffsetPastTheEnd", Bmp().Size(8, 8).Depth(8, 1).Greys(256).Offset(0xFFFFFFFFu), 4096, false,
     "encoded pixels"},
    {"Rle8Largest", Bmp().Size(16384, 16384).Depth(8, 1).Greys(256), 1078 + 2105376 * 2, true},
    {"Rle8SizeUnknown", Bmp().Depth(8, 1), bmpSizeUnknown, false, "size cannot be learnt"},
    // ... and no more bytes than a skip of four bytes a pixel, an end of line
    // a row and an end of picture take: decoding more would only spend time.
    {"Rle8AtTheUpperBound", Bmp().Size(3, 2).Depth(8, 1).Greys(256), 1078 + 4 * 6 + 2 * 2 + 4, true},
    {"Rle8PastTheUpperBound", Bmp().Size(3, 2).Depth(8, 1).Greys(256), 1078 + 4 * 6 + 2 * 2 + 5, false,
     "more than 3 x 2 pixels can use"},
    {"OnePixelRle8Of16MB", Bmp().Size(1, 1).Depth(8, 1).Greys(256), 1078 + (16 << 20), false,
     "more than 1 x 1 pixels can use"},
    {"Rle4PastTheUpperBound", Bmp().Size(3, 2).Depth(4, 2).Greys(16), 118 + 4 * 6 + 2 * 2 + 5, false,
     "more than 3 x 2 pixels can use"},
    // Stored top-down, SDL 2 draws it upside down; the format has no such thing.
    {"Rle8TopDown", Bmp().Size(8, -8).Depth(8, 1).Greys(256), 1078 + 64, false, "cannot be stored top-down"},
};

// One test for the whole table: each row is microseconds of work, far less
// than a test process of its own.
TEST(BmpHeaderCheck, JudgesEveryRow) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const BmpVerdict verdict = Judge(row);
        EXPECT_EQ(verdict.load, row.load) << verdict.reason;
        if (!row.load) {
            EXPECT_NE(verdict.reason.find(row.reason), std::string::npos) << verdict.reason;
        }
    }
}

// The hostile files the other tests use, each judged by its bytes and its
// real size. (Further faults are rows above.)
TEST(BmpHeaderCheck, RefusesEveryHostileFile) {
    for (const NamedPicture& picture : HostilePictures()) {
        SCOPED_TRACE(picture.name);
        const std::string bytes = picture.bytes();
        const BmpVerdict verdict = CheckBmpHeader(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                  bytes.size(), std::int64_t(bytes.size()));
        EXPECT_FALSE(verdict.load);
        ASSERT_STRNE(picture.refusal, "");
        EXPECT_NE(verdict.reason.find(picture.refusal), std::string::npos) << verdict.reason;
    }
}

// Every depth with every compression, in both header kinds: only the pairs
// SDL's loader reads pass, given a file that holds every pixel.
TEST(BmpHeaderCheck, DepthAndCompression) {
    struct Pair {
        std::uint32_t bits, compression;
    };
    const std::vector<Pair> read = {{1, 0},  {4, 0}, {8, 0}, {16, 0}, {24, 0},
                                    {32, 0}, {8, 1}, {4, 2}, {16, 3}, {32, 3}};
    for (const bool core : {false, true}) {
        for (std::uint32_t compression = 0; compression <= (core ? 0 : 7); ++compression) {
            for (const std::uint32_t bits :
                 {0u, 1u, 2u, 3u, 4u, 5u, 8u, 15u, 16u, 24u, 32u, 48u, 64u, 0xFFFFu}) {
                Bmp header;
                if (core) {
                    header.Core();
                }
                header.Size(64, 64).Depth(bits, compression).Greys(bits <= 8 ? 1u << bits : 0);
                bool sdlReads = false;
                for (const Pair& pair : read) {
                    sdlReads = sdlReads || (pair.bits == bits && pair.compression == compression);
                }
                const std::string bytes = header.Headers();
                const BmpVerdict verdict = CheckBmpHeader(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                          bytes.size(), header.WholeFile());
                EXPECT_EQ(verdict.load, sdlReads)
                    << (core ? "core header, " : "") << bits << " bits, compression " << compression << ": "
                    << verdict.reason;
            }
        }
    }
}

// Bytes past the 70 the check reads change nothing.
TEST(BmpHeaderCheck, ReadsOnlyTheHeader) {
    std::string bytes = Bmp().Headers() + std::string(200, '\xFF');
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_TRUE(CheckBmpHeader(data, bytes.size(), Bmp().WholeFile()).load);
    EXPECT_TRUE(CheckBmpHeader(data, bmpCheckedBytes, Bmp().WholeFile()).load);
}

} // namespace
