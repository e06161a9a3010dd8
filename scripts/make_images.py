#!/usr/bin/env python3
"""Draws the game's images into the textures folder given as the first argument, and the
application icon at the desktop's smaller sizes into the icons folder given as the second.

Every image is a few flat shapes described by signed distances (negative inside), so the
edges are smooth at any size and nothing is painted by hand. Only the standard library is
used: PNG files are written with zlib.
"""

import json
import math
import os
import struct
import sys
import zlib


# The game's colours come from its palette.
with open(os.path.join(os.path.dirname(__file__), "..", "assets", "palette.json"),
          encoding="utf-8") as palette_file:
    PALETTE = json.load(palette_file)


def palette_colour(name):
    """A colour of the palette, "#RRGGBB", as (r, g, b)."""
    return tuple(int(PALETTE[name][i:i + 2], 16) for i in (1, 3, 5))


YELLOW = palette_colour("yellow")
RED = palette_colour("red")
BLUE = palette_colour("blue")
VIOLET = palette_colour("violet")
GREY = palette_colour("grey")
WHITE = palette_colour("white")
INK = (0x3A, 0x35, 0x50)  # outlines that keep white shapes readable on the light sky
SKY_TOP = (0x8C, 0xC7, 0xFA)  # light blue
SKY_BOTTOM = (0xD4, 0xBF, 0xF2)  # lilac
# The skies of the set pieces, top and bottom: each far from the others and from the day sky.
SET_PIECE_SKIES = {
    "sunset": ((0xFF, 0xB0, 0x7A), (0xF7, 0xA8, 0xC8)),  # the colour wall
    "night": ((0x1F, 0x2A, 0x55), (0x6A, 0x4C, 0x9C)),  # the gauntlet
    "ember": ((0x4A, 0x16, 0x2A), (0xE8, 0x74, 0x3B)),  # the furnace
    "mint": ((0x5F, 0xCF, 0xC0), (0xDC, 0xF6, 0xE4)),  # the maze
}


