"""Kotil's hole: a vortex torn into the floor, as meshes in the hole's own frame (its x and y lie on
the floor, +z points up out of it, the axis it spins about). The disc is a painted depth: black at
its heart, violet-black walls streaked with crimson arms that wind inward, a charred, ember-cracked
lip and splintered boards standing up round it. Over it turn a translucent veil of the same arms
(the other way, faster) and a glowing ring."""

import math

from qmath import add, cross, normalize, scale, sub
from shapes import blob_noise, clamp01, hash01, mix

RADIUS = 0.95


def _arm(r, theta, arms=4, twist=9.0):
    """0..1: how much of a spiral arm lies here (arms wind inward as r falls)."""
    a = 0.5 + 0.5 * math.sin(arms * theta - twist * math.log(r + 0.06))
    return a ** 5


def _disc_colour(r, theta):
    depth = clamp01(r / RADIUS)
    base = mix((0.0, 0.0, 0.0), (0.09, 0.015, 0.11), clamp01((depth - 0.1) / 0.6))
    streak = _arm(depth, theta) * clamp01((depth - 0.12) / 0.25) * clamp01((0.92 - depth) / 0.2)
    c = mix(base, (0.42, 0.04, 0.1), 0.75 * streak)
    if depth > 0.8:  # the charred lip, cracked with embers
        k = clamp01((depth - 0.8) / 0.12)
        p = (math.cos(theta) * r, math.sin(theta) * r, 0.0)
        char = mix((0.05, 0.03, 0.02), (0.13, 0.08, 0.05), blob_noise(p, 0.05))
        c = mix(c, char, k)
        crack = clamp01((blob_noise((p[0] * 3, p[1] * 3, 1.0), 0.05) - 0.72) * 6)
        c = mix(c, (0.9, 0.32, 0.06), crack * k)
    return c + (1.0,)


class FlatMesh:
    """Vertices, colours and triangles of a mesh without a skin, gathered per submesh."""

    def __init__(self, materials):
        self.positions, self.normals, self.uvs, self.colors = [], [], [], []
        self.by_material = {m: [] for m in materials}
        self.materials = materials

    def vertex(self, p, n, uv, colour):
        self.positions.append(tuple(round(c, 5) for c in p))
        self.normals.append(n)
        self.uvs.append(uv)
        self.colors.append(tuple(max(0, min(255, int(round(c * 255)))) for c in colour))
        return len(self.positions) - 1

    def triangle(self, material, a, b, c, facing):
        """Wound to face `facing` (the engine's rule: cross(b - a, c - a) points out)."""
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        n = cross(sub(pb, pa), sub(pc, pa))
        if sum(n[i] * facing[i] for i in range(3)) < 0:
            b, c = c, b
        self.by_material[material].extend((a, b, c))

    def build(self):
        indices, submeshes = [], []
        for m in self.materials:
            submeshes.append((m, len(indices), len(self.by_material[m])))
            indices.extend(self.by_material[m])
        return {"positions": self.positions, "normals": self.normals, "uvs": self.uvs, "colors": self.colors,
                "indices": indices, "submeshes": submeshes}


def _annulus(mesh, material, r0, r1, rings, segments, colour, z=lambda r: 0.0):
    up = (0.0, 0.0, 1.0)
    grid = []
    for i in range(rings + 1):
        r = r0 + (r1 - r0) * i / rings
        row = []
        for j in range(segments + 1):
            theta = 2 * math.pi * j / segments
            p = (r * math.cos(theta), r * math.sin(theta), z(r))
            row.append(mesh.vertex(p, up, (0.5 + 0.5 * p[0] / r1, 0.5 + 0.5 * p[1] / r1), colour(r, theta)))
        grid.append(row)
    for i in range(rings):
        for j in range(segments):
            a, b, c, d = grid[i][j], grid[i][j + 1], grid[i + 1][j + 1], grid[i + 1][j]
            mesh.triangle(material, a, b, c, up)
            mesh.triangle(material, a, c, d, up)


