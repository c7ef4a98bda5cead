#!/usr/bin/env python3
"""Draws the horror events' pictures and writes them as PNG files (standard library only: zlib
and struct) to content/textures/horror/:

    ouija.png      the Ouija board: letters on two arcs, numbers, YES, NO, GOODBYE, sun and moon
    tv_face.png    the face in the television, torn by the picture's glitch

    python3 tools/house/draw_horror_pictures.py        # from the repository root

The letters are our own stroke font; the board's layout comes from builder/horror/ouija_layout.py,
which the pointer's clip uses too. Deterministic."""

import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(__file__))
from builder.horror.ouija_layout import glyphs  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "textures", "horror")


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, 0..1, top row first."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes(max(0, min(255, int(round(c * 255)))) for c in (r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def hash2(x, y, seed=0):
    v = math.sin(x * 12.9898 + y * 78.233 + seed * 37.719) * 43758.5453
    return v - math.floor(v)


def value_noise(x, y, seed=0):
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a, b = hash2(ix, iy, seed), hash2(ix + 1, iy, seed)
    c, d = hash2(ix, iy + 1, seed), hash2(ix + 1, iy + 1, seed)
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy


def seg_dist(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / max(1e-12, vx * vx + vy * vy)))
    return math.hypot(px - ax - vx * t, py - ay - vy * t)


def cover(d, half_width, aa):
    """Anti-aliased coverage of a stroke at distance d."""
    return max(0.0, min(1.0, (half_width - d) / aa + 0.5))


# --- a stroke font: each glyph is polylines in a box 0..1 wide, 0..1 tall (y up) ----------------

