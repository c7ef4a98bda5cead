#!/usr/bin/env python3
"""Draws what the Queen of Curses shows the player, as PNG files (standard library only) in
content/ui/queen/: the overlay view that fades in with each of her scares (vision: a crimson dark
closing in from the edges, veins and the arch of a gate in it), the panel over it (frame: black
thorns growing in from the borders), and the scares themselves: her face (face), hands reaching
up out of the dark (hands), and eyes opening all round (eyes).

    python3 tools/ui/draw_queen_visions.py        # from the repository root

Shapes are signed distance fields (the tutorial pictures' helpers) or per-pixel functions; the
output is deterministic."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import draw_tutorial_pictures as tutorial  # noqa: E402
from draw_tutorial_pictures import circle, polygon, segment, union  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "ui", "queen")
WIDE = (320, 180)


def hash01(*v):
    x = math.sin(sum(c * k for c, k in zip(v, (12.9898, 78.233, 37.719)))) * 43758.5453
    return x - math.floor(x)


def noise(x, y):
    """Smooth value noise, 0..1, cells of one unit."""
    i, j = math.floor(x), math.floor(y)
    fx, fy = x - i, y - j
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a, b = hash01(i, j), hash01(i + 1, j)
    c, d = hash01(i, j + 1), hash01(i + 1, j + 1)
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy


def fbm(x, y, octaves=4):
    total, amp, norm = 0.0, 0.5, 0.0
    for _ in range(octaves):
        total += amp * noise(x, y)
        norm += amp
        x, y, amp = x * 2.03 + 17.1, y * 2.03 + 5.3, amp * 0.5
    return total / norm


def smooth(a, b, x):
    t = max(0.0, min(1.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


class Picture(tutorial.Picture):
    """The tutorial pictures' canvas at any size, with a per-pixel painter besides its shapes."""

    def over(self, i, j, color, a):
        if a <= 0.0:
            return
        r, g, b, da = self.px[j][i]
        out = a + da * (1.0 - a)
        k = (da * (1.0 - a)) / out
        self.px[j][i] = (color[0] * (1 - k) + r * k, color[1] * (1 - k) + g * k, color[2] * (1 - k) + b * k, out)

    def shade(self, fn):
        """fn(u, v) -> (rgb, alpha) with u, v in 0..1 (v down), laid over the picture."""
        for j in range(self.h):
            for i in range(self.w):
                rgb, a = fn((i + 0.5) / self.w, (j + 0.5) / self.h)
                self.over(i, j, rgb, a)
        return self


def vision():
    def fn(u, v):
        x, y = (u - 0.5) * 16 / 9, v - 0.5
        r = math.hypot(x, y)
        edge = smooth(0.18, 0.75, r)
        veins = fbm(x * 7 + 3, y * 7 + 1)
        vein = 1.0 - smooth(0.0, 0.035, abs(veins - 0.5))
        red = (0.35 + 0.2 * fbm(x * 3, y * 3), 0.02, 0.03)
        dark = (0.04, 0.0, 0.01)
        k = edge
        c = tuple(red[n] * (1 - k) + dark[n] * k for n in range(3))
        c = tuple(c[n] * (1 - 0.7 * vein) for n in range(3))
        # The arch of a gate, a darker shape in the middle of the haze.
        ax, ay = x / 0.17, (y + 0.05) / 0.3
        arch = (abs(ax) < 1.0 and ay > 0.0 and ay < 1.3) or (ax * ax + ay * ay < 1.0 and ay <= 0.0)
        inner = (abs(ax) < 0.72 and ay > 0.0 and ay < 1.3) or (ax * ax + ay * ay < 0.52 and ay <= 0.0)
        alpha = 0.35 + 0.6 * edge + 0.1 * vein
        if arch and not inner:
            c, alpha = (0.02, 0.0, 0.0), max(alpha, 0.75)
        elif inner:
            c = (0.55, 0.1, 0.08)
            alpha = max(alpha, 0.5)
        return c, min(alpha, 0.97)
    return Picture(*WIDE).shade(fn)


def frame():
    def fn(u, v):
        d = min(u, 1 - u, v * 9 / 16, (1 - v) * 9 / 16)  # to the nearest border, in widths
        branch = fbm(u * 22, v * 12, 3)
        grow = 0.06 + 0.07 * fbm(u * 5 + 9, v * 5)
        thorn = smooth(grow, grow - 0.02, d) * smooth(0.38, 0.46, branch)
        return (0.01, 0.0, 0.0), min(1.0, 1.3 * thorn + smooth(0.02, 0.0, d))
    return Picture(*WIDE).shade(fn)


