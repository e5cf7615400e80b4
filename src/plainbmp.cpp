// SPDX-License-Identifier: Zlib
#include "plainbmp.h"

#include <algorithm>

namespace {

// Writes the low `bytes` bytes of value, lowest first. A negative row count cast to 64 bits keeps
// its 32-bit two's complement: -272 gives F0 FE FF FF.
void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += char(value >> (8 * i) & 0xFF);
    }
}

bool Encoded(const BmpLayout& layout) {
    return layout.compression == bmpRle8 || layout.compression == bmpRle4;
}

// Decoded pixels, whether run-length encoded or 1-bit, come out at one byte a pixel; every other
// depth keeps the file's own.
std::uint32_t PlainBits(const BmpLayout& layout) { return PlainBmpDecodesPixels(layout) ? 8 : layout.bits; }

// The 108-byte header holds the masks. The bytes after the masks and colour-space type are zero,
// padded at the resize in PlainBmpHeaders.
const std::uint32_t v4HeaderBytes = 108;
const std::uint32_t srgb = 0x73524742; // "sRGB": the masks' colours need no profile

// A 16-bit picture whose green mask is 0x03E0 holds 5-5-5 pixels.
bool WidensGreen(const BmpLayout& layout) { return layout.bits == 16 && layout.masks[1] == 0x03E0; }

// Only a 32-bit picture with a nonzero alpha mask is laid on black.
bool LaysOnBlack(const BmpLayout& layout) { return layout.bits == 32 && layout.masks[3]; }

// The masks the plain form holds: 5-5-5 ones widened, no alpha.
std::uint32_t PlainMask(const BmpLayout& layout, int channel) {
    const std::uint32_t mask = layout.masks[channel];
    // Alpha is always served as 0, since rewritten 32-bit pixels carry a zeroed alpha byte.
    if (channel == 3) {
        return 0;
    }
    // Matches RewritePixels: green 0x03E0 becomes 0x07C0|0x20 = 0x07E0, red 0x7C00 becomes 0xF800,
    // and blue 0x001F stays.
    if (WidensGreen(layout) && mask != 0x001F) {
        return mask << 1 | (mask == 0x03E0 ? 0x20 : 0);
    }
    return mask;
}

// Counts the zero bits below a mask's lowest set bit: 0xFF000000 gives 24, and a zero mask gives
// 0.
int Shift(std::uint32_t mask) {
    int shift = 0;
    while (mask && !(mask >> shift & 1)) {
        ++shift;
    }
    return shift;
}

} // namespace

bool PlainBmpDecodesPixels(const BmpLayout& layout) { return Encoded(layout) || layout.bits == 1; }

int PlainBmpRewrittenPixelBytes(const BmpLayout& layout) {
    return WidensGreen(layout) ? 2 : LaysOnBlack(layout) ? 4 : 0;
}

void RewritePixels(const BmpLayout& layout, std::uint8_t* pixels, std::size_t count) {
    if (WidensGreen(layout)) {
        // Green's fifth bit is repeated below it, as the newer SDL widens a
        // channel; the channel above green moves up with it.
        for (std::size_t i = 0; i < count; ++i, pixels += 2) {
            const unsigned value = unsigned(pixels[0] | pixels[1] << 8);
            const unsigned green = value >> 5 & 0x1F;
            // Example: full green 0x03E0 has green 31, widened to 62|1 = 63, giving 0x07E0.
            const unsigned wide = (value & 0x7C00) << 1 | (green << 1 | green >> 4) << 5 | (value & 0x1F);
            pixels[0] = std::uint8_t(wide);
            pixels[1] = std::uint8_t(wide >> 8);
        }
        return;
    }
    // Every channel is a whole byte; each colour is scaled by alpha.
    const int alphaAt = Shift(layout.masks[3]) / 8;
    for (std::size_t i = 0; i < count; ++i, pixels += 4) {
        const unsigned alpha = pixels[alphaAt];
        for (int channel = 0; channel < 4; ++channel) {
            // Rounds to the nearest value. Colour 255 at alpha 128 gives (32640+127)/255 = 128.
            // Alpha is read before the loop, because its own byte is zeroed here.
            pixels[channel] = channel == alphaAt ? 0 : std::uint8_t((pixels[channel] * alpha + 127) / 255);
        }
    }
}

std::int64_t PlainBmpPixelBytes(const BmpLayout& layout) {
    // Rows are padded to whole 4-byte words. A 480-pixel row at 24 bits takes (11520+31)/32*4 =
    // 1440 bytes.
    return (layout.width * PlainBits(layout) + 31) / 32 * 4 * layout.rows;
}