def _splinter(mesh, material, k):
    """A broken board end standing up out of the lip, leaning outward."""
    theta = 2 * math.pi * (k + 0.35 * hash01(k, 1.0)) / 18
    out = (math.cos(theta), math.sin(theta), 0.0)
    side = (-math.sin(theta), math.cos(theta), 0.0)
    r = RADIUS * (0.86 + 0.1 * hash01(k, 2.0))
    base = scale(out, r)
    w = 0.05 + 0.05 * hash01(k, 3.0)
    h = 0.06 + 0.14 * hash01(k, 4.0)
    lean = 0.05 + 0.1 * hash01(k, 5.0)
    tip = add(add(base, scale(out, lean)), (0.0, 0.0, h))
    shade = 0.6 + 0.4 * hash01(k, 6.0)
    wood = (0.22 * shade, 0.13 * shade, 0.07 * shade, 1.0)
    charred = (0.04, 0.03, 0.02, 1.0)
    a = mesh.vertex(add(base, scale(side, -w / 2)), out, (0, 0), wood)
    b = mesh.vertex(add(base, scale(side, w / 2)), out, (1, 0), wood)
    c = mesh.vertex(add(tip, scale(side, w * (0.1 + 0.3 * hash01(k, 7.0)))), out, (0.5, 1), charred)
    d = mesh.vertex(add(add(base, scale(out, -0.03)), (0, 0, 0.01)), normalize((0, 0, 1)), (0.5, 0), wood)
    mesh.triangle(material, a, b, c, out)
    mesh.triangle(material, a, c, d, scale(side, -1))
    mesh.triangle(material, b, d, c, side)


def hole():
    m = FlatMesh(["kotil-hole", "kotil-splinter"])
    _annulus(m, "kotil-hole", 0.0005, RADIUS, 16, 56, _disc_colour,
             z=lambda r: 0.025 * clamp01((r - 0.82 * RADIUS) / (0.18 * RADIUS)))
    for k in range(18):
        _splinter(m, "kotil-splinter", k)
    return m.build()


def veil():
    def colour(r, theta):
        depth = r / RADIUS
        a = _arm(depth, -theta, arms=3, twist=6.0) * clamp01((depth - 0.15) / 0.2) * clamp01((0.85 - depth) / 0.25)
        return (0.75, 0.2, 0.6, 0.65 * a)
    m = FlatMesh(["kotil-veil"])
    _annulus(m, "kotil-veil", 0.05, RADIUS * 0.9, 8, 44, colour)
    return m.build()


def ring():
    def colour(r, theta):
        k = math.exp(-((r - 0.93 * RADIUS) / 0.06) ** 2)
        flicker = 0.7 + 0.3 * hash01(round(theta * 9), 2.0)
        return (0.85, 0.3, 0.7, 0.8 * k * flicker)
    m = FlatMesh(["kotil-veil"])
    _annulus(m, "kotil-veil", 0.78 * RADIUS, 1.1 * RADIUS, 4, 48, colour)
    return m.build()


MATERIALS = {
    "kotil-hole": {"Color": [1, 1, 1, 1], "Texture": "white", "Unlit": True},
    "kotil-splinter": {"Color": [1, 1, 1, 1], "Texture": "wood-dark", "Smoothness": 0.05, "DoubleSided": True},
    "kotil-veil": {"Color": [1, 1, 1, 1], "Texture": "white", "Unlit": True, "Transparent": True,
                   "DoubleSided": True, "EmissionColor": [0.12, 0.02, 0.1]},
    "kotil-mote": {"Color": [1.0, 0.45, 0.8, 1], "EmissionColor": [0.9, 0.3, 0.7], "Unlit": True},
    "kotil-dust": {"Color": [0.2, 0.16, 0.14, 0.6], "Texture": "white", "Unlit": True, "Transparent": True},
}
