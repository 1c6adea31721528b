#!/usr/bin/env python3
"""Draws the game's desktop icon: a jet ski's wake on a ramp under a sun, on a rounded sea tile.

Painted with the sprite generator's shapes (make_sprites.py); one 256 x 256 RGBA PNG.

    tools/make_icon.py [--out packaging/splash-rider.png]
"""

import argparse
import os

from make_sprites import (BLUE, BLUE_DARK, CYAN_LIGHT, INK, ORANGE, ORANGE_DARK, WHITE, YELLOW, Picture, arc,
                          circle, offset, polygon, rounded_box, union, vertical_gradient)

SIZE = 256


def icon():
    s = SIZE / 128
    p = Picture(SIZE, SIZE)
    tile = rounded_box(64 * s, 64 * s, 62 * s, 62 * s, 26 * s)
    p.fill(tile, vertical_gradient(CYAN_LIGHT, BLUE, SIZE))
    p.fill(circle(92 * s, 34 * s, 16 * s), YELLOW)
    sea = rounded_box(64 * s, 104 * s, 62 * s, 22 * s, 20 * s)
    p.fill(sea, vertical_gradient(BLUE, BLUE_DARK, SIZE))
    ramp = polygon([(14 * s, 92 * s), (70 * s, 92 * s), (70 * s, 62 * s)])
    p.fill(offset(ramp, 3 * s), INK).fill(ramp, vertical_gradient(ORANGE, ORANGE_DARK, SIZE))
    hull = polygon([(58 * s, 50 * s), (100 * s, 40 * s), (108 * s, 50 * s), (64 * s, 60 * s)])
    seat = rounded_box(78 * s, 42 * s, 10 * s, 5 * s, 4 * s)
    ski = union(hull, seat)
    p.fill(offset(ski, 3 * s), INK).fill(ski, WHITE)
    waves = union(*[arc((24 + 28 * i) * s, 110 * s, 12 * s, 3.5 * s, 0, 180) for i in range(4)])
    return p.fill(waves, WHITE)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "packaging", "splash-rider.png"))
    args = parser.parse_args()
    with open(args.out, "wb") as f:
        f.write(icon().png())
    print(args.out)


if __name__ == "__main__":
    main()
