#!/usr/bin/env python3
"""Draws the sprites of the game's screens.

One PNG per sprite, assets/Sprites/UI/<Name>.png, RGBA: rounded buttons and panels, the gauge
of the quick-time challenge and its zone, the icons of the four skills, the lock, the
diamond, settings, shop, back, close, retry, next, the tick of a bought slot, the x3 sign, the
lights of an unlocked skill and the eight head skins of the shop. Shapes are signed distance functions, filled with one pixel of
anti-aliasing and composited front to back; the PNG writer uses zlib only.

Images are stretched to their rectangles (sprites carry no nine-slice border), so every
rounded shape is drawn at the aspect ratio of the rectangles the screens give it.
Light-coloured shapes are white or pale so that a screen can tint them with its Image colour.

    tools/make_sprites.py [--out assets/Sprites/UI]
"""

import argparse
import math
import os
import struct
import zlib

WHITE = (255, 255, 255)
INK = (40, 48, 74)           # outlines and dark glyphs
GREEN = (56, 212, 106)
GREEN_DARK = (30, 150, 70)
BLUE = (46, 155, 255)
BLUE_DARK = (24, 100, 200)
ORANGE = (255, 159, 28)
ORANGE_DARK = (214, 112, 0)
PINK = (255, 79, 139)
PINK_DARK = (200, 40, 100)
YELLOW = (255, 210, 63)
YELLOW_DARK = (214, 160, 0)
CYAN = (80, 220, 255)
CYAN_DARK = (20, 140, 220)
CYAN_LIGHT = (200, 245, 255)
GREY = (150, 160, 180)


# --- signed distance functions (negative inside), in pixels ---------------------------------

def rounded_box(cx, cy, half_w, half_h, radius):
    def sdf(x, y):
        qx = abs(x - cx) - half_w + radius
        qy = abs(y - cy) - half_h + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, half_thickness):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_thickness


def segment(ax, ay, bx, by, half_thickness):
    """A stroke with round caps."""
    def sdf(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - dx * h, py - dy * h) - half_thickness
    return sdf


def polygon(points):
    """A convex or concave polygon (even-odd rule)."""
    def sdf(x, y):
        d = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            h = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            d = min(d, math.hypot(x - ax - dx * h, y - ay - dy * h))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        return -d if inside else d
    return sdf


def arc(cx, cy, r, half_thickness, start_deg, end_deg):
    """Part of a ring between two angles (degrees, counter-clockwise on screen, 0 = right)."""
    a0, a1 = math.radians(start_deg), math.radians(end_deg)
    ends = [(cx + r * math.cos(a), cy - r * math.sin(a)) for a in (a0, a1)]

    def sdf(x, y):
        a = math.atan2(-(y - cy), x - cx)
        if a < a0:
            a += 2 * math.pi
        if a0 <= a <= a1:
            return abs(math.hypot(x - cx, y - cy) - r) - half_thickness
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - half_thickness
    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def offset(shape, by):
    return lambda x, y: shape(x, y) - by


# --- painting ----------------------------------------------------------------------------------

def coverage(d):
    return max(0.0, min(1.0, 0.5 - d))


