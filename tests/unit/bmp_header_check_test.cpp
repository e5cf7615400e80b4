// SPDX-License-Identifier: Zlib
// The header check alone: bytes and a file size in, a verdict out. No SDL.
#include "bmpheadercheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::int64_t GiB = std::int64_t(1) << 30;

// The first bytes of a BMP file: the file header and a core (12-byte) or
// longer information header, of which the check reads the first 40 bytes.
struct Header {
    std::uint32_t infoSize = 40;
    std::int64_t width = 8, height = 8; // 16 bits each in a core header, else 32
    std::uint32_t bits = 24, compression = 0;
    std::uint32_t offset = 54;
    std::string magic = "BM";

    Header& Core() { return infoSize = 12, offset = 26, *this; }
    Header& Info(std::uint32_t size) { return infoSize = size, offset = 14 + size, *this; }
    Header& Size(std::int64_t across, std::int64_t down) { return width = across, height = down, *this; }
    Header& Depth(std::uint32_t depth, std::uint32_t compressedAs = 0) {
        return bits = depth, compression = compressedAs, *this;
    }
    Header& Offset(std::uint32_t at) { return offset = at, *this; }
    Header& Magic(std::string text) { return magic = std::move(text), *this; }

    std::string Bytes() const {
        std::string out = magic;
        Put(out, 0, 4); // the file size the header claims: SDL ignores it
        Put(out, 0, 4);
        Put(out, offset, 4);
        Put(out, infoSize, 4);
        const int side = infoSize == 12 ? 2 : 4;
        Put(out, std::uint64_t(width), side);
        Put(out, std::uint64_t(height), side);
        Put(out, 1, 2);
        Put(out, bits, 2);
        if (infoSize != 12) {
            Put(out, compression, 4);
            out.append(20, '\0');
        }
        return out;
    }

    // Bytes of an uncompressed picture's pixel array: rows padded to 4 bytes.
    std::int64_t PixelBytes() const { return (width * bits + 31) / 32 * 4 * (height < 0 ? -height : height); }
    std::int64_t WholeFile() const { return offset + PixelBytes(); }

    static void Put(std::string& out, std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            out += char(value >> (8 * i) & 0xFF);
        }
    }
};

const std::int64_t whole = -2;      // the file is exactly as long as its header promises
const std::size_t allBytes = 99999; // the check sees every byte Header makes

struct Row {
    const char* name;
    Header header;
    std::int64_t fileSize; // whole, bmpSizeUnknown, or a size
    bool load;
    const char* reason = ""; // words the refusal's reason holds
    std::size_t count = allBytes;
};

BmpVerdict Judge(const Row& row) {
    const std::string bytes = row.header.Bytes();
    const std::size_t count = row.count < bytes.size() ? row.count : bytes.size();
    const std::int64_t size = row.fileSize == whole ? row.header.WholeFile() : row.fileSize;
    return CheckBmpHeader(reinterpret_cast<const std::uint8_t*>(bytes.data()), count, size);
}

