#!/usr/bin/env python3
"""Draws the tutorial's pictures of the controls as our own vector drawings and writes them as
PNG files (standard library only: zlib and struct) to content/ui/tutorial/:
joystick, look, action, book, lantern, crouch, hide.

    python3 tools/ui/draw_tutorial_pictures.py        # from the repository root

Shapes are signed distance fields, so every edge is anti-aliased at one pixel; layers are laid
over each other in order. The output is deterministic."""

import math
import os
import struct
import zlib

SIZE = 256
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "ui", "tutorial")

BONE = (0.86, 0.82, 0.74)
ASH = (0.55, 0.52, 0.48)
BLOOD = (0.62, 0.05, 0.06)
EMBER = (1.0, 0.62, 0.25)
DARK = (0.10, 0.08, 0.09)

# --- distances (negative inside) ----------------------------------------------------------------


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - width / 2
    return d


def polyline(points, width):
    parts = [segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return lambda x, y: min(p(x, y) for p in parts)


def polygon(points):
    """Even-odd filled polygon."""
    def d(x, y):
        best, inside = float("inf"), False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy or 1e-9)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / (vy or 1e-9):
                inside = not inside
        return -best if inside else best
    return d


def arc(cx, cy, r, a0, a1, width, steps=24):
    pts = [(cx + r * math.cos(a0 + (a1 - a0) * i / steps), cy + r * math.sin(a0 + (a1 - a0) * i / steps))
           for i in range(steps + 1)]
    return polyline(pts, width)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def arrow_head(tx, ty, angle, size):
    """A filled triangle pointing along `angle` with its tip at (tx, ty)."""
    back = angle + math.pi
    left = (tx + size * math.cos(back + 0.5), ty + size * math.sin(back + 0.5))
    right = (tx + size * math.cos(back - 0.5), ty + size * math.sin(back - 0.5))
    return polygon([(tx, ty), left, right])


# --- drawing ----------------------------------------------------------------------------------


class Picture:
    def __init__(self):
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * SIZE for _ in range(SIZE)]

    def fill(self, shape, color, alpha=1.0):
        """Lays `shape` over the picture (y grows downwards, in pixels of a 256 square)."""
        for j in range(SIZE):
            row = self.px[j]
            y = j + 0.5
            for i in range(SIZE):
                cover = 0.5 - shape(i + 0.5, y)
                if cover <= 0.0:
                    continue
                a = min(cover, 1.0) * alpha
                r, g, b, da = row[i]
                out = a + da * (1.0 - a)
                k = (da * (1.0 - a)) / out
                row[i] = (color[0] * (1 - k) + r * k, color[1] * (1 - k) + g * k, color[2] * (1 - k) + b * k, out)
        return self

    def png(self):
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for r, g, b, a in row:
                raw += bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in (r, g, b, a))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


def joystick():
    p = Picture()
    p.fill(circle(128, 128, 100), DARK, 0.85)
    p.fill(ring(128, 128, 100, 8), BONE)
    for angle in (0, math.pi / 2, math.pi, 3 * math.pi / 2):
        p.fill(arrow_head(128 + 86 * math.cos(angle), 128 + 86 * math.sin(angle), angle, 20), ASH)
    p.fill(circle(150, 106, 40), BLOOD)
    p.fill(ring(150, 106, 40, 5), BONE)
    p.fill(circle(138, 94, 10), (0.85, 0.35, 0.33), 0.6)  # the knob's shine
    return p


def look():
    p = Picture()
    p.fill(box(128, 128, 112, 84, 18), DARK, 0.85)
    p.fill(subtract(box(128, 128, 112, 84, 18), box(128, 128, 106, 78, 13)), ASH)
    # The eye.
    eye = union(arc(128, 168, 70, math.pi * 1.22, math.pi * 1.78, 6), arc(128, 52, 70, math.pi * 0.22, math.pi * 0.78, 6))
    p.fill(eye, BONE)
    p.fill(circle(128, 110, 18), BLOOD)
    p.fill(circle(128, 110, 7), DARK)
    # A finger's swipe across the field, both ways.
    p.fill(polyline([(62, 176), (194, 176)], 7), BONE)
    p.fill(arrow_head(52, 176, math.pi, 22), BONE)
    p.fill(arrow_head(204, 176, 0.0, 22), BONE)
    p.fill(circle(128, 176, 14), BLOOD)
    return p


