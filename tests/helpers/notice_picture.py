#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Writes, as a binary PPM of the window's size, what the window should show
when a screen's picture cannot be loaded: the explanation in light grey on
black, drawn straight from the glyph table in src/fixedfont.inc.

usage: notice_picture.py OUT.ppm FILE FOLDER REASON [WIDTH HEIGHT]"""
import pathlib
import re
import sys

MARGIN, GREY = 8, (0xD0, 0xD0, 0xD0)


def glyph_table():
    source = (pathlib.Path(__file__).resolve().parents[2] / "src" / "fixedfont.inc").read_text()
    number = lambda name: int(re.search(rf"{name} = (\d+);", source).group(1))
    rows = [[int(b, 16) for b in re.findall(r"0x([0-9a-f]{2})", line)]
            for line in source.splitlines() if line.strip().startswith("{0x")]
    return number("fixedFontWidth"), number("fixedFontHeight"), number("fixedFontFirst"), rows


def wrapped(text, columns):
    for line in text.split("\n"):
        while len(line) > columns:
            cut = max(line.rfind(c, 0, columns) for c in " /\\")
            cut = columns if cut <= 0 else cut + 1
            yield line[:cut]
            line = line[cut:]
        yield line


def main():
    out, file, folder, reason = sys.argv[1:5]
    width, height = (int(v) for v in sys.argv[5:7]) if len(sys.argv) > 5 else (480, 272)
    cell_w, cell_h, first, rows = glyph_table()
    text = f'The picture "{file}" cannot be shown.\n\nLooked for in the folder:\n{folder}\n\nReason:\n{reason}'
    pixels = bytearray(width * height * 3)
    for n, line in enumerate(wrapped(text, (width - 2 * MARGIN) // cell_w)):
        for i, char in enumerate(line):
            code = ord(char) if first <= ord(char) < first + len(rows) else ord("?")
            for r, bits in enumerate(rows[code - first]):
                for c in range(cell_w):
                    x, y = MARGIN + i * cell_w + c, MARGIN + n * cell_h + r
                    if bits & (0x80 >> c) and x < width and y < height:
                        pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] = bytes(GREY)
    pathlib.Path(out).write_bytes(f"P6 {width} {height} 255\n".encode() + bytes(pixels))


main()