class Image:
    """Straight-alpha RGBA pixels, (0, 0) at the top left."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = [list(fill) for _ in range(width * height)]

    def paint(self, distance, colour, opacity=1.0):
        """Lays `colour` (RGB, or a function of x and y) over the pixels inside `distance`."""
        for y in range(self.height):
            for x in range(self.width):
                d = distance(x + 0.5, y + 0.5)
                cover = min(max(0.5 - d, 0.0), 1.0) * opacity
                if cover <= 0:
                    continue
                rgb = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                self._over(y * self.width + x, rgb, cover)

    def _over(self, i, rgb, alpha):
        dst = self.pixels[i]
        da = dst[3] / 255.0
        out_a = alpha + da * (1 - alpha)
        if out_a <= 0:
            return
        for c in range(3):
            dst[c] = (rgb[c] * alpha + dst[c] * da * (1 - alpha)) / out_a
        dst[3] = out_a * 255.0

    def save(self, path):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            for p in self.pixels[y * self.width:(y + 1) * self.width]:
                rows.extend(max(0, min(255, round(v))) for v in p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", header))
            f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
            f.write(chunk(b"IEND", b""))


# Signed distances, in pixels.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - radius
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = min(max((px * vx + py * vy) / (vx * vx + vy * vy), 0), 1)
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def polygon(points, radius=0.0):
    """A convex or concave polygon, its corners rounded by `radius` (the shape grows by it)."""
    def d(x, y):
        best = float("inf")
        sign = 1
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[i - 1]
            ex, ey, wx, wy = bx - ax, by - ay, x - ax, y - ay
            t = min(max((wx * ex + wy * ey) / (ex * ex + ey * ey), 0), 1)
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            c1, c2, c3 = y >= ay, y < by, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
        return sign * best - radius
    return d


def arc(cx, cy, r, start, end, width):
    """A stroke along the circle from angle `start` to `end` (degrees, counter-clockwise on
    screen, 0 pointing right), with round ends."""
    a0, a1 = math.radians(start), math.radians(end)

    def d(x, y):
        angle = math.atan2(cy - y, x - cx) % (2 * math.pi)
        lo, span = a0 % (2 * math.pi), (a1 - a0) % (2 * math.pi)
        if (angle - lo) % (2 * math.pi) <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - width
        ends = [(cx + r * math.cos(a), cy - r * math.sin(a)) for a in (a0, a1)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def grow(shape, by):
    return lambda x, y: shape(x, y) - by


def regular(cx, cy, r, sides, turn=0.0):
    return [(cx + r * math.sin(math.radians(turn + 360 * i / sides)),
             cy - r * math.cos(math.radians(turn + 360 * i / sides))) for i in range(sides)]


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def vertical(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, min(max((y - y0) / (y1 - y0), 0), 1))


def outlined(image, shape, fill, outline=INK, width=None):
    """A white (or `fill`) shape with a dark rim, readable on light and dark backgrounds."""
    width = width if width is not None else image.width / 32
    image.paint(grow(shape, width), outline, 0.85)
    image.paint(shape, fill)


# The images.

def sky(top=SKY_TOP, bottom=SKY_BOTTOM):
    """Light blue at the top to lilac at the bottom (or the colours given), with faint clouds
    that repeat across, so a horizontal texture offset visibly moves them. Upright, as the
    screen is; the sky stretches it over the screen."""
    w, h = 256, 512
    image = Image(w, h)
    image.paint(lambda x, y: -1, vertical(top, bottom, 0, h))
    clouds = [(40, 300, 24), (66, 292, 18), (18, 306, 14), (150, 190, 20), (172, 184, 15),
              (131, 196, 13), (215, 380, 22), (238, 374, 16), (196, 386, 12)]
    puffs = []
    for cx, cy, r in clouds:
        for shift in (-w, 0, w):  # copies either side keep the edges joined
            puffs.append(circle(cx + shift, cy, r))
            puffs.append(box(cx + shift, cy + r * 0.45, r * 1.6, r * 0.45, r * 0.45))
    image.paint(grow(union(*puffs), -1), WHITE, 0.28)
    return image


SYMBOL = 128


def symbol(shape):
    image = Image(SYMBOL, SYMBOL)
    image.paint(shape, WHITE)
    return image


def symbols():
    c = SYMBOL / 2
    return {
        "circle": symbol(circle(c, c, 44)),
        "triangle": symbol(polygon(regular(c, c + 9, 50, 3), 6)),
        "square": symbol(box(c, c, 40, 40, 7)),
        "diamond": symbol(polygon(regular(c, c, 52, 4), 5)),
        "cross": symbol(union(segment(c - 34, c - 34, c + 34, c + 34, 13),
                              segment(c - 34, c + 34, c + 34, c - 34, 13))),
    }


def coin():
    image = Image(128, 128)
    c = 64
    image.paint(circle(c, c, 58), (0xC8, 0x8A, 0x12))
    image.paint(circle(c, c, 52), vertical((0xFF, 0xE0, 0x70), YELLOW, 12, 116))
    image.paint(subtract(circle(c, c, 40), circle(c, c, 34)), (0xE8, 0xA8, 0x20))
    image.paint(polygon(star(c, c + 2, 24, 10)), (0xFF, 0xF3, 0xC0))
    image.paint(arc(c, c, 46, 100, 160, 3), WHITE, 0.7)  # a glint
    return image


def star(cx, cy, outer, inner):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(36 * i)
        points.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return points


def hand():
    """A pointing hand, index finger up, for the slide-to-move hint."""
    image = Image(128, 128)
    shape = union(
        segment(58, 20, 58, 70, 11),  # index finger
        segment(78, 54, 78, 78, 10),
        segment(95, 62, 95, 84, 9),
        segment(40, 78, 28, 60, 9),  # thumb
        box(72, 94, 30, 22, 14),  # palm
    )
    outlined(image, shape, WHITE, width=4)
    return image


def cog():
    image = Image(128, 128)
    c = 64
    teeth = [rotate(box(c, c, 10, 56, 3), c, c, math.radians(45 * i)) for i in range(4)]
    body = union(circle(c, c, 42), *teeth)
    outlined(image, subtract(body, circle(c, c, 17)), WHITE, width=4)
    return image


def rotate(shape, cx, cy, angle):
    cos, sin = math.cos(angle), math.sin(angle)

    def d(x, y):
        dx, dy = x - cx, y - cy
        return shape(cx + dx * cos + dy * sin, cy - dx * sin + dy * cos)
    return d


def arrow(pointing_right):
    image = Image(128, 128)
    points = [(40, 18), (100, 64), (40, 110)]
    if not pointing_right:
        points = [(128 - x, y) for x, y in points]
    outlined(image, polygon(points, 8), WHITE, width=4)
    return image


def pause():
    image = Image(128, 128)
    outlined(image, union(box(44, 64, 13, 44, 6), box(84, 64, 13, 44, 6)), WHITE, width=4)
    return image


def letters(x0, top, height, stroke):
    """VANTOR in round-capped strokes, each letter `height` tall from `x0` rightwards."""
    h, w, gap = height, height * 0.72, height * 0.2
    shapes = []

    def at(i):
        return x0 + i * (w + gap)

    def seg(ax, ay, bx, by):
        shapes.append(segment(ax, ay, bx, by, stroke))

    b = top + h
    x = at(0)  # V
    seg(x, top, x + w / 2, b)
    seg(x + w / 2, b, x + w, top)
    x = at(1)  # A
    seg(x, b, x + w / 2, top)
    seg(x + w / 2, top, x + w, b)
    seg(x + w * 0.22, top + h * 0.64, x + w * 0.78, top + h * 0.64)
    x = at(2)  # N
    seg(x, b, x, top)
    seg(x, top, x + w, b)
    seg(x + w, b, x + w, top)
    x = at(3)  # T
    seg(x, top, x + w, top)
    seg(x + w / 2, top, x + w / 2, b)
    x = at(4)  # O
    shapes.append(subtract(box(x + w / 2, top + h / 2, w / 2 + stroke, h / 2 + stroke, w / 2),
                           box(x + w / 2, top + h / 2, w / 2 - stroke, h / 2 - stroke,
                               w / 2 - stroke)))
    x = at(5)  # R
    seg(x, b, x, top)
    seg(x, top, x + w * 0.5, top)
    seg(x, top + h * 0.5, x + w * 0.5, top + h * 0.5)
    shapes.append(arc(x + w * 0.5, top + h * 0.25, h * 0.25, -90, 90, stroke))
    seg(x + w * 0.45, top + h * 0.5, x + w, b)
    return union(*shapes)


def logo():
    """The name over a row of the five colour symbols."""
    image = Image(512, 256)
    height = 76
    width = 6 * height * 0.72 + 5 * height * 0.2  # as letters() spaces them
    name = letters((512 - width) / 2, 34, height, 9)
    image.paint(grow(name, 8), INK, 0.9)
    image.paint(name, vertical(WHITE, (0xF0, 0xEA, 0xFF), 34, 34 + height))
    colours = [YELLOW, RED, BLUE, VIOLET, GREY]
    for i, (colour, shape) in enumerate(zip(colours, symbol_shapes(0, 0, 1))):
        placed = translate(shape, 256 + (i - 2) * 78, 190)
        image.paint(grow(placed, 6), INK, 0.9)
        image.paint(placed, colour)
    return image


def symbol_shapes(cx, cy, scale):
    """The five symbols around (cx, cy), about 60 pixels across at scale 1."""
    s = scale
    return [
        circle(cx, cy, 26 * s),
        polygon(regular(cx, cy + 5 * s, 29 * s, 3), 4 * s),
        box(cx, cy, 23 * s, 23 * s, 4 * s),
        polygon(regular(cx, cy, 30 * s, 4), 3 * s),
        union(segment(cx - 20 * s, cy - 20 * s, cx + 20 * s, cy + 20 * s, 8 * s),
              segment(cx - 20 * s, cy + 20 * s, cx + 20 * s, cy - 20 * s, 8 * s)),
    ]


def translate(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def icon(size=512):
    """A finish board (rings of the five colours) on the sky, drawn at `size` pixels square."""
    s = size / 512
    image = Image(size, size)
    c = size / 2
    image.paint(box(c, c, 240 * s, 240 * s, 90 * s), vertical(SKY_TOP, SKY_BOTTOM, 16 * s, 496 * s))
    rings = [GREY, VIOLET, BLUE, RED, YELLOW]
    image.paint(circle(c, c, 196 * s), INK, 0.9)
    for i, colour in enumerate(rings):
        image.paint(circle(c, c, (186 - i * 36) * s), colour)
        image.paint(subtract(circle(c, c, (186 - i * 36) * s), circle(c, c, (180 - i * 36) * s)),
                    WHITE, 0.5)
    image.paint(translate(symbol_shapes(0, 0, 0.9 * s)[0], c, c), WHITE)
    return image


# The desktop's icon theme sizes below the game's own 512-pixel icon.
ICON_SIZES = (256, 128, 64, 48)


def save_all(images, out):
    for name, image in images.items():
        image.save(os.path.join(out, name + ".png"))
        print("made", name + ".png")


def main():
    textures, icons = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.join(textures, "symbols"), exist_ok=True)
    images = {"sky": sky(), "coin": coin(), "hand": hand(), "cog": cog(),
              "arrow_left": arrow(False), "arrow_right": arrow(True), "pause": pause(),
              "logo": logo(), "icon": icon()}
    images.update({"sky_" + name: sky(*colours) for name, colours in SET_PIECE_SKIES.items()})
    images.update({"symbols/" + name: image for name, image in symbols().items()})
    save_all(images, textures)
    os.makedirs(icons, exist_ok=True)
    save_all({"vantor-%d" % size: icon(size) for size in ICON_SIZES}, icons)


if __name__ == "__main__":
    main()