std::string PlainBmpHeaders(const BmpLayout& layout, const std::uint8_t* palette) {
    const std::uint32_t bits = PlainBits(layout);
    const bool masked = bits == 16 || bits == 32;
    const std::uint32_t info = masked ? v4HeaderBytes : 40;
    const std::uint32_t entries = bits <= 8 ? 1u << bits : 0;
    // Example: 8 bits gives 14+40+4*256 = 1078.
    const std::uint32_t pixelsAt = 14 + info + 4 * entries;
    const std::int64_t pixelBytes = PlainBmpPixelBytes(layout);
    // Sizes past 4 GiB cannot be said; SDL reads neither.
    const auto size32 = [](std::int64_t size) {
        return std::uint64_t(std::min<std::int64_t>(size, UINT32_MAX));
    };

    std::string out = "BM";
    Put(out, size32(pixelsAt + pixelBytes), 4);
    Put(out, 0, 4);
    Put(out, pixelsAt, 4);
    Put(out, info, 4);
    Put(out, std::uint64_t(layout.width), 4);
    // Decoded runs are kept in the top-down order they were decoded in.
    Put(out, std::uint64_t(layout.topDown || Encoded(layout) ? -layout.rows : layout.rows), 4);
    Put(out, 1, 2);
    Put(out, bits, 2);
    Put(out, masked ? bmpBitFields : bmpUncompressed, 4);
    Put(out, size32(pixelBytes), 4);
    Put(out, 2835, 4); // pixels per metre, across and down
    Put(out, 2835, 4);
    Put(out, entries, 4);
    Put(out, 0, 4);
    if (masked) {
        for (int channel = 0; channel < 4; ++channel) {
            Put(out, PlainMask(layout, channel), 4);
        }
        Put(out, srgb, 4);
        // 54 bytes are written up to this point, 74 with the masks and colour-space type; the rest
        // of the 122 bytes are zeros.
        out.resize(14 + info, '\0');
    }
    for (std::uint32_t i = 0; i < entries; ++i) {
        // Each file entry is paletteEntryBytes long; only its first three bytes are copied, and
        // the fourth is written as 0.
        if (i < layout.paletteEntries) {
            const std::uint8_t* entry = palette + i * layout.paletteEntryBytes;
            out.append(reinterpret_cast<const char*>(entry), 3);
            out += '\0';
        } else {
            Put(out, 0, 4);
        }
    }
    return out;
}

std::string PlainBmpOf(const std::uint8_t* file, std::size_t size, std::vector<std::uint8_t>& plain) {
    // Cleared first so that every early return leaves plain empty.
    plain.clear();
    const BmpVerdict verdict = CheckBmpHeader(file, size, std::int64_t(size));
    if (!verdict.load) {
        return verdict.reason;
    }
    const BmpLayout& layout = verdict.layout;
    const std::size_t paletteEnd =
        std::size_t(layout.paletteAt) + layout.paletteEntries * layout.paletteEntryBytes;
    // Guards the palette read in PlainBmpHeaders and the start of the pixels against running past
    // the end of the file.
    if (paletteEnd > size || std::size_t(layout.pixelsAt) > size) {
        return "cannot read its palette";
    }
    const std::string headers = PlainBmpHeaders(layout, file + layout.paletteAt);
    plain.assign(headers.begin(), headers.end());
    const std::uint8_t* const end = file + size;
    const std::uint8_t* at = file + layout.pixelsAt;
    if (PlainBmpDecodesPixels(layout)) {
        std::vector<std::uint8_t> pixels;
        const std::string reason = DecodePlainPixels(
            layout,
            [&at, end](std::uint8_t& byte) {
                if (at == end) {
                    return false;
                }
                byte = *at++;
                return true;
            },
            pixels);
        if (!reason.empty()) {
            // The headers are already in plain, so it is emptied again to keep the
            // empty-on-failure rule.
            plain.clear();
            return reason;
        }
        plain.insert(plain.end(), pixels.begin(), pixels.end());
        return "";
    }
    // The check has made sure the file holds every pixel; short, the rest is black.
    const std::size_t pixelBytes = std::size_t(PlainBmpPixelBytes(layout));
    const std::size_t stored = std::min(pixelBytes, std::size_t(end - at));
    plain.insert(plain.end(), at, at + stored);
    // Any pixels missing from the file are filled with zero bytes.
    plain.resize(headers.size() + pixelBytes, 0);
    if (const int each = PlainBmpRewrittenPixelBytes(layout)) {
        // The count includes row padding: a 3-pixel 16-bit row of 8 bytes is rewritten as 4
        // pixels.
        RewritePixels(layout, plain.data() + headers.size(), pixelBytes / std::size_t(each));
    }
    return "";
}
