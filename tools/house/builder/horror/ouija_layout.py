"""Where the letters lie on the Ouija board, shared by its picture
(tools/house/draw_horror_pictures.py) and the clip of its pointer (objects.py).

The board is BOARD_W x BOARD_D metres in its own frame (x across, z away from the reader); the
picture maps u = 0..1 over x from -BOARD_W/2 and v = 0..1 over z from +BOARD_D/2 (the top row is
the far side). Letters sit on two arcs, numbers on a straight row, "YES" and "NO" in the top
corners and "GOODBYE" along the bottom."""

import math

BOARD_W = 0.5
BOARD_D = 0.34

ROW_1 = "ABCDEFGHIJKLM"
ROW_2 = "NOPQRSTUVWXYZ"
DIGITS = "1234567890"
MESSAGE = "GETOUT"


def _arc(text, radius_v, centre_v, spread):
    out = {}
    for i, ch in enumerate(text):
        a = math.radians(-spread / 2 + spread * i / (len(text) - 1))
        out[ch] = (0.5 + 0.44 * math.sin(a), centre_v - radius_v * math.cos(a) + radius_v)
    return out


def glyphs():
    """Every mark on the board: text -> (u, v) of its centre."""
    g = {}
    g.update({ch: uv for ch, uv in _arc(ROW_1, 0.25, 0.36, 100).items()})
    g.update({ch: uv for ch, uv in _arc(ROW_2, 0.25, 0.53, 92).items()})
    for i, ch in enumerate(DIGITS):
        g[ch] = (0.17 + 0.66 * i / (len(DIGITS) - 1), 0.74)
    g["YES"] = (0.12, 0.1)
    g["NO"] = (0.88, 0.1)
    g["GOODBYE"] = (0.5, 0.9)
    return g


def board_point(u, v):
    """A picture point in the board's frame (x, z)."""
    return ((u - 0.5) * BOARD_W, (0.5 - v) * BOARD_D)


def spelled():
    """The pointer's stops: (x, z, seconds held) for each letter of MESSAGE, then GOODBYE.
    The pointer's lens is 0.005 ahead of its centre, so the centre stops just short of the mark."""
    g = glyphs()
    stops = []
    for ch in MESSAGE:
        x, z = board_point(*g[ch])
        stops.append((x, z - 0.005, 0.35))
    x, z = board_point(*g["GOODBYE"])
    stops.append((x, z - 0.005, 1.0))
    return stops
