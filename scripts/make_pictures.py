#!/usr/bin/env python3
"""Draws the shipped pictures: interface shapes (white on transparency, tinted by each Image's colour)
into content/images/ui/, and the planets of the space level into content/images/planets/.
Run it again after changing a shape; the PNG files are committed."""
import math
import struct
import zlib
from pathlib import Path

SIZE = 128
SAMPLES = 4  # per axis, for smooth edges

OUT = Path(__file__).resolve().parent.parent / "content" / "images" / "ui"


def png(path, size, alpha):
    png_rgba(path, size, [(255, 255, 255, a) for a in alpha])


def draw(inside):
    """Coverage of each pixel by the shape `inside(x, y)`, x and y from -1 to 1 with y up."""
    alpha = []
    for py in range(SIZE):
        for px in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / SIZE) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SAMPLES) / SIZE) * 2
                    hits += inside(x, y)
            alpha.append(round(255 * hits / (SAMPLES * SAMPLES)))
    return alpha


def disc(x, y):
    return x * x + y * y <= 0.98


def ring(x, y):
    r = x * x + y * y
    return 0.62 <= r <= 0.98


def star(x, y):
    # Inside a five-pointed star: the angle folded into one point's wedge, against that wedge's edge.
    r = math.hypot(x, y)
    if r == 0:
        return True
    a = (math.atan2(x, y) % (2 * math.pi / 5)) - math.pi / 5
    outer, inner = 0.98, 0.42
    # The edge from the inner corner (at +-36 degrees) to the tip (at 0), in polar form.
    tip = (0.0, outer)
    corner = (inner * math.sin(math.pi / 5), inner * math.cos(math.pi / 5))
    px, py = r * math.sin(abs(a)), r * math.cos(abs(a))
    cross = (corner[0] - tip[0]) * (py - tip[1]) - (corner[1] - tip[1]) * (px - tip[0])
    return cross <= 0 or r <= inner * 0.999


def speaker(x, y):
    # A box and a cone, then two arcs of sound.
    if -0.75 <= x <= -0.45 and abs(y) <= 0.25:
        return True
    if -0.45 <= x <= 0.0 and abs(y) <= 0.25 + (x + 0.45) * 1.1:
        return True
    r = math.hypot(x - 0.0, y)
    if x > 0.1 and abs(math.atan2(y, x)) < 0.8:
        return 0.32 <= r <= 0.46 or 0.6 <= r <= 0.74
    return False


def cross(x, y):
    # Two bars at right angles, turned by 45 degrees: the mark of a wrong answer.
    u, v = (x + y) / math.sqrt(2), (x - y) / math.sqrt(2)
    return (abs(u) <= 0.19 and abs(v) <= 0.9) or (abs(v) <= 0.19 and abs(u) <= 0.9)


def speaker_off(x, y):
    # The speaker's box and cone, and where its sound would be a small cross: the sound is off.
    if -0.75 <= x <= -0.45 and abs(y) <= 0.25:
        return True
    if -0.45 <= x <= 0.0 and abs(y) <= 0.25 + (x + 0.45) * 1.1:
        return True
    u, v = (x - 0.5) + y, (x - 0.5) - y
    return max(abs(x - 0.5), abs(y)) <= 0.34 and (abs(u) <= 0.15 or abs(v) <= 0.15)


PLANETS = Path(__file__).resolve().parent.parent / "content" / "images" / "planets"


def png_rgba(path, size, pixels, height=None):
    """An RGBA PNG of size x size pixels (size x height when given), row by row."""
    height = height or size
    rows = b"".join(b"\x00" + b"".join(bytes(p) for p in pixels[y * size:(y + 1) * size]) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    head = struct.pack(">IIBBBBB", size, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def paint(colour_at):
    """Pixels of a picture whose colour at (x, y), x and y from -1 to 1 with y up, is (r, g, b) or None."""
    pixels = []
    for py in range(SIZE):
        for px in range(SIZE):
            total, hits = [0.0, 0.0, 0.0], 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / SIZE) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SAMPLES) / SIZE) * 2
                    c = colour_at(x, y)
                    if c:
                        hits += 1
                        total = [t + v for t, v in zip(total, c)]
            n = SAMPLES * SAMPLES
            pixels.append(tuple(round(t / hits) for t in total) + (round(255 * hits / n),) if hits else (0, 0, 0, 0))
    return pixels


def shaded(base, x, y, r=0.8):
    """A sphere's colour lit from the top left."""
    light = max(0.35, 1 - 0.45 * math.hypot(x + 0.35 * r, y - 0.35 * r) / r)
    return tuple(min(255, c * light) for c in base)


def mars(x, y):
    return shaded((214, 96, 54), x, y) if x * x + y * y <= 0.64 else None


def earth(x, y):
    if x * x + y * y > 0.64:
        return None
    land = math.sin(x * 5.5) + math.cos(y * 4.5 + x * 2) > 0.9
    return shaded((70, 160, 80) if land else (50, 110, 210), x, y)


def jupiter(x, y):
    if x * x + y * y > 0.72:
        return None
    band = (math.sin(y * 14) + 1) / 2
    return shaded((200 + 30 * band, 150 + 30 * band, 110 + 20 * band), x, y, 0.85)


def saturn(x, y):
    ry = y * 3.2 + x * 0.6
    in_ring = 0.55 <= x * x + ry * ry / 1.0 <= 0.9 and abs(ry) < 1.0
    body = x * x + y * y <= 0.3
    if in_ring and (not body or ry < 0):
        return (200, 180, 130)
    return shaded((230, 200, 120), x, y, 0.55) if body else None


def moon(x, y):
    if x * x + y * y > 0.64:
        return None
    crater = any(math.hypot(x - cx, y - cy) < cr for cx, cy, cr in ((-0.3, 0.2, 0.15), (0.25, -0.3, 0.12), (0.2, 0.35, 0.08)))
    return shaded((150, 150, 155) if crater else (200, 200, 205), x, y)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, shape in (("disc", disc), ("ring", ring), ("star", star), ("speaker", speaker),
                        ("speaker_off", speaker_off), ("cross", cross)):
        png(OUT / f"{name}.png", SIZE, draw(shape))
        print(f"content/images/ui/{name}.png")
    # Pictures for the question document of the space level.
    PLANETS.mkdir(parents=True, exist_ok=True)
    for name, colour_at in (("mars", mars), ("earth", earth), ("jupiter", jupiter), ("saturn", saturn), ("moon", moon)):
        png_rgba(PLANETS / f"{name}.png", SIZE, paint(colour_at))
        print(f"content/images/planets/{name}.png")


if __name__ == "__main__":
    main()
