#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Remakes the fuzz target's seed corpus in seeds/: the two shipped pictures and
# small pictures of every depth and compression SDL's loader reads, with core
# (12-byte), 40-byte, V4 (108-byte) and V5 (124-byte) headers, top-down, and
# run-length encoded ones using runs, literal runs, skips and end codes.
# Needs python3.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$here/seeds"
mkdir -p "$here/seeds"
cp "$here/../../data/intro.bmp" "$here/../../data/menu.bmp" "$here/seeds/"
python3 - "$here/seeds" <<'PY'
import struct, sys

out = sys.argv[1]

def save(name, info, palette, pixels):
    offset = 14 + len(info) + len(palette)
    data = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels
    with open(f"{out}/{name}.bmp", "wb") as f:
        f.write(data)

def info(width, height, bits, compression=0, size=40, masks=b"", colours=0):
    header = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, 0, 2835, 2835, colours, 0)
    header += masks
    return header + b"\0" * (size - len(header)) if size > len(header) else header

def rows(width, height, bits, value=0x5A):
    row = (width * bits + 31) // 32 * 4
    return bytes((value + y) & 0xFF for y in range(height) for _ in range(row))

def grey(count, entry=4):
    return b"".join(bytes([i * 255 // max(count - 1, 1)] * 3) + b"\0" * (entry - 3) for i in range(count))

save("uncompressed-1bit", info(17, 5, 1), grey(2), rows(17, 5, 1))
save("uncompressed-4bit", info(9, 5, 4), grey(16), rows(9, 5, 4))
save("uncompressed-8bit", info(7, 3, 8), grey(256), rows(7, 3, 8))
save("uncompressed-16bit", info(5, 4, 16), b"", rows(5, 4, 16))
save("uncompressed-24bit-top-down", info(6, -4, 24), b"", rows(6, 4, 24))
save("uncompressed-32bit", info(3, 3, 32), b"", rows(3, 3, 32))
masks565 = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
save("bitfields-16bit-40", info(5, 4, 16, 3), masks565, rows(5, 4, 16))
masks8888 = struct.pack("<IIII", 0xFF0000, 0xFF00, 0xFF, 0xFF000000)
save("bitfields-32bit-v4", info(4, 4, 32, 3, 108, masks8888 + b"BGRs"), b"", rows(4, 4, 32))
save("uncompressed-24bit-v5", info(3, 2, 24, 0, 124), b"", rows(3, 2, 24))
# Core header: 16-bit sides, 3-byte palette entries.
core = lambda w, h, bits: struct.pack("<IHHHH", 12, w, h, 1, bits)
save("core-24bit", core(4, 4, 24), b"", rows(4, 4, 24))
save("core-8bit", core(5, 3, 8), grey(256, 3), rows(5, 3, 8))
# Run-length encoded: a run, a literal run, a skip (delta), end of line, end of picture.
rle8 = bytes([20, 7, 0, 4, 1, 2, 3, 4, 0, 0, 0, 2, 3, 2, 10, 9, 0, 0, 0, 1])
save("rle8", info(20, 10, 8, 1), grey(256), rle8)
rle4 = bytes([20, 0x12, 0, 6, 0x34, 0x56, 0x78, 0, 0, 0, 0, 2, 3, 2, 8, 0x9A, 0, 0, 0, 1])
save("rle4", info(20, 10, 4, 2), grey(16), rle4)
PY
ls "$here/seeds"