FONT = {
    "A": [[(0, 0), (0.5, 1), (1, 0)], [(0.22, 0.42), (0.78, 0.42)]],
    "B": [[(0, 0), (0, 1), (0.7, 1), (0.85, 0.85), (0.7, 0.55), (0, 0.55)], [(0.7, 0.55), (0.95, 0.3), (0.75, 0), (0, 0)]],
    "C": [[(1, 0.85), (0.75, 1), (0.25, 1), (0, 0.75), (0, 0.25), (0.25, 0), (0.75, 0), (1, 0.15)]],
    "D": [[(0, 0), (0, 1), (0.6, 1), (1, 0.65), (1, 0.35), (0.6, 0), (0, 0)]],
    "E": [[(1, 1), (0, 1), (0, 0), (1, 0)], [(0, 0.52), (0.7, 0.52)]],
    "F": [[(1, 1), (0, 1), (0, 0)], [(0, 0.52), (0.7, 0.52)]],
    "G": [[(1, 0.85), (0.75, 1), (0.25, 1), (0, 0.75), (0, 0.25), (0.25, 0), (0.8, 0), (1, 0.2), (1, 0.45),
           (0.55, 0.45)]],
    "H": [[(0, 0), (0, 1)], [(1, 0), (1, 1)], [(0, 0.52), (1, 0.52)]],
    "I": [[(0.5, 0), (0.5, 1)], [(0.2, 1), (0.8, 1)], [(0.2, 0), (0.8, 0)]],
    "J": [[(1, 1), (1, 0.25), (0.75, 0), (0.25, 0), (0, 0.25)]],
    "K": [[(0, 0), (0, 1)], [(1, 1), (0, 0.45)], [(0.3, 0.6), (1, 0)]],
    "L": [[(0, 1), (0, 0), (1, 0)]],
    "M": [[(0, 0), (0, 1), (0.5, 0.45), (1, 1), (1, 0)]],
    "N": [[(0, 0), (0, 1), (1, 0), (1, 1)]],
    "O": [[(0.25, 0), (0, 0.25), (0, 0.75), (0.25, 1), (0.75, 1), (1, 0.75), (1, 0.25), (0.75, 0), (0.25, 0)]],
    "P": [[(0, 0), (0, 1), (0.75, 1), (1, 0.8), (1, 0.6), (0.75, 0.45), (0, 0.45)]],
    "Q": [[(0.25, 0), (0, 0.25), (0, 0.75), (0.25, 1), (0.75, 1), (1, 0.75), (1, 0.25), (0.75, 0), (0.25, 0)],
          [(0.6, 0.3), (1.05, -0.1)]],
    "R": [[(0, 0), (0, 1), (0.75, 1), (1, 0.8), (1, 0.62), (0.75, 0.47), (0, 0.47)], [(0.45, 0.47), (1, 0)]],
    "S": [[(1, 0.85), (0.75, 1), (0.25, 1), (0, 0.8), (0.1, 0.58), (0.9, 0.42), (1, 0.2), (0.75, 0), (0.25, 0),
           (0, 0.15)]],
    "T": [[(0, 1), (1, 1)], [(0.5, 1), (0.5, 0)]],
    "U": [[(0, 1), (0, 0.25), (0.25, 0), (0.75, 0), (1, 0.25), (1, 1)]],
    "V": [[(0, 1), (0.5, 0), (1, 1)]],
    "W": [[(0, 1), (0.22, 0), (0.5, 0.6), (0.78, 0), (1, 1)]],
    "X": [[(0, 0), (1, 1)], [(0, 1), (1, 0)]],
    "Y": [[(0, 1), (0.5, 0.5), (1, 1)], [(0.5, 0.5), (0.5, 0)]],
    "Z": [[(0, 1), (1, 1), (0, 0), (1, 0)]],
    "0": [[(0.25, 0), (0, 0.25), (0, 0.75), (0.25, 1), (0.75, 1), (1, 0.75), (1, 0.25), (0.75, 0), (0.25, 0)],
          [(0.2, 0.2), (0.8, 0.8)]],
    "1": [[(0.2, 0.75), (0.55, 1), (0.55, 0)], [(0.2, 0), (0.9, 0)]],
    "2": [[(0, 0.8), (0.25, 1), (0.75, 1), (1, 0.8), (1, 0.6), (0, 0), (1, 0)]],
    "3": [[(0, 0.85), (0.25, 1), (0.75, 1), (1, 0.8), (0.75, 0.55), (0.35, 0.55)],
          [(0.75, 0.55), (1, 0.3), (0.75, 0), (0.25, 0), (0, 0.15)]],
    "4": [[(0.75, 0), (0.75, 1), (0, 0.3), (1, 0.3)]],
    "5": [[(1, 1), (0.1, 1), (0, 0.55), (0.7, 0.6), (1, 0.35), (0.75, 0), (0.25, 0), (0, 0.15)]],
    "6": [[(0.9, 1), (0.3, 0.85), (0, 0.4), (0.1, 0.1), (0.4, 0), (0.8, 0.05), (1, 0.3), (0.75, 0.55), (0.3, 0.55),
           (0.02, 0.35)]],
    "7": [[(0, 1), (1, 1), (0.35, 0)]],
    "8": [[(0.5, 0.55), (0.15, 0.75), (0.3, 1), (0.7, 1), (0.85, 0.75), (0.5, 0.55), (0.05, 0.3), (0.25, 0),
           (0.75, 0), (0.95, 0.3), (0.5, 0.55)]],
    "9": [[(0.98, 0.65), (0.7, 0.45), (0.25, 0.45), (0, 0.7), (0.25, 1), (0.75, 1), (1, 0.7), (0.9, 0.3), (0.5, 0),
           (0.1, 0)]],
}


def text_strokes(text, cx, cy, height, advance=0.85, width=0.62):
    """Segments of `text` centred at (cx, cy), in picture units (y down)."""
    segs = []
    total = (len(text) - 1) * advance * height + width * height
    x0 = cx - total / 2
    for i, ch in enumerate(text):
        ox = x0 + i * advance * height
        for line in FONT[ch]:
            pts = [(ox + x * width * height, cy + (0.5 - y) * height) for x, y in line]
            segs += list(zip(pts, pts[1:]))
    return segs


def stroke_cover(segs, px, py, half_width, aa):
    if not segs:
        return 0.0
    d = min(seg_dist(px, py, a[0], a[1], b[0], b[1]) for a, b in segs)
    return cover(d, half_width, aa)