const Row rows[] = {
    // Good pictures of both header kinds, top-down and at the limits.
    {"Info24Bit", Header(), whole, true},
    {"InfoV4", Header().Info(108).Depth(32, 3), whole, true},
    {"InfoV5", Header().Info(124), whole, true},
    {"TopDown", Header().Size(8, -8), whole, true},
    {"OnePixel", Header().Size(1, 1), whole, true},
    {"LargestSides", Header().Size(16384, 16384).Depth(1), whole, true},
    {"LargestTopDown", Header().Size(16384, -16384).Depth(1), whole, true},
    {"Core24Bit", Header().Core(), whole, true},
    {"CoreOddSides", Header().Core().Size(16384, 3).Depth(8), whole, true},
    {"FollowedByPadding", Header(), 4096, true},

    // Not a BMP picture, or its header is not all there.
    {"Empty", Header(), 0, false, "empty", 0},
    {"WrongMagic", Header().Magic("XY"), whole, false, "\"BM\""},
    {"OnlyMagic", Header(), 2, false, "cut short in its header", 2},
    {"HeaderKindCutOff", Header(), 17, false, "cut short in its header", 17},
    // A file shorter than the header it starts: SDL would read zeros for the
    // missing bytes and allocate from the sides it did get.
    {"Short16000Square32Bit", Header().Size(16000, 16000).Depth(32), 33, false, "cut short in its header",
     33},
    {"Short30000x25000", Header().Size(30000, 25000).Depth(32), 33, false, "cut short in its header", 33},
    {"Short53Bytes", Header(), 53, false, "cut short in its header", 53},
    {"CoreCutShortInHeader", Header().Core(), 25, false, "cut short in its header", 25},
    {"V4HeaderCutShort", Header().Info(108), 100, false, "cut short in its header"},
    {"HugeHeaderSize", Header().Info(0xFFFFFFF0), 4096, false, "cut short in its header"},
    {"HeaderKindSdlDoesNotRead", Header().Info(20), 4096, false, "kind"},
    {"HeaderSizeZero", Header().Info(0), 4096, false, "kind"},

    // Sides.
    {"ZeroWidth", Header().Size(0, 8), 4096, false, "no pixels"},
    {"ZeroHeight", Header().Size(8, 0), 4096, false, "no pixels"},
    {"NegativeWidth", Header().Size(-8, 8), 4096, false, "negative"},
    {"LowestWidth", Header().Size(INT32_MIN, 8), 4096, false, "negative"},
    {"TooWide", Header().Size(16385, 1).Depth(1), whole, false, "too large"},
    {"TooHigh", Header().Size(1, 16385).Depth(1), whole, false, "too large"},
    {"TooHighTopDown", Header().Size(1, -16385).Depth(1), whole, false, "too large"},
    {"LowestHeight", Header().Size(8, INT32_MIN), 4096, false, "too large"},
    {"HighestHeight", Header().Size(8, INT32_MAX), 4096, false, "too large"},
    {"Absurd", Header().Size(200000, 200000), 4096, false, "too large"},
    // A core header's sides are its bytes 18-21, unsigned.
    {"CoreTooWide", Header().Core().Size(16385, 8), whole, false, "too large"},
    {"CoreTooHigh", Header().Core().Size(8, 65535), whole, false, "too large"},

    // Depths and compressions SDL's loader does not read (every pair it does
    // read is in DepthAndCompression below).
    {"Jpeg16384", Header().Size(16384, 16384).Depth(32, 4), 70, false, "JPEG"},
    {"Png16384", Header().Size(16384, 16384).Depth(32, 5), 70, false, "PNG"},
    {"Compression6", Header().Size(16384, 16384).Depth(32, 6), 70, false, "compression 6"},
    {"Rle8With32Bits", Header().Size(16384, 16384).Depth(32, 1), 70, false, "32 bits per pixel with RLE8"},
    {"Depth0xFFFF", Header().Size(16384, 16384).Depth(0xFFFF), 4096, false, "65535 bits"},
    {"Depth0xFFFFAmpleFile", Header().Size(16, 16).Depth(0xFFFF), 64 * GiB, false, "65535 bits"},
    {"CoreWithDepth2", Header().Core().Depth(2), 4096, false, "2 bits"},

    // Uncompressed pixels must all be in the file, judged by its real size.
    {"PixelsCutShort", Header(), Header().WholeFile() - 1, false, "cut short (its header"},
    {"CoreCutShort", Header().Core().Size(300, 300), 4096, false, "cut short (its header"},
    {"TopDownCutShort", Header().Size(100, -100), 4096, false, "cut short (its header"},
    {"BitFieldsCutShort", Header().Size(100, 100).Depth(16, 3), 4096, false, "cut short (its header"},
    {"OffsetPastTheEnd", Header().Offset(1 << 30), 4096, false, "cut short (its header"},
    {"Offset2GiB", Header().Offset(0x80000000u), 4096, false, "cut short (its header"},
    {"OffsetHighest", Header().Offset(0xFFFFFFFFu), 4096, false, "cut short (its header"},
    {"Largest32BitCutShort", Header().Size(16384, 16384).Depth(32), GiB, false, "cut short (its header"},
    {"Largest32BitWhole", Header().Size(16384, 16384).Depth(32), GiB + 54, true},
    {"PaddedTo2GiB", Header().Size(480, 272).Depth(16, 3), 2 * GiB, true},
    {"PaddedPast2GiB", Header().Size(480, 272).Depth(16, 3), 2 * GiB + 300000, true},
    {"PaddedPast4GiB", Header().Size(480, 272).Depth(16, 3), 4 * GiB + 300000, true},
    {"OffsetHighestIn4GiBFile", Header().Offset(0xFFFFFFFFu).Size(480, 272).Depth(16, 3), 4 * GiB + 300000,
     true},
    {"OffsetHighestCutShortIn4GiBFile", Header().Offset(0xFFFFFFFFu).Size(480, 272).Depth(16, 3),
     4 * GiB + 200000, false, "cut short (its header"},
    {"SizeUnknown", Header(), bmpSizeUnknown, false, "size cannot be learnt"},
    {"SizeUnknownCore", Header().Core(), bmpSizeUnknown, false, "size cannot be learnt"},

    // Run-length encoded pixels: at most 255 from every two bytes after the
    // pixel offset.
    {"Rle8Of62Bytes", Header().Size(16384, 16384).Depth(8, 1), 62, false, "encoded pixels"},
    {"Rle4Of62Bytes", Header().Size(16384, 16384).Depth(4, 2), 62, false, "encoded pixels"},
    {"Rle8AtTheBound", Header().Size(255, 2).Depth(8, 1), 54 + 4, true},
    {"Rle8PastTheBound", Header().Size(255, 3).Depth(8, 1), 54 + 5, false, "encoded pixels"},
    {"Rle4AtTheBound", Header().Size(510, 1).Depth(4, 2), 54 + 4, true},
    {"Rle4PastTheBound", Header().Size(511, 1).Depth(4, 2), 54 + 4, false, "encoded pixels"},
    {"Rle8OffsetPastTheEnd", Header().Size(8, 8).Depth(8, 1).Offset(0xFFFFFFFFu), 4096, false,
     "encoded pixels"},
    {"Rle8Largest", Header().Size(16384, 16384).Depth(8, 1), 54 + 2105376 * 2, true},
    {"Rle8SizeUnknown", Header().Depth(8, 1), bmpSizeUnknown, false, "size cannot be learnt"},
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
                Header header;
                if (core) {
                    header.Core();
                }
                header.Size(64, 64).Depth(bits, compression);
                bool sdlReads = false;
                for (const Pair& pair : read) {
                    sdlReads = sdlReads || (pair.bits == bits && pair.compression == compression);
                }
                const std::string bytes = header.Bytes();
                const BmpVerdict verdict = CheckBmpHeader(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                          bytes.size(), 54 + 64 * 64 * 8);
                EXPECT_EQ(verdict.load, sdlReads)
                    << (core ? "core header, " : "") << bits << " bits, compression " << compression << ": "
                    << verdict.reason;
            }
        }
    }
}

// Bytes past the 54 the check reads change nothing.
TEST(BmpHeaderCheck, ReadsOnlyTheHeader) {
    std::string bytes = Header().Bytes() + std::string(200, '\xFF');
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_TRUE(CheckBmpHeader(data, bytes.size(), Header().WholeFile()).load);
    EXPECT_TRUE(CheckBmpHeader(data, bmpCheckedBytes, Header().WholeFile()).load);
}

} // namespace
