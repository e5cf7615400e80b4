// SPDX-License-Identifier: Zlib
#include "bmpheadercheck.h"

#include <cstdarg>
#include <cstdio>

namespace {

const std::int64_t fileHeaderBytes = 14;
const std::uint32_t coreHeaderBytes = 12, infoHeaderBytes = 40;

// Compression codes of the information header.
enum : std::uint32_t { uncompressed = 0, rle8 = 1, rle4 = 2, bitFields = 3, jpeg = 4, png = 5 };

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
    return {false, reason};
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

} // namespace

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
    const std::int64_t pixelOffset = ReadLittleEndian(bytes + 10, 4);
    const std::int64_t left = fileSize > pixelOffset ? fileSize - pixelOffset : 0;
    if (compression == rle8 || compression == rle4) {
        // An encoded run is two bytes for at most 255 pixels; nothing else
        // yields more, bar skips by delta and end codes.
        const std::int64_t most = left / 2 * 255;
        if (width * rows > most) {
            return Refuse(
                "the file is too short for %lld x %lld encoded pixels (its %lld bytes of them give at "
                "most %lld)",
                (long long)width, (long long)height, (long long)left, (long long)most);
        }
    } else {
        const std::int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        if (pixelOffset + rowBytes * rows > fileSize) {
            return Refuse("the file is cut short (its header promises %lld x %lld pixels)", (long long)width,
                          (long long)height);
        }
    }
    return {true, ""};
}
