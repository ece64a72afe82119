#!/usr/bin/env python3
"""Writes Font.bmp: the test build's frame-rate digits 0-9 side by side, one
16x16 cell each (white glyphs on black, 24-bit, stored bottom-up), so that
digit k spans the texture from k/10 to k/10 + 0.1. Run it in this folder."""
import struct

CELL = 16
SCALE = 2
# 5x7 glyphs, top row first.
GLYPHS = {
    0: ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    1: ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    2: ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    3: ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    4: ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    5: ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    6: ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    7: ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    8: ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    9: ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
}

width, height = CELL * 10, CELL
pixels = [[0] * width for _ in range(height)]  # top row first
left_margin = (CELL - 5 * SCALE) // 2
top_margin = (CELL - 7 * SCALE) // 2
for digit, rows in GLYPHS.items():
    for gy, row in enumerate(rows):
        for gx, bit in enumerate(row):
            if bit != "1":
                continue
            for dy in range(SCALE):
                for dx in range(SCALE):
                    pixels[top_margin + gy * SCALE + dy][digit * CELL + left_margin + gx * SCALE + dx] = 255

row_bytes = width * 3  # a multiple of 4 already
data = b"".join(bytes(v for p in pixels[y] for v in (p, p, p)) for y in reversed(range(height)))
header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
with open("Font.bmp", "wb") as f:
    f.write(header + info + data)
