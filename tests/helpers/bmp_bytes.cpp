// SPDX-License-Identifier: Zlib
#include "bmp_bytes.h"

#include <algorithm>

namespace {

// Writes the low `bytes` bytes, least significant first, as BMP stores its fields. A negative side
// wraps round, so a height of -4 in 4 bytes is FC FF FF FF.
void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += char(value >> (8 * i) & 0xFF);
    }
}

const char pixelByte = char(0x80);

} // namespace

// Clears the masks first, so that each call replaces the earlier set.
Bmp& Bmp::Masks(std::initializer_list<std::uint32_t> each) {
    masks.clear();
    for (const std::uint32_t mask : each) {
        Put(masks, mask, 4);
    }
    return *this;
}

std::int64_t Bmp::PixelBytes() const {
    const std::int64_t across = width < 0 ? -width : width, rows = height < 0 ? -height : height;
    // Each row is padded to a multiple of 4 bytes. A width of 17 at 1 bit gives (17+31)/32*4 = 4
    // bytes a row, so 5 rows take 20 bytes.
    return (across * bits + 31) / 32 * 4 * rows;
}

std::int64_t Bmp::WholeFile() const { return PixelOffset() + PixelBytes(); }

std::uint32_t Bmp::PaletteEntries() const { return colours.empty() ? greys : std::uint32_t(colours.size()); }

// Information headers of sizes SDL does not know are written as 40-byte ones.
std::uint32_t Bmp::InfoBytes() const {
    return infoSize == 12 || (infoSize >= 40 && infoSize <= 124) ? infoSize : 40;
}

// A 64-byte header is the OS/2 one, which has no mask fields. In that case, as with any header
// under 52 bytes, the masks are written after the header.
bool Bmp::MasksInside() const { return InfoBytes() >= 52 && InfoBytes() != 64; }

// Where the pixels follow the headers, the masks and the palette.
std::uint32_t Bmp::PixelOffset() const {
    if (offset >= 0) {
        return std::uint32_t(offset);
    }
    // With the defaults this is 14+40 = 54. An 8-bit picture with 256 greys starts at 54+1024 =
    // 1078.
    return 14 + InfoBytes() + (MasksInside() ? 0 : std::uint32_t(MaskBytes().size())) +
           PaletteEntries() * (infoSize == 12 ? 3 : 4);
}

std::string Bmp::FileAndInfoHeader(std::uint64_t fileSize, std::uint64_t pixelSize) const {
    std::string out = magic;
    Put(out, fileSize, 4);
    Put(out, 0, 4);
    Put(out, PixelOffset(), 4);
    Put(out, infoSize, 4);
    // A core header has 2-byte sides, so wider values keep only their low 16 bits.
    if (infoSize == 12) {
        Put(out, std::uint64_t(width), 2);
        Put(out, std::uint64_t(height), 2);
        Put(out, 1, 2);
        Put(out, bits, 2);
        return out;
    }
    Put(out, std::uint64_t(width), 4);
    Put(out, std::uint64_t(height), 4);
    Put(out, 1, 2);
    Put(out, bits, 2);
    Put(out, compression, 4);
    Put(out, pixelSize, 4);
    Put(out, 2835, 4); // pixels per metre, across and down
    Put(out, 2835, 4);
    Put(out, PaletteEntries(), 4);
    Put(out, 0, 4);
    return out;
}

std::string Bmp::Headers() const { return Bytes(70); }

std::string Bmp::MaskBytes() const {
    // Masks are made only for bit fields when none were set: 565 at 16 bits, XRGB at any other
    // depth.
    if (!masks.empty() || compression != 3) {
        return masks;
    }
    std::string made;
    const std::uint32_t rgb565[] = {0xF800, 0x07E0, 0x001F}, xrgb[] = {0xFF0000, 0xFF00, 0xFF};
    for (const std::uint32_t mask : bits == 16 ? rgb565 : xrgb) {
        Put(made, mask, 4);
    }
    return made;
}

std::string Bmp::MadePixels(std::size_t most) const {
    std::string out;
    const std::int64_t rows = height < 0 ? -height : height;
    // Each row is runs of at most 255 copies of pixelByte. Making stops once `most` bytes exist,
    // but the end-of-line and end-of-picture codes are still added. A width of 20 gives 4 bytes a
    // row.
    if (compression == 1 || compression == 2) {
        for (std::int64_t y = 0; y < rows && out.size() < most; ++y) {
            for (std::int64_t x = 0; x < width && out.size() < most; x += 255) {
                Put(out, std::uint64_t(std::min<std::int64_t>(width - x, 255)), 1);
                out += pixelByte;
            }
            Put(out, 0, 2); // end of line
        }
        Put(out, 0x0100, 2); // end of picture
        return out;
    }
    const std::uint64_t all = std::uint64_t(std::max<std::int64_t>(PixelBytes(), 0));
    return std::string(std::size_t(std::min<std::uint64_t>(all, most)), pixelByte);
}

std::string Bmp::Bytes(std::size_t length) const {
    const bool core = infoSize == 12;
    const std::size_t headers = 14 + InfoBytes();
    const std::string maskBytes = MaskBytes();
    // This ignores `offset`, so Offset changes only the header field and never where the pixels
    // really go.
    const std::size_t start =
        headers + (MasksInside() ? 0 : maskBytes.size()) + PaletteEntries() * (core ? 3 : 4);
    const std::string body = pixels ? *pixels : MadePixels(length > start ? length - start : 0);

    std::string out = FileAndInfoHeader(start + body.size(), body.size());
    if (MasksInside()) {
        // Before resizing, the masks reach byte 70 and the sRGB tag reaches byte 74. A 52-byte
        // header ends at 66, which keeps only red, green and blue. A 56-byte header ends at 70 and
        // drops the tag.
        out += maskBytes.substr(0, 16) + std::string(16 - std::min<std::size_t>(maskBytes.size(), 16), '\0');
        Put(out, 0x73524742, 4); // LCS_sRGB
        out.resize(headers, '\0');
    } else {
        out.resize(headers, '\0');
        out += maskBytes;
    }
    for (std::uint32_t i = 0; i < PaletteEntries(); ++i) {
        // With 16 greys each level is i*17, so entry 1 is 0x111111. Written little-endian,
        // 0xRRGGBB comes out as blue, green, red, which is BMP's palette order.
        const std::uint32_t level = i * 255 / std::max<std::uint32_t>(greys - 1, 1);
        Put(out, colours.empty() ? level * 0x010101 : colours[i], core ? 3 : 4);
    }
    out += body;
    // The header's sizes count the whole body, so a cut-down file still claims its full length.
    return out.substr(0, length);
}
