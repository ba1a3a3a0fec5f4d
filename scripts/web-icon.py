#!/usr/bin/env python3
"""Draws the game's icon (web/icon.svg's picture: a parking sign) as a PNG of a given size,
for browsers that want bitmap icons. Usage: web-icon.py SIZE OUT.png"""
import math
import struct
import sys
import zlib

BACK = (0x1b, 0x28, 0x36)
SIGN = (0xf5, 0xb8, 0x3d)


def inside_round_rect(x, y, x0, y0, w, h, r):
    cx = min(max(x, x0 + r), x0 + w - r)
    cy = min(max(y, y0 + r), y0 + h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def on_letter(x, y):
    """The P, in the 100x100 frame of icon.svg: a stem and a bowl, 9 units wide."""
    half = 4.5
    if abs(x - 38) <= half and 28 - half <= y <= 72:
        return True
    if 38 <= x <= 52 and (abs(y - 28) <= half or abs(y - 52) <= half):
        return True
    if x >= 52:
        return abs(math.hypot(x - 52, y - 40) - 12) <= half
    return False


def colour(x, y):
    if not inside_round_rect(x, y, 0, 0, 100, 100, 18):
        return (0, 0, 0, 0)
    if inside_round_rect(x, y, 18, 18, 64, 64, 10) and not on_letter(x, y):
        return SIGN + (255,)
    return BACK + (255,)


def png(size):
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            row += bytes(colour((i + 0.5) * 100 / size, (j + 0.5) * 100 / size))
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    head = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', head) +
            chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b''))


if __name__ == '__main__':
    with open(sys.argv[2], 'wb') as out:
        out.write(png(int(sys.argv[1])))
