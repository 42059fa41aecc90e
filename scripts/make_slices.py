#!/usr/bin/env python3
"""Draws the interface's stretchable pictures into content/images/ui/: rounded cards and buttons with
a soft shadow, a pill, the selection ring and the soft backdrop. Each stretchable picture gets a JSON
file beside it with its border, so that only its middle stretches and its corners stay crisp at any
size. They are drawn white (and greys), so an Image's colour tints them.

Pictures are drawn at twice their size on the canvas ("pixelsPerUnit": 2): sharp on a 4K screen too.
Run it again after changing a shape; the PNG and JSON files are committed."""
import json
import math
from pathlib import Path

from make_pictures import png_rgba

OUT = Path(__file__).resolve().parent.parent / "content" / "images" / "ui"
SCALE = 2  # picture pixels per canvas unit


def rounded_box_distance(x, y, half_w, half_h, radius):
    """Signed distance from (x, y) to a rounded rectangle centred at the origin: negative inside."""
    qx, qy = abs(x) - half_w + radius, abs(y) - half_h + radius
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def coverage(distance):
    """How much of a pixel a shape covers, from its distance to the edge (one pixel of smoothing)."""
    return min(1.0, max(0.0, 0.5 - distance))


def over(top, bottom):
    """Straight-alpha colour `top` laid over `bottom`, both (r, g, b, a) in 0..1."""
    a = top[3] + bottom[3] * (1 - top[3])
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    rgb = [(t * top[3] + b * bottom[3] * (1 - top[3])) / a for t, b in zip(top[:3], bottom[:3])]
    return (*rgb, a)


class Card:
    """A rounded body inside its picture, margins (in canvas units) left for a shadow below it."""

    def __init__(self, width, height, radius, margins, shadow=None, lip=0.0, ring=0.0):
        self.width, self.height = width, height  # canvas units
        self.radius = radius
        self.left, self.top, self.right, self.bottom = margins
        self.shadow = shadow  # (blur, drop, opacity) in canvas units, or None
        self.lip = lip  # the height of a darker band along the bottom: a button's edge
        self.ring = ring  # an outline this thick instead of a filled body

    def body(self):
        """The body's centre and half sizes, in canvas units with y down."""
        w = self.width - self.left - self.right
        h = self.height - self.top - self.bottom
        return self.left + w / 2, self.top + h / 2, w / 2, h / 2

    def colour_at(self, x, y):
        cx, cy, hw, hh = self.body()
        d = rounded_box_distance(x - cx, y - cy, hw, hh, self.radius) * SCALE
        if self.ring:
            inner = rounded_box_distance(x - cx, y - cy, hw - self.ring, hh - self.ring, max(1, self.radius - self.ring)) * SCALE
            return (1.0, 1.0, 1.0, coverage(d) * (1 - coverage(inner)))
        grey = 0.78 if self.lip and y > cy + hh - self.lip else 1.0
        body = (grey, grey, grey, coverage(d))
        if not self.shadow:
            return body
        blur, drop, opacity = self.shadow
        ds = rounded_box_distance(x - cx, y - cy - drop, hw, hh, self.radius)
        shade = opacity * (1.0 if ds <= 0 else math.exp(-(ds / (blur / 2)) ** 2))
        return over(body, (0.0, 0.0, 0.0, shade))

    def pixels(self):
        w, h = self.width * SCALE, self.height * SCALE
        out = []
        for py in range(h):
            for px in range(w):
                r, g, b, a = self.colour_at((px + 0.5) / SCALE, (py + 0.5) / SCALE)
                out.append((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))
        return out

    def border(self):
        """Everything but the straight middle of each side, in picture pixels: left, top, right, bottom."""
        corner = self.radius + (self.shadow[0] if self.shadow else 0)
        sides = (self.left, self.top, self.right, self.bottom)
        return [round((s + max(corner, self.radius + self.lip)) * SCALE) for s in sides]


SLICED = {
    # Question and answer cards, dialog panels: a white body with a soft shadow.
    "card": Card(128, 128, 28, (10, 6, 10, 16), shadow=(12, 6, 0.22)),
    # Buttons: a rounded body with a darker bottom edge, on a small shadow.
    "button": Card(112, 112, 24, (6, 4, 6, 10), shadow=(8, 4, 0.25), lip=8),
    # Badges and tabs: ends fully round at any height up to the picture's own.
    "pill": Card(68, 68, 32, (0, 0, 0, 0)),
    # The ring drawn around the button that the keys or a controller have selected.
    "focus": Card(96, 96, 32, (0, 0, 0, 0), ring=8),
    # The frame of a pairs card: a thinner ring, drawn over a picture without hiding it.
    "tile": Card(96, 96, 28, (0, 0, 0, 0), ring=6),
}


def backdrop(width, height):
    """A soft screen background: white, a little darker towards the bottom, with faint round lights."""
    lights = ((0.12, 0.2, 0.16), (0.82, 0.14, 0.22), (0.7, 0.8, 0.18), (0.3, 0.9, 0.12), (0.95, 0.6, 0.1))
    out = []
    for py in range(height):
        for px in range(width):
            x, y = px / width, py / height
            v = 0.93 + 0.07 * (1 - y)
            for lx, ly, lr in lights:
                d = math.hypot((x - lx) * width / height, y - ly) / lr
                v += 0.05 * math.exp(-d * d)
            v = min(1.0, v)
            out.append((round(v * 255),) * 3 + (255,))
    return out


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, card in SLICED.items():
        png_rgba(OUT / f"{name}.png", card.width * SCALE, card.pixels(), card.height * SCALE)
        meta = {"border": card.border(), "pixelsPerUnit": SCALE}
        (OUT / f"{name}.json").write_text(json.dumps(meta) + "\n")
        print(f"content/images/ui/{name}.png  border {meta['border']}")
    png_rgba(OUT / "backdrop.png", 480, backdrop(480, 270), 270)
    print("content/images/ui/backdrop.png")


if __name__ == "__main__":
    main()