def vertical_gradient(top, bottom, height):
    def paint(_x, y):
        t = max(0.0, min(1.0, y / max(1, height - 1)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return paint


def solid(colour):
    return lambda _x, _y: colour


class Picture:
    """An RGBA image built by painting layers back to front."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.layers = []

    def fill(self, shape, paint, alpha=1.0):
        if isinstance(paint, tuple):
            paint = solid(paint)
        self.layers.append((shape, paint, alpha))
        return self

    def pixel(self, x, y):
        r = g = b = a = 0.0
        px, py = x + 0.5, y + 0.5
        for shape, paint, alpha in self.layers:
            c = coverage(shape(px, py)) * alpha
            if c <= 0:
                continue
            cr, cg, cb = paint(px, py)
            # Straight-alpha "over".
            out = c + a * (1 - c)
            r = (cr * c + r * a * (1 - c)) / out
            g = (cg * c + g * a * (1 - c)) / out
            b = (cb * c + b * a * (1 - c)) / out
            a = out
        return (int(round(r)), int(round(g)), int(round(b)), int(round(a * 255)))

    def png(self):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)  # no filter
            for x in range(self.width):
                rows.extend(self.pixel(x, y))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)  # 8-bit RGBA
        return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
                png_chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + png_chunk(b"IEND", b""))


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


# --- the sprites -------------------------------------------------------------------------------

def button(width, height, face, edge):
    """A candy button: a darker lip under a lighter face, with a soft shine on top."""
    radius = height * 0.42
    p = Picture(width, height)
    lip = rounded_box(width / 2, height / 2, width / 2 - 2, height / 2 - 2, radius)
    top = rounded_box(width / 2, height / 2 - 6, width / 2 - 8, height / 2 - 14, radius - 8)
    shine = rounded_box(width / 2, height * 0.3, width / 2 - 30, height * 0.12, height * 0.12)
    lighter = tuple(min(255, c + 40) for c in face)
    p.fill(lip, edge).fill(top, vertical_gradient(lighter, face, height)).fill(shine, WHITE, 0.25)
    return p


def round_button(size, face, edge):
    p = Picture(size, size)
    c = size / 2
    lighter = tuple(min(255, v + 40) for v in face)
    p.fill(circle(c, c, c - 2), edge)
    p.fill(circle(c, c - 5, c - 10), vertical_gradient(lighter, face, size))
    p.fill(rounded_box(c, size * 0.28, size * 0.26, size * 0.08, size * 0.08), WHITE, 0.25)
    return p


def panel(width, height, radius, colour, border_colour=None, border=0):
    p = Picture(width, height)
    outer = rounded_box(width / 2, height / 2, width / 2 - 1, height / 2 - 1, radius)
    if border_colour:
        p.fill(outer, border_colour)
        p.fill(offset(outer, -border), colour)
    else:
        p.fill(outer, colour)
    return p


def icon_jump(size=128):
    s = size / 128
    p = Picture(size, size)
    arrow = union(polygon([(64 * s, 12 * s), (100 * s, 52 * s), (76 * s, 52 * s), (76 * s, 84 * s),
                           (52 * s, 84 * s), (52 * s, 52 * s), (28 * s, 52 * s)]))
    wave = union(*[arc((22 + 28 * i) * s, 112 * s, 14 * s, 5 * s, 0, 180) for i in range(4)])
    return p.fill(arrow, WHITE).fill(wave, WHITE)


def icon_roll(size=128):
    """A flat loop round the jet ski's length, as seen from behind: the barrel roll."""
    s = size / 128
    squash = 0.55

    def flat(shape):
        return lambda x, y: shape(x, 64 * s + (y - 64 * s) / squash) * squash
    loop = flat(arc(64 * s, 64 * s, 46 * s, 9 * s, 30, 330))
    head = polygon([(100 * s, 30 * s), (124 * s, 56 * s), (92 * s, 60 * s)])
    rider = rounded_box(64 * s, 64 * s, 26 * s, 9 * s, 9 * s)
    return Picture(size, size).fill(loop, WHITE).fill(head, WHITE).fill(rider, WHITE)


def icon_tornado(size=128):
    s = size / 128
    p = Picture(size, size)
    bands = [(64, 22, 48), (60, 44, 38), (66, 64, 28), (60, 84, 19), (64, 104, 10)]
    shape = union(*[rounded_box(cx * s, cy * s, hw * s, 7 * s, 7 * s) for cx, cy, hw in bands])
    return p.fill(shape, WHITE)


def icon_ramp_boost(size=128):
    s = size / 128
    p = Picture(size, size)
    ramp = polygon([(14 * s, 108 * s), (90 * s, 108 * s), (90 * s, 56 * s)])
    chevrons = union(segment(70 * s, 18 * s, 94 * s, 34 * s, 7 * s), segment(94 * s, 34 * s, 70 * s, 50 * s, 7 * s),
                     segment(92 * s, 18 * s, 116 * s, 34 * s, 7 * s), segment(116 * s, 34 * s, 92 * s, 50 * s, 7 * s))
    lines = union(segment(14 * s, 34 * s, 48 * s, 34 * s, 5 * s), segment(24 * s, 52 * s, 52 * s, 52 * s, 5 * s))
    return p.fill(ramp, WHITE).fill(chevrons, WHITE).fill(lines, WHITE, 0.8)


def icon_lock(size=128):
    p = Picture(size, size)
    shackle = arc(64, 54, 26, 9, 0, 180)
    legs = union(segment(38, 54, 38, 64, 9), segment(90, 54, 90, 64, 9))
    body = rounded_box(64, 86, 42, 32, 12)
    hole = union(circle(64, 80, 9), segment(64, 80, 64, 100, 4))
    p.fill(offset(union(shackle, legs), 4), INK).fill(union(shackle, legs), GREY)
    p.fill(offset(body, 4), INK).fill(body, vertical_gradient(YELLOW, YELLOW_DARK, size))
    return p.fill(hole, INK)


def icon_diamond(size=128):
    s = size / 128
    p = Picture(size, size)
    outline = [(34, 22), (94, 22), (120, 50), (64, 112), (8, 50)]
    gem = polygon([(x * s, y * s) for x, y in outline])
    crown = polygon([(x * s, y * s) for x, y in [(34, 22), (94, 22), (120, 50), (8, 50)]])
    left = polygon([(x * s, y * s) for x, y in [(8, 50), (44, 50), (64, 112)]])
    table = polygon([(x * s, y * s) for x, y in [(44, 50), (64, 22), (84, 50)]])
    p.fill(offset(gem, 4 * s), CYAN_DARK).fill(gem, CYAN)
    p.fill(crown, CYAN_LIGHT).fill(table, WHITE, 0.7).fill(left, CYAN_DARK, 0.45)
    return p.fill(polygon([(x * s, y * s) for x, y in [(30, 34), (40, 30), (34, 44)]]), WHITE, 0.9)


def icon_settings(size=128):
    c = size / 2
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        teeth.append(segment(c + 30 * math.cos(a), c + 30 * math.sin(a), c + 50 * math.cos(a), c + 50 * math.sin(a), 10))
    gear = subtract(union(circle(c, c, 38), *teeth), circle(c, c, 16))
    return Picture(size, size).fill(gear, WHITE)


def icon_shop(size=128):
    p = Picture(size, size)
    bag = rounded_box(64, 78, 42, 38, 10)
    handle = arc(64, 42, 20, 6, 0, 180)
    legs = union(segment(44, 42, 44, 56, 6), segment(84, 42, 84, 56, 6))
    return p.fill(union(handle, legs), WHITE).fill(bag, WHITE)


def icon_back(size=128):
    p = Picture(size, size)
    chevron = union(segment(78, 24, 40, 64, 12), segment(40, 64, 78, 104, 12))
    return p.fill(chevron, WHITE)


def icon_next(size=128):
    p = Picture(size, size)
    chevron = union(segment(50, 24, 88, 64, 12), segment(88, 64, 50, 104, 12))
    return p.fill(chevron, WHITE)


def icon_retry(size=128):
    """The roll's loop turned the other way round."""
    s = size / 128
    loop = arc(64 * s, 64 * s, 40 * s, 9 * s, 60, 360)
    head = polygon([(84 * s, 10 * s), (108 * s, 42 * s), (70 * s, 44 * s)])
    mirrored = lambda shape: (lambda x, y: shape(size - x, y))
    return Picture(size, size).fill(mirrored(loop), WHITE).fill(mirrored(head), WHITE)


def icon_close(size=128):
    p = Picture(size, size)
    cross = union(segment(32, 32, 96, 96, 12), segment(96, 32, 32, 96, 12))
    return p.fill(cross, WHITE)


def icon_check(size=128):
    p = Picture(size, size)
    tick = union(segment(28, 66, 54, 92, 12), segment(54, 92, 102, 36, 12))
    return p.fill(circle(64, 64, 60), GREEN_DARK).fill(circle(64, 64, 54), GREEN).fill(tick, WHITE)


def icon_sound(size=128):
    """A speaker with two sound waves: the effects switch."""
    s = size / 128
    body = union(rounded_box(30 * s, 64 * s, 12 * s, 16 * s, 3 * s),
                 polygon([(34 * s, 48 * s), (62 * s, 24 * s), (62 * s, 104 * s), (34 * s, 80 * s)]))
    waves = union(arc(62 * s, 64 * s, 22 * s, 6 * s, -45, 45), arc(62 * s, 64 * s, 42 * s, 6 * s, -45, 45))
    return Picture(size, size).fill(union(body, waves), WHITE)


def icon_music(size=128):
    """Two beamed quavers: the music switch."""
    s = size / 128
    heads = union(circle(38 * s, 94 * s, 15 * s), circle(92 * s, 84 * s, 15 * s))
    stems = union(segment(50 * s, 94 * s, 50 * s, 30 * s, 5 * s), segment(104 * s, 84 * s, 104 * s, 20 * s, 5 * s))
    beam = polygon([(47 * s, 24 * s), (107 * s, 12 * s), (107 * s, 30 * s), (47 * s, 42 * s)])
    return Picture(size, size).fill(union(heads, stems, beam), WHITE)


def icon_vibration(size=128):
    """A phone between shake marks: the haptics switch."""
    s = size / 128
    phone = subtract(rounded_box(64 * s, 64 * s, 24 * s, 42 * s, 8 * s), rounded_box(64 * s, 60 * s, 16 * s, 28 * s, 3 * s))
    button = circle(64 * s, 97 * s, 4 * s)
    marks = union(segment(22 * s, 44 * s, 22 * s, 84 * s, 5 * s), segment(10 * s, 54 * s, 10 * s, 74 * s, 5 * s),
                  segment(106 * s, 44 * s, 106 * s, 84 * s, 5 * s), segment(118 * s, 54 * s, 118 * s, 74 * s, 5 * s))
    return Picture(size, size).fill(union(phone, button, marks), WHITE)


def mark_off(size=128):
    """A red stroke across a switch's icon, drawn over it while the switch is off."""
    s = size / 128
    stroke = segment(18 * s, 18 * s, 110 * s, 110 * s, 9 * s)
    return Picture(size, size).fill(offset(stroke, 5 * s), WHITE).fill(stroke, (235, 87, 87))


def sign_x3(width=256, height=160):
    """A tilted star-burst badge with "x3" drawn in strokes."""
    p = Picture(width, height)
    badge = rounded_box(width / 2, height / 2, width / 2 - 6, height / 2 - 6, 44)
    letters = union(
        segment(44, 56, 100, 112, 13), segment(100, 56, 44, 112, 13),               # x
        arc(168, 60, 26, 11, -110, 150), arc(168, 108, 28, 11, -150, 110))          # 3
    p.fill(badge, PINK_DARK).fill(offset(badge, -8), vertical_gradient(PINK, PINK_DARK, height))
    return p.fill(offset(letters, 6), INK, 0.35).fill(letters, WHITE)


def lights(size=256):
    """Rays around a bright centre, drawn behind a newly unlocked skill."""
    c = size / 2
    rays = []
    for i in range(12):
        a = i * math.pi / 6
        da = math.pi / 24
        rays.append(polygon([(c, c), (c + c * math.cos(a - da), c + c * math.sin(a - da)),
                             (c + c * math.cos(a + da), c + c * math.sin(a + da))]))
    p = Picture(size, size)
    return p.fill(union(*rays), YELLOW, 0.55).fill(circle(c, c, c * 0.45), YELLOW, 0.6).fill(circle(c, c, c * 0.3), WHITE, 0.7)


# --- the head skins of the shop, each drawn in its 3D model's colours ----------------------------

def hex_colour(code):
    return tuple(int(code[i:i + 2], 16) for i in (1, 3, 5))


def outlined(picture, shape, paint, width=4):
    return picture.fill(offset(shape, width), INK).fill(shape, paint)


def head_cap(size=128):
    red = hex_colour("#FF3D6E")
    crown = subtract(circle(58, 74, 40), rounded_box(58, 104, 60, 30, 0))
    brim = rounded_box(88, 76, 34, 8, 8)
    p = Picture(size, size)
    outlined(p, union(crown, brim), red)
    return p.fill(circle(58, 34, 7), WHITE)


def head_bandana(size=128):
    red = hex_colour("#E53935")
    band = rounded_box(60, 64, 46, 18, 14)
    tails = union(polygon([(100, 58), (124, 40), (118, 70)]), polygon([(100, 70), (122, 96), (106, 100)]))
    p = Picture(size, size)
    outlined(p, union(band, tails), red)
    for x in (34, 58, 82):
        p.fill(circle(x, 64, 5), WHITE)
    return p


def head_helmet(size=128):
    yellow, visor = hex_colour("#FFC629"), hex_colour("#1E2A44")
    shell = subtract(circle(64, 76, 50), rounded_box(64, 118, 70, 24, 0))
    p = Picture(size, size)
    outlined(p, shell, vertical_gradient((255, 225, 120), yellow, size))
    return p.fill(rounded_box(74, 72, 36, 10, 10), visor).fill(rounded_box(64, 40, 8, 14, 6), WHITE, 0.6)


def head_party(size=128):
    purple = hex_colour("#8E44FF")
    cone = polygon([(64, 16), (100, 112), (28, 112)])
    p = Picture(size, size)
    outlined(p, cone, purple)
    for y, half in ((60, 12), (88, 22)):
        p.fill(rounded_box(64, y, half, 5, 5), WHITE, 0.8)
    return outlined(p, circle(64, 16, 11), WHITE)


def head_viking(size=128):
    steel, horn = hex_colour("#9AA6B8"), hex_colour("#FFF3D6")
    dome = subtract(circle(64, 84, 40), rounded_box(64, 120, 60, 24, 0))
    horns = union(polygon([(30, 76), (8, 30), (20, 28), (42, 66)]), polygon([(98, 76), (120, 30), (108, 28), (86, 66)]))
    p = Picture(size, size)
    outlined(p, horns, horn)
    outlined(p, dome, steel)
    return p.fill(rounded_box(64, 92, 40, 6, 6), horn)


def head_top_hat(size=128):
    black, band = hex_colour("#111111"), hex_colour("#FF3D6E")
    hat = union(rounded_box(64, 58, 30, 42, 6), rounded_box(64, 102, 52, 8, 8))
    p = Picture(size, size)
    p.fill(offset(hat, 4), WHITE)
    p.fill(hat, black)
    return p.fill(rounded_box(64, 84, 30, 7, 2), band)


def head_shark_fin(size=128):
    grey = hex_colour("#5B7C99")
    fin = polygon([(22, 112), (70, 14), (82, 20), (78, 60), (106, 112)])
    p = Picture(size, size)
    outlined(p, fin, vertical_gradient((140, 170, 200), grey, size))
    return p.fill(polygon([(60, 40), (70, 22), (72, 50)]), WHITE, 0.5)


def head_halo(size=128):
    gold, gem = hex_colour("#FFE45C"), hex_colour("#2EC4F1")
    squash = 0.4

    def flat(shape):
        return lambda x, y: shape(x, 74 + (y - 74) / squash) * squash
    p = Picture(size, size)
    outlined(p, flat(ring(64, 74, 44, 10)), gold)
    return outlined(p, polygon([(64, 18), (80, 38), (64, 58), (48, 38)]), gem)


def gauge_track(width=500, height=50):
    p = Picture(width, height)
    outer = rounded_box(width / 2, height / 2, width / 2 - 1, height / 2 - 1, height / 2 - 1)
    return p.fill(outer, INK).fill(offset(outer, -5), (70, 80, 110))


def gauge_fill(width=500, height=50):
    p = Picture(width, height)
    bar = rounded_box(width / 2, height / 2, width / 2 - 6, height / 2 - 6, height / 2 - 6)
    return p.fill(bar, vertical_gradient(YELLOW, ORANGE, height)).fill(
        rounded_box(width / 2, height * 0.32, width / 2 - 20, height * 0.08, height * 0.08), WHITE, 0.4)


def gauge_zone(width=100, height=45):
    p = Picture(width, height)
    box = rounded_box(width / 2, height / 2, width / 2 - 1, height / 2 - 1, 12)
    return p.fill(box, WHITE)


def gauge_cursor(width=60, height=90):
    p = Picture(width, height)
    arrow = polygon([(30, 8), (52, 82), (8, 82)])
    return p.fill(offset(arrow, 4), INK).fill(arrow, WHITE)


def progress_track(width=500, height=60):
    p = Picture(width, height)
    outer = rounded_box(width / 2, height / 2, width / 2 - 1, height / 2 - 1, height / 2 - 1)
    return p.fill(outer, INK).fill(offset(outer, -6), (225, 230, 240))


def progress_fill(width=500, height=60):
    p = Picture(width, height)
    bar = rounded_box(width / 2, height / 2, width / 2 - 8, height / 2 - 8, height / 2 - 8)
    return p.fill(bar, vertical_gradient((120, 235, 150), GREEN, height))


def dot(size=64):
    return Picture(size, size).fill(circle(size / 2, size / 2, size / 2 - 1), WHITE)


SPRITES = {
    # Buttons 3:1 (play, next, retry), round (settings, shop, back, skills, close).
    "ButtonGreen": lambda: button(480, 160, GREEN, GREEN_DARK),
    "ButtonBlue": lambda: button(480, 160, BLUE, BLUE_DARK),
    "ButtonOrange": lambda: button(480, 160, ORANGE, ORANGE_DARK),
    "ButtonRoundBlue": lambda: round_button(160, BLUE, BLUE_DARK),
    "ButtonRoundOrange": lambda: round_button(160, ORANGE, ORANGE_DARK),
    "ButtonRoundPink": lambda: round_button(160, PINK, PINK_DARK),
    "ButtonRoundGreen": lambda: round_button(160, GREEN, GREEN_DARK),
    # Pale, for the quick-time tap button that the challenge tints green or red.
    "ButtonRoundWhite": lambda: round_button(160, (235, 235, 235), (150, 150, 150)),
    # Panels: the white card (5:6) of the win and lose screens, the shop sheet (5:7), the
    # slot tile (1:1) in its two looks, the price plate (5:2) and the title ribbon (4:1).
    "Panel": lambda: panel(500, 600, 56, WHITE, (210, 218, 235), 8),
    "PanelShop": lambda: panel(500, 700, 56, (245, 248, 255), (210, 218, 235), 8),
    "Slot": lambda: panel(240, 240, 36, WHITE, (200, 210, 230), 8),
    "SlotSelected": lambda: panel(240, 240, 36, (235, 255, 240), GREEN, 12),
    "PricePlate": lambda: panel(200, 80, 40, (235, 240, 250), (200, 210, 230), 4),
    "PricePlateOwned": lambda: panel(200, 80, 40, GREEN, GREEN_DARK, 4),
    "Ribbon": lambda: panel(400, 100, 50, PINK, PINK_DARK, 6),
    "Pill": lambda: panel(300, 100, 50, (20, 30, 60), None),
    # The quick-time gauge: the track, the fill (a Filled image), the zone and the cursor.
    "GaugeTrack": gauge_track,
    "GaugeFill": gauge_fill,
    "GaugeZone": gauge_zone,
    "GaugeCursor": gauge_cursor,
    # The unlock progress bar of the win screen.
    "ProgressTrack": progress_track,
    "ProgressFill": progress_fill,
    # Icons.
    "SkillJump": icon_jump,
    "SkillRoll": icon_roll,
    "SkillTornado": icon_tornado,
    "SkillRampBoost": icon_ramp_boost,
    "Lock": icon_lock,
    "Diamond": icon_diamond,
    "Settings": icon_settings,
    "Shop": icon_shop,
    "Back": icon_back,
    "Retry": icon_retry,
    "Next": icon_next,
    "Check": icon_check,
    "Close": icon_close,
    "SwitchSound": icon_sound,
    "SwitchMusic": icon_music,
    "SwitchVibration": icon_vibration,
    "SwitchOff": mark_off,
    "X3": sign_x3,
    # The shop's head skins.
    "HeadCap": head_cap,
    "HeadBandana": head_bandana,
    "HeadHelmet": head_helmet,
    "HeadParty": head_party,
    "HeadViking": head_viking,
    "HeadTopHat": head_top_hat,
    "HeadSharkFin": head_shark_fin,
    "HeadHalo": head_halo,
    "Lights": lights,
    "Dot": dot,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Sprites", "UI"))
    parser.add_argument("names", nargs="*", help="only these sprites (default: all)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name in args.names or sorted(SPRITES):
        path = os.path.join(args.out, name + ".png")
        with open(path, "wb") as f:
            f.write(SPRITES[name]().png())
        print(path)


if __name__ == "__main__":
    main()