def action():
    p = Picture()
    for r, a in ((112, 0.25), (98, 0.45)):
        p.fill(ring(128, 128, r, 5), BONE, a)  # the tap's ripple
    p.fill(circle(128, 128, 82), BLOOD)
    p.fill(ring(128, 128, 82, 6), BONE)
    # A door with its knob on the button: what the tap opens.
    p.fill(box(128, 132, 30, 46, 4), DARK)
    p.fill(subtract(box(128, 132, 30, 46, 4), box(128, 132, 24, 40, 2)), BONE)
    p.fill(circle(144, 136, 5), BONE)
    return p


def book():
    p = Picture()
    left = [(22, 70), (124, 84), (124, 212), (22, 196)]
    right = [(132, 84), (234, 70), (234, 196), (132, 212)]
    p.fill(polygon([(14, 64), (128, 78), (242, 64), (242, 204), (128, 220), (14, 204)]), BLOOD)  # the cover
    p.fill(polygon(left), BONE)
    p.fill(polygon(right), BONE)
    p.fill(segment(128, 80, 128, 216, 5), DARK)
    for k in range(6):
        y = 104 + k * 17
        p.fill(segment(142, y + 2, 222, y - 8, 3), ASH)
    # A star drawn in blood on the left page.
    star = [(73 + 36 * math.sin(i * 4 * math.pi / 5), 142 - 36 * math.cos(i * 4 * math.pi / 5)) for i in range(6)]
    p.fill(polyline(star, 4), BLOOD)
    p.fill(ring(73, 142, 40, 3), BLOOD)
    return p


def lantern():
    p = Picture()
    p.fill(circle(128, 140, 92), EMBER, 0.12)  # its glow
    p.fill(circle(128, 140, 66), EMBER, 0.14)
    p.fill(arc(128, 58, 26, math.pi, 2 * math.pi, 7), ASH)  # the handle
    p.fill(polygon([(92, 80), (164, 80), (150, 60), (106, 60)]), ASH)  # the cap
    p.fill(box(128, 144, 40, 62, 8), DARK, 0.9)
    p.fill(subtract(box(128, 144, 40, 62, 8), box(128, 144, 33, 55, 5)), BONE)
    p.fill(union(circle(128, 158, 16), polygon([(113, 154), (143, 154), (128, 112)])), EMBER)  # the flame
    p.fill(circle(128, 162, 7), (1.0, 0.9, 0.6))
    p.fill(box(128, 212, 50, 8, 4), ASH)  # the base
    return p


def crouch():
    p = Picture()
    p.fill(box(128, 228, 110, 4, 2), ASH)  # the floor
    # Standing, faint: where the figure was.
    ghost = union(circle(70, 44, 14), polyline([(70, 60), (70, 130)], 16), polyline([(70, 130), (58, 222)], 12),
                  polyline([(70, 130), (82, 222)], 12), polyline([(70, 76), (52, 124)], 10))
    p.fill(ghost, ASH, 0.35)
    # Crouched: low and small.
    body = union(circle(166, 112, 15), polyline([(160, 128), (140, 176)], 18), polyline([(140, 176), (178, 190)], 13),
                 polyline([(178, 190), (170, 224)], 12), polyline([(140, 176), (150, 224)], 12),
                 polyline([(156, 140), (184, 168)], 10))
    p.fill(body, BONE)
    p.fill(polyline([(112, 58), (112, 112)], 7), BLOOD)
    p.fill(arrow_head(112, 124, math.pi / 2, 22), BLOOD)
    return p


def hide():
    p = Picture()
    p.fill(box(128, 134, 78, 108, 6), (0.32, 0.2, 0.14))  # the wardrobe
    p.fill(subtract(box(128, 134, 78, 108, 6), box(128, 134, 72, 102, 4)), ASH)
    p.fill(box(128, 138, 10, 96, 2), (0.02, 0.01, 0.02))  # the dark gap between its doors
    p.fill(box(88, 134, 26, 60, 4), (0.26, 0.16, 0.11))
    p.fill(box(168, 134, 26, 60, 4), (0.26, 0.16, 0.11))
    p.fill(circle(112, 140, 4), BONE)
    p.fill(circle(144, 140, 4), BONE)
    # Eyes in the gap.
    for y in (96,):
        p.fill(circle(124, y, 3.2), (1.0, 0.92, 0.8))
        p.fill(circle(133, y, 3.2), (1.0, 0.92, 0.8))
    p.fill(box(128, 20, 84, 6, 3), ASH)  # the top
    return p


PICTURES = {"joystick": joystick, "look": look, "action": action, "book": book, "lantern": lantern,
            "crouch": crouch, "hide": hide}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in PICTURES.items():
        path = os.path.join(OUT, name + ".png")
        with open(path, "wb") as f:
            f.write(draw().png())
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
