"""Framed paintings, on furniture or hung on a wall."""

from .placement import place
from ..geometry import part


def painting(parent, name, local, w, h, tint):
    n = parent.child(name, local)
    part(n, "Frame", [0, 0, 0], [w + 0.1, h + 0.1, 0.04], "house-wood-dark", tint=[0.8, 0.65, 0.4, 1])
    part(n, "Canvas", [0, 0, 0.021], [w, h, 0.005], "house-paper", tint=tint)
    return n


def wall_painting(room, name, wall, along, y, w, h, tint):
    p = place(room, name, wall, along, 0.05)
    n = p.node
    n.pos[1] += y
    p.world[1] += y
    part(n, "Frame", [0, 0, 0], [w + 0.1, h + 0.1, 0.04], "house-wood-dark", tint=[0.8, 0.65, 0.4, 1])
    part(n, "Canvas", [0, 0, 0.021], [w, h, 0.005], "house-paper", tint=tint)
    return p