def face():
    p = Picture(256, 256)
    hair = (0.86, 0.86, 0.88)
    p.fill(polygon([(40, 250), (58, 90), (128, 50), (198, 90), (216, 250), (160, 210), (128, 240), (96, 210)]), hair,
           0.95)
    for k in range(9):  # the crown's spikes
        x = 70 + 14.5 * k
        h = 40 + (30 if k == 4 else 14 * (1 - abs(k - 4) / 4))
        p.fill(polygon([(x - 7, 78), (x + 7, 78), (x, 78 - h)]), (0.05, 0.04, 0.03))
    p.fill(union(circle(128, 128, 58), polygon([(76, 140), (180, 140), (150, 222), (128, 232), (106, 222)])),
           (0.8, 0.82, 0.86))
    p.fill(segment(70, 82, 186, 82, 12), (0.42, 0.3, 0.1))
    for ex in (104, 152):  # sockets, and the white fire in them
        p.fill(circle(ex, 126, 17), (0.05, 0.02, 0.04))
        p.fill(circle(ex, 127, 5), (1.0, 1.0, 1.0))
    p.fill(polygon([(104, 178), (152, 178), (146, 214), (128, 226), (110, 214)]), (0.03, 0.0, 0.0))
    for k in range(7):  # teeth
        x = 108 + 6.7 * k
        p.fill(polygon([(x - 2.5, 178), (x + 2.5, 178), (x, 188)]), (0.7, 0.66, 0.58))
    p.fill(segment(128, 140, 124, 166, 4), (0.5, 0.5, 0.56))
    for side in (-1, 1):  # cracks running from the eyes
        p.fill(segment(128 + side * 24, 142, 128 + side * 36, 196, 2.2), (0.12, 0.02, 0.03))
    return p


def hands():
    p = Picture(*WIDE)
    pale = (0.78, 0.79, 0.82)
    for side in (-1, 1):
        base_x = 160 + side * 118
        wrist = (160 + side * 82, 118)
        p.fill(polygon([(base_x - 22, 181), (base_x + 22, 181), (wrist[0] + 14, wrist[1]), (wrist[0] - 14, wrist[1])]),
               pale)
        p.fill(circle(wrist[0], wrist[1] - 6, 17), pale)
        for k in range(4):
            a = math.radians(-90 + side * (-32 + 22 * k))
            x1, y1 = wrist[0] + 20 * math.cos(a), wrist[1] - 12 + 20 * math.sin(a)
            x2, y2 = x1 + 38 * math.cos(a + side * 0.25), y1 + 38 * math.sin(a + side * 0.25)
            x3, y3 = x2 + 22 * math.cos(a + side * 0.7), y2 + 22 * math.sin(a + side * 0.7)
            p.fill(union(segment(x1, y1, x2, y2, 7), segment(x2, y2, x3, y3, 5.5)), pale)
            p.fill(segment(x3, y3, x3 + 9 * math.cos(a + side * 1.0), y3 + 9 * math.sin(a + side * 1.0), 3.5),
                   (0.04, 0.03, 0.03))
        thumb_a = math.radians(-90 + side * 55)
        p.fill(segment(wrist[0], wrist[1] - 4, wrist[0] + 30 * math.cos(thumb_a), wrist[1] - 4 + 30 * math.sin(thumb_a),
                       7), pale)
    p.shade(lambda u, v: ((0.0, 0.0, 0.0), 0.55 * smooth(0.55, 1.0, v)))
    return p


def eyes():
    p = Picture(*WIDE)
    for k in range(34):
        x, y = 12 + 296 * hash01(k, 1.0), 12 + 156 * hash01(k, 2.0)
        if abs(x - 160) < 60 and abs(y - 90) < 40:
            continue  # the middle stays clear: the eyes crowd round
        size = 2.5 + 4 * hash01(k, 3.0)
        gap = size * 2.6
        for dx in (-gap / 2, gap / 2):
            p.fill(circle(x + dx, y, size * 1.6), (0.08, 0.0, 0.0), 0.6)
            p.fill(circle(x + dx, y, size * 0.7), (1.0, 0.95, 0.85))
    return p


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in (("vision", vision), ("frame", frame), ("face", face), ("hands", hands), ("eyes", eyes)):
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(make().png())
    print("wrote content/ui/queen")


if __name__ == "__main__":
    main()
