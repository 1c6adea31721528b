#!/usr/bin/env python3
"""Draws the language flags of the settings panel's language button.

One PNG per language table, assets/Sprites/I18n/<CODE>.png, 96 x 64 pixels RGBA, simplified
national flags drawn from rectangles, crosses and discs. The PNG writer uses zlib only.

    tools/make_flags.py [--out assets/Sprites/I18n]
"""

import argparse
import os
import struct
import zlib

WIDTH, HEIGHT = 96, 64

RED = (206, 17, 38)
WHITE = (255, 255, 255)
BLUE_UK = (1, 33, 105)
BLUE_FR = (0, 85, 164)
RED_FR = (239, 65, 53)
BLACK = (0, 0, 0)
RED_DE = (221, 0, 0)
GOLD = (255, 206, 0)
RED_ES = (170, 21, 27)
YELLOW_ES = (241, 191, 0)
GREEN_IT = (0, 146, 70)
RED_IT = (206, 43, 55)
GREEN_PT = (0, 102, 0)
RED_PT = (255, 0, 0)
YELLOW_PT = (255, 221, 0)


def vertical_bands(colours, weights=None):
    weights = weights or [1] * len(colours)
    total = sum(weights)

    def pixel(x, _y):
        edge = 0
        for colour, weight in zip(colours, weights):
            edge += weight
            if x * total < edge * WIDTH:
                return colour
        return colours[-1]

    return pixel


def horizontal_bands(colours, weights=None):
    weights = weights or [1] * len(colours)
    total = sum(weights)

    def pixel(_x, y):
        edge = 0
        for colour, weight in zip(colours, weights):
            edge += weight
            if y * total < edge * HEIGHT:
                return colour
        return colours[-1]

    return pixel


def union_flag(x, y):
    """Blue field, white saltire with a red one inside, white cross with a red one inside."""
    cx, cy = x - WIDTH / 2 + 0.5, y - HEIGHT / 2 + 0.5
    if abs(cx) < 5 or abs(cy) < 5:
        return RED
    if abs(cx) < 9 or abs(cy) < 9:
        return WHITE
    # Distance to the diagonals, in pixels.
    slope = HEIGHT / WIDTH
    d1 = abs(cy - slope * cx) / (1 + slope * slope) ** 0.5
    d2 = abs(cy + slope * cx) / (1 + slope * slope) ** 0.5
    if min(d1, d2) < 2.5:
        return RED
    if min(d1, d2) < 6:
        return WHITE
    return BLUE_UK


def portugal(x, y):
    base = vertical_bands([GREEN_PT, RED_PT], [2, 3])(x, y)
    cx, cy = x - WIDTH * 2 / 5 + 0.5, y - HEIGHT / 2 + 0.5
    r2 = cx * cx + cy * cy
    if r2 < 11 * 11:
        return WHITE if r2 < 6 * 6 else YELLOW_PT
    return base


FLAGS = {
    "DE": horizontal_bands([BLACK, RED_DE, GOLD]),
    "EN": union_flag,
    "ES": horizontal_bands([RED_ES, YELLOW_ES, RED_ES], [1, 2, 1]),
    "FR": vertical_bands([BLUE_FR, WHITE, RED_FR]),
    "IT": vertical_bands([GREEN_IT, WHITE, RED_IT]),
    "PT": portugal,
}


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def encode_png(pixel):
    rows = bytearray()
    for y in range(HEIGHT):
        rows.append(0)  # no filter
        for x in range(WIDTH):
            rows.extend(pixel(x, y))
            rows.append(255)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + png_chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Sprites", "I18n"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for code, pixel in sorted(FLAGS.items()):
        path = os.path.join(args.out, code + ".png")
        with open(path, "wb") as f:
            f.write(encode_png(pixel))
        print(path)


if __name__ == "__main__":
    main()
