// SPDX-License-Identifier: Zlib
#include "bmpheadercheck.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>

namespace {

const std::int64_t fileHeaderBytes = 14;
const std::uint32_t coreHeaderBytes = 12, infoHeaderBytes = 40, os2HeaderBytes = 64;

enum : std::uint32_t {
    uncompressed = bmpUncompressed,
    rle8 = bmpRle8,
    rle4 = bmpRle4,
    bitFields = bmpBitFields,
    jpeg = 4,
    png = 5
};

// Red, green and blue masks of the 16- and 32-bit pixel formats that both SDL
// 1.2s read alike. Other masks make classic SDL shift by more than a word and
// the newer SDL refuse the file, so they are refused here.
struct Masks {
    std::uint32_t red, green, blue;
};
const Masks formats16[] = {
    {0xF800, 0x07E0, 0x001F}, {0x001F, 0x07E0, 0xF800}, {0x7C00, 0x03E0, 0x001F}, {0x001F, 0x03E0, 0x7C00}};
const Masks formats32[] = {{0xFF0000, 0xFF00, 0xFF},
                           {0xFF, 0xFF00, 0xFF0000},
                           {0xFF000000, 0xFF0000, 0xFF00},
                           {0xFF00, 0xFF0000, 0xFF000000}};

std::uint32_t ReadLittleEndian(const std::uint8_t* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

// mingw checks plain printf formats as Microsoft's, which lack %zu; vsnprintf
// here is the C99 one.
#if defined(__MINGW32__)
__attribute__((format(gnu_printf, 1, 2)))
#elif defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
BmpVerdict
Refuse(const char* format, ...) {
    char reason[200];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(reason, sizeof reason, format, arguments);
    va_end(arguments);
    return {false, reason, {}};
}

bool SdlReads(std::uint32_t bitsPerPixel, std::uint32_t compression) {
    switch (compression) {
    case uncompressed:
        return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
               bitsPerPixel == 24 || bitsPerPixel == 32;
    case rle8:
        return bitsPerPixel == 8;
    case rle4:
        return bitsPerPixel == 4;
    case bitFields:
        return bitsPerPixel == 16 || bitsPerPixel == 32;
    default:
        return false;
    }
}

const char* CompressionName(std::uint32_t compression) {
    switch (compression) {
    case uncompressed:
        return "uncompressed";
    case rle8:
        return "with RLE8";
    case rle4:
        return "with RLE4";
    case bitFields:
        return "with bit fields";
    case jpeg:
        return "as JPEG";
    case png:
        return "as PNG";
    default:
        return "with an unknown compression";
    }
}

// Whether both SDLs draw these masks alike: a known format, and a 32-bit
// picture's alpha either absent or the byte its colours leave.
bool KnownFormat(std::uint32_t bits, const std::uint32_t masks[4]) {
    const std::uint32_t colours = masks[0] | masks[1] | masks[2];
    const Masks* formats = bits == 16 ? formats16 : formats32;
    const std::size_t count = bits == 16 ? std::size(formats16) : std::size(formats32);
    for (const Masks* format = formats; format != formats + count; ++format) {
        if (masks[0] == format->red && masks[1] == format->green && masks[2] == format->blue) {
            return bits == 16 || masks[3] == 0 || masks[3] == ~colours;
        }
    }
    return false;
}

} // namespace

std::int64_t BmpMostEncodedBytes(std::int64_t width, std::int64_t rows) {
    return 4 * width * rows + 2 * rows + 4;
}

BmpVerdict CheckBmpHeader(const std::uint8_t* bytes, std::size_t count, std::int64_t fileSize) {
    if (count < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        if (count == 0) {
            return Refuse("the file is empty");
        }
        return Refuse("not a BMP picture (it does not start with \"BM\")");
    }
    if (count < fileHeaderBytes + 4) {
        return Refuse("the file is cut short in its header (%zu bytes)", count);
    }
    const std::uint32_t headerSize = ReadLittleEndian(bytes + 14, 4);
    const bool core = headerSize == coreHeaderBytes;
    if (!core && headerSize < infoHeaderBytes) {
        return Refuse("its header is of a kind SDL does not read (%u bytes)", unsigned(headerSize));
    }
    // The header bytes the check reads; the rest of a longer header is
    // looked for once the file's size is known.
    const std::size_t readHeader = fileHeaderBytes + (core ? coreHeaderBytes : infoHeaderBytes);
    if (count < readHeader) {
        return Refuse("the file is cut short in its header (%zu bytes)", count);
    }

    // A core header's sides are unsigned 16-bit; a longer header's height is
    // negative for a picture stored top-down.
    const std::int64_t width =
        core ? std::int64_t(ReadLittleEndian(bytes + 18, 2)) : std::int32_t(ReadLittleEndian(bytes + 18, 4));
    const std::int64_t height =
        core ? std::int64_t(ReadLittleEndian(bytes + 20, 2)) : std::int32_t(ReadLittleEndian(bytes + 22, 4));
    const std::uint32_t bitsPerPixel = ReadLittleEndian(bytes + (core ? 24 : 28), 2);
    const std::uint32_t compression = core ? std::uint32_t(uncompressed) : ReadLittleEndian(bytes + 30, 4);
    const std::int64_t rows = height < 0 ? -height : height;
    if (width == 0 || height == 0) {
        return Refuse("the picture has no pixels (%lld x %lld)", (long long)width, (long long)height);
    }
    if (width < 0) {
        return Refuse("its width is negative (%lld)", (long long)width);
    }
    if (width > bmpMaxSide || rows > bmpMaxSide) {
        return Refuse("the picture is too large (%lld x %lld; at most %lld a side)", (long long)width,
                      (long long)height, (long long)bmpMaxSide);
    }
    if (!SdlReads(bitsPerPixel, compression)) {
        return Refuse("SDL does not read %u bits per pixel %s (compression %u)", unsigned(bitsPerPixel),
                      CompressionName(compression), unsigned(compression));
    }

    if (fileSize < 0) {
        return Refuse("its size cannot be learnt, so its %lld x %lld pixels cannot be checked",
                      (long long)width, (long long)height);
    }
    const std::int64_t headerEnd = fileHeaderBytes + std::int64_t(headerSize);
    if (fileSize < headerEnd) {
        return Refuse("the file is cut short in its header (%lld of %lld bytes)", (long long)fileSize,
                      (long long)headerEnd);
    }
    // Bit-field masks: three after a 40-byte header, or inside a longer one,
    // where a header of 56 bytes or more adds alpha. A 64-byte OS/2 header
    // means another thing by compression 3.
    BmpLayout layout;
    layout.width = width;
    layout.rows = rows;
    layout.topDown = height < 0;
    layout.bits = bitsPerPixel;
    layout.compression = compression;
    std::int64_t tablesEnd = headerEnd;
    if (bitsPerPixel == 16 || bitsPerPixel == 32) {
        std::uint32_t* masks = layout.masks;
        if (compression == bitFields) {
            if (headerSize == os2HeaderBytes) {
                return Refuse("its OS/2 header has no bit-field masks (compression 3)");
            }
            const int maskCount = headerSize >= 56 ? 4 : 3;
            const std::int64_t masksAt = fileHeaderBytes + infoHeaderBytes;
            tablesEnd = std::max<std::int64_t>(headerEnd, masksAt + 4 * maskCount);
            if (fileSize < tablesEnd || std::int64_t(count) < masksAt + 4 * maskCount) {
                return Refuse("the file is cut short in its bit-field masks (%lld of %lld bytes)",
                              (long long)fileSize, (long long)tablesEnd);
            }
            for (int i = 0; i < maskCount; ++i) {
                masks[i] = ReadLittleEndian(bytes + masksAt + 4 * i, 4);
            }
        } else if (bitsPerPixel == 16) {
            masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
        } else {
            masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
        }
        if (bitsPerPixel == 16) {
            masks[3] = 0;
        }
        if (!KnownFormat(bitsPerPixel, masks)) {
            return Refuse("its bit-field masks are no %u-bit format SDL reads (red %#x, green %#x, blue %#x, "
                          "alpha %#x)",
                          unsigned(bitsPerPixel), unsigned(masks[0]), unsigned(masks[1]), unsigned(masks[2]),
                          unsigned(masks[3]));
        }
    } else if (bitsPerPixel <= 8) {
        // A palette entry for every colour used, or for all the depth names.
        const std::uint32_t named = 1u << bitsPerPixel;
        const std::uint32_t used = core ? 0 : ReadLittleEndian(bytes + 46, 4);
        if (used > named) {
            return Refuse("its palette has %u colours, more than %u bits per pixel can name", unsigned(used),
                          unsigned(bitsPerPixel));
        }
        layout.paletteAt = headerEnd;
        layout.paletteEntries = used ? used : named;
        layout.paletteEntryBytes = core ? 3 : 4;
        tablesEnd = headerEnd + std::int64_t(layout.paletteEntries) * layout.paletteEntryBytes;
        if (fileSize < tablesEnd) {
            return Refuse("the file is cut short in its palette (%lld of %lld bytes)", (long long)fileSize,
                          (long long)tablesEnd);
        }
    }
    const std::int64_t pixelOffset = ReadLittleEndian(bytes + 10, 4);
    if (pixelOffset < tablesEnd) {
        return Refuse(
            "its pixels would start at byte %lld, inside its header, masks or palette (which end at "
            "byte %lld)",
            (long long)pixelOffset, (long long)tablesEnd);
    }
    layout.pixelsAt = pixelOffset;
    const std::int64_t left = fileSize > pixelOffset ? fileSize - pixelOffset : 0;
    if (compression == rle8 || compression == rle4) {
        if (height < 0) {
            return Refuse("a run-length encoded picture cannot be stored top-down");
        }
        // An encoded run is two bytes for at most 255 pixels; nothing else
        // yields more, bar skips by delta and end codes.
        const std::int64_t most = left / 2 * 255;
        if (width * rows > most) {
            return Refuse(
                "the file is too short for %lld x %lld encoded pixels (its %lld bytes of them give at "
                "most %lld)",
                (long long)width, (long long)height, (long long)left, (long long)most);
        }
        // Past this, decoding would only spend time: the pixels are all set.
        const std::int64_t longest = BmpMostEncodedBytes(width, rows);
        if (left > longest) {
            return Refuse(
                "its %lld bytes of encoded pixels are more than %lld x %lld pixels can use (at most "
                "%lld)",
                (long long)left, (long long)width, (long long)height, (long long)longest);
        }
    } else {
        const std::int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        if (pixelOffset + rowBytes * rows > fileSize) {
            return Refuse("the file is cut short (its header promises %lld x %lld pixels)", (long long)width,
                          (long long)height);
        }
    }
    return {true, "", layout};
}
