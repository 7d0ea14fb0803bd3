#!/usr/bin/env python3
"""Draws the report logo shipped in data/OrvoLogo.bmp: a blue tile with a white ring around a
red alarm button. Run it from the repository root to make the file again."""
import math
import struct

SIZE = 96
BLUE, WHITE, RED = (0x1F, 0x4E, 0x9A), (0xFF, 0xFF, 0xFF), (0xD0, 0x21, 0x21)


def colour(x, y):
    cx = cy = (SIZE - 1) / 2
    # Rounded tile: corners of radius 14 cut away.
    r, inner = 14, SIZE - 1 - 14
    qx, qy = min(max(x, r), inner), min(max(y, r), inner)
    if math.hypot(x - qx, y - qy) > r:
        return WHITE
    d = math.hypot(x - cx, y - cy)
    if 28 <= d <= 36:
        return WHITE
    if d <= 18:
        return RED
    return BLUE


def bmp():
    row_bytes = SIZE * 3
    pad = (4 - row_bytes % 4) % 4
    pixels = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up rows
        for x in range(SIZE):
            r, g, b = colour(x, y)
            pixels += bytes((b, g, r))
        pixels += b"\0" * pad
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    offset = 14 + len(header)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + pixels


with open("data/OrvoLogo.bmp", "wb") as out:
    out.write(bmp())