# --- the pictures -------------------------------------------------------------------------------

def ouija(w=768, h=522):
    """The board, w x h pixels: old varnished wood, burnt-in black letters, a sun and a moon."""
    marks = []
    for text, (u, v) in glyphs().items():
        size = 0.043 if len(text) == 1 and text.isalpha() else 0.04
        if len(text) > 1:
            size = 0.05
        marks.append(text_strokes(text, u * w, v * h, size * h * 1.8))
    # Bounding boxes keep the distance tests cheap.
    boxes = []
    for segs in marks:
        xs = [p[0] for s in segs for p in s]
        ys = [p[1] for s in segs for p in s]
        boxes.append((min(xs) - 4, min(ys) - 4, max(xs) + 4, max(ys) + 4, segs))
    rows = []
    for j in range(h):
        row = []
        for i in range(w):
            grain = value_noise(i * 0.01, j * 0.15, 1) * 0.6 + value_noise(i * 0.05, j * 0.6, 2) * 0.4
            edge = min(i, j, w - 1 - i, h - 1 - j) / 40.0
            dark = 0.55 + 0.45 * min(1.0, edge)
            base = ((0.62 + 0.12 * grain) * dark, (0.45 + 0.08 * grain) * dark, (0.27 + 0.05 * grain) * dark)
            ink = 0.0
            for x0, y0, x1, y1, segs in boxes:
                if x0 <= i <= x1 and y0 <= j <= y1:
                    ink = max(ink, stroke_cover(segs, i, j, 2.2, 1.0))
            # A sun with its rays left of the top, a crescent moon right of it.
            sx, sy, sr = 0.3 * w, 0.12 * h, 0.04 * h
            ds = math.hypot(i - sx, j - sy)
            ink = max(ink, cover(abs(ds - sr), 1.8, 1.0))
            if sr * 1.35 < ds < sr * 1.9 and abs(math.sin(math.atan2(j - sy, i - sx) * 6)) > 0.85:
                ink = max(ink, 0.9)
            mx, my, mr = 0.7 * w, 0.12 * h, 0.05 * h
            if math.hypot(i - mx, j - my) < mr and math.hypot(i - mx - 0.4 * mr, j - my + 0.15 * mr) > mr * 0.85:
                ink = max(ink, 0.95)
            c = tuple(base[k] * (1 - 0.9 * ink) for k in range(3))
            row.append(c + (1.0,))
        rows.append(row)
    return w, h, rows


def tv_face(w=256, h=192):
    """A pale face too close to the lens, eyes black, the lines of the picture torn sideways."""
    rows = []
    for j in range(h):
        shift = 14 * math.sin(j * 0.21) * (1 if value_noise(0, j * 0.08, 5) > 0.6 else 0.15)
        scan = 0.75 + 0.25 * (j % 3 != 0)
        row = []
        for i in range(w):
            x = (i + shift - w / 2) / (h * 0.42)
            y = (j - h * 0.52) / (h * 0.5)
            d = math.hypot(x / 0.78, y)
            skin = max(0.0, min(1.0, (1.0 - d) * 6))
            light = 0.55 + 0.35 * (1 - d)
            eyes = max(max(0.0, 1 - math.hypot((x - sx * 0.3) / 0.2, (y + 0.15) / 0.17)) for sx in (1, -1))
            mouth = max(0.0, 1 - math.hypot(x / 0.28, (y - 0.45) / (0.08 + 0.25 * max(0.0, 0.25 - abs(x)))))
            v = skin * light * (1 - min(1.0, 3 * eyes)) * (1 - min(1.0, 3 * mouth))
            n = hash2(i, j, 7)
            g = (0.1 + 0.85 * v) * scan * (0.85 + 0.3 * n)
            row.append((g * 0.85, g * 0.95, g * 1.0, 1.0))
        rows.append(row)
    return w, h, rows


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in (("ouija", ouija), ("tv_face", tv_face)):
        w, h, rows = make()
        path = os.path.join(OUT, name + ".png")
        write_png(path, w, h, rows)
        print(path)


if __name__ == "__main__":
    main()
