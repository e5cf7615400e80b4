// SPDX-License-Identifier: Zlib
#include "bmp_bytes.h"

#include <algorithm>

namespace {

void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += char(value >> (8 * i) & 0xFF);
    }
}

const char pixelByte = char(0x80);

} // namespace

Bmp& Bmp::Masks(std::initializer_list<std::uint32_t> each) {
    masks.clear();
    for (const std::uint32_t mask : each) {
        Put(masks, mask, 4);
    }
    return *this;
}

std::int64_t Bmp::PixelBytes() const {
    const std::int64_t across = width < 0 ? -width : width, rows = height < 0 ? -height : height;
    return (across * bits + 31) / 32 * 4 * rows;
}

std::int64_t Bmp::WholeFile() const { return PixelOffset() + PixelBytes(); }

// Where the pixels follow the headers, the masks and the palette. Information
// headers SDL does not know are written as 40-byte ones.
std::uint32_t Bmp::PixelOffset() const {
    if (offset >= 0) {
        return std::uint32_t(offset);
    }
    const bool core = infoSize == 12;
    const bool masksInside = infoSize >= 108 && infoSize <= 124;
    const std::uint32_t info = core ? 12 : masksInside ? infoSize : 40;
    return 14 + info + (masksInside ? 0 : std::uint32_t(masks.size())) + greys * (core ? 3 : 4);
}

std::string Bmp::FileAndInfoHeader(std::uint64_t fileSize, std::uint64_t pixelSize) const {
    std::string out = magic;
    Put(out, fileSize, 4);
    Put(out, 0, 4);
    Put(out, PixelOffset(), 4);
    Put(out, infoSize, 4);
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
    Put(out, greys, 4);
    Put(out, 0, 4);
    return out;
}

std::string Bmp::Headers() const { return FileAndInfoHeader(std::uint64_t(WholeFile()), 0); }

std::string Bmp::MadePixels(std::size_t most) const {
    std::string out;
    const std::int64_t rows = height < 0 ? -height : height;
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
    const bool masksInside = infoSize >= 108 && infoSize <= 124;
    const std::size_t headers = 14 + (core ? 12 : masksInside ? infoSize : 40);
    const std::size_t start = headers + (masksInside ? 0 : masks.size()) + greys * (core ? 3 : 4);
    const std::string body = pixels ? *pixels : MadePixels(length > start ? length - start : 0);

    std::string out = FileAndInfoHeader(start + body.size(), body.size());
    if (masksInside) {
        out += masks.substr(0, 16) + std::string(16 - std::min<std::size_t>(masks.size(), 16), '\0');
        Put(out, 0x73524742, 4); // LCS_sRGB
        out.resize(headers, '\0');
    } else {
        out += masks;
    }
    for (std::uint32_t i = 0; i < greys; ++i) {
        const std::uint32_t level = i * 255 / std::max<std::uint32_t>(greys - 1, 1);
        Put(out, level * 0x010101, core ? 3 : 4);
    }
    out += body;
    return out.substr(0, length);
}
