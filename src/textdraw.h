// SPDX-License-Identifier: Zlib
#ifndef KORVANE_TEXTDRAW_H
#define KORVANE_TEXTDRAW_H

#include <SDL.h>

#include <string>
#include <vector>

// Lines of text in a fixed 6x13 bitmap font, for messages in the window.

constexpr int textCharWidth = 6;
constexpr int textLineHeight = 13;

// Draws one line with its top-left at (x, y), in the surface's pixel value
// colour, clipped to the surface. Only the glyphs' own pixels are drawn;
// characters outside printable ASCII are drawn as '?'.
void DrawTextLine(SDL_Surface* surface, int x, int y, const std::string& line, Uint32 colour);

// Breaks text at its newlines and then every `columns` characters, at the last
// space or slash before that where there is one.
std::vector<std::string> WrapText(const std::string& text, int columns);

#endif
