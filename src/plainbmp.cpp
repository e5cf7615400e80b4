// SPDX-License-Identifier: Zlib
#include "plainbmp.h"

#include <algorithm>

namespace {

void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += char(value >> (8 * i) & 0xFF);
    }
}

bool Encoded(const BmpLayout& layout) {
    return layout.compression == bmpRle8 || layout.compression == bmpRle4;
}

std::uint32_t PlainBits(const BmpLayout& layout) { return Encoded(layout) ? 8 : layout.bits; }

const std::uint32_t v4HeaderBytes = 108;
const std::uint32_t srgb = 0x73524742; // "sRGB": the masks' colours need no profile

} // namespace

std::int64_t PlainBmpPixelBytes(const BmpLayout& layout) {
    return (layout.width * PlainBits(layout) + 31) / 32 * 4 * layout.rows;
}

std::string PlainBmpHeaders(const BmpLayout& layout, const std::uint8_t* palette) {
    const std::uint32_t bits = PlainBits(layout);
    const bool masked = bits == 16 || bits == 32;
    const std::uint32_t info = masked ? v4HeaderBytes : 40;
    const std::uint32_t entries = bits <= 8 ? 1u << bits : 0;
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
        for (const std::uint32_t mask : layout.masks) {
            Put(out, mask, 4);
        }
        Put(out, srgb, 4);
        out.resize(14 + info, '\0');
    }
    for (std::uint32_t i = 0; i < entries; ++i) {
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
