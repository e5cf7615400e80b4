// SPDX-License-Identifier: Zlib
#include "textdraw.h"

#include "fixedfont.inc"

// DrawTextLine steps each character by textCharWidth and reads textLineHeight rows from every
// glyph, so the font table's cell must have exactly these sides.
static_assert(fixedFontWidth == textCharWidth && fixedFontHeight == textLineHeight,
              "the font's cell is the one callers lay text out by");

static const unsigned char* GlyphRows(char c) {
    // The cast keeps bytes above 127 from turning negative. Codes outside
    // fixedFontFirst..fixedFontLast all map to '?', which must therefore lie inside that range.
    const int code = static_cast<unsigned char>(c);
    const int shown = code >= fixedFontFirst && code <= fixedFontLast ? code : '?';
    return fixedFontRows[shown - fixedFontFirst];
}

// Each run of set pixels in a glyph row is one fill: SDL clips it and writes
// it in the surface's own format.
void DrawTextLine(SDL_Surface* surface, int x, int y, const std::string& line, Uint32 colour) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char* rows = GlyphRows(line[i]);
        const int left = x + static_cast<int>(i) * textCharWidth;
        for (int row = 0; row < textLineHeight; ++row) {
            int column = 0;
            while (column < textCharWidth) {
                // Bit 0x80 is the leftmost column, so only a row's top textCharWidth bits are
                // read. For example, row 0x70 gives one run from column 1 to column 4, filled as
                // one rectangle 3 pixels wide.
                if (!(rows[row] & (0x80 >> column))) {
                    ++column;
                    continue;
                }
                const int start = column;
                while (column < textCharWidth && (rows[row] & (0x80 >> column))) {
                    ++column;
                }
                SDL_Rect run = {static_cast<Sint16>(left + start), static_cast<Sint16>(y + row),
                                static_cast<Uint16>(column - start), 1};
                SDL_FillRect(surface, &run, colour);
            }
        }
    }
}

std::vector<std::string> WrapText(const std::string& text, int columns) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The `<=` makes text that ends in a newline give a trailing empty line, and makes empty text
    // give one empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string rest = text.substr(start, end - start);
        while (rest.size() > static_cast<std::size_t>(columns)) {
            std::size_t cut = rest.find_last_of(" /\\", columns - 1);
            // The cut falls just after the break character, so the space or slash stays at the end
            // of the line. With columns 10, "hello world again" gives "hello ", "world " and
            // "again". A break at index 0 is ignored, and the cut falls hard at `columns`.
            cut = cut == std::string::npos || cut == 0 ? columns : cut + 1;
            lines.push_back(rest.substr(0, cut));
            rest.erase(0, cut);
        }
        lines.push_back(rest);
        start = end + 1;
    }
    return lines;
}
