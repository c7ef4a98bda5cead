#!/usr/bin/env python3
"""Builds the cursed house as data: content/prefabs/House.json and content/materials/house-*.json.

Usage:
    python3 tools/house/build_house.py              write the prefab and materials into content/
    python3 tools/house/build_house.py --stats      also print object, mesh, light and material counts
    python3 tools/house/build_house.py --check      write nothing; exit 1 if the files on disk differ
    python3 tools/house/build_house.py --content-dir DIR   use another content folder

The output is deterministic: the same script always writes the same bytes, so a diff of
House.json shows exactly what a change to this file did.

Conventions of the house (metres, left-handed, Y up, +Z forward):
- The house root sits at the origin; the front door is on the south wall (z = 0), the player
  starts in the hall looking north (+Z). Ground floor y = 0, upper floor y = 3, attic y = 6.
- Walls run on grid lines; each room owns a 0.07 m skin on its side of every line, so the two
  faces of a wall can carry different wallpaper. Exterior lines also get a 0.2 m outer shell.
- Every door is "<name>/Door Pivot/Door Leaf": the pivot sits on the hinge edge, and turning it
  by +90 degrees about Y swings the leaf into room B of "Door A-B" (the front door into the
  Hall, the Starter/Normal Door into the Enemy Room, the Red Door into the Gate Room).
  Furniture doors come in pairs "Door Pivot Left" (opens with -90) and "Door Pivot Right"
  (+90); single furniture doors are hinged on the right and open with +90.
- Drawers are "Drawer N" (numbered over the whole house), children of their carcass, sliding
  along the carcass's local +Z by their depth minus a few centimetres.
- Interactables carry their behaviours: a Door_Interaction on every door pivot and drawer, a
  LightSwitch_Interaction on every "Light Switch <Room>" wired to that room's lamps (their lights
  start off; the switch turns them on), and a SpawnTargetConnection with a small trigger volume on
  every spawn target inside furniture. Targets in drawers are built under "All Object Spawn
  Targets" at their place in the drawer; at run time the trigger meets the drawer, which adopts
  the target and hides it while shut.
"""

import argparse
import json
import math
import os
import sys

# ----------------------------------------------------------------------------------------------
# Dimensions

SKIN = 0.07          # one room's half of a wall
SHELL = 0.2          # exterior shell outside the line
ROOM_H = 2.8         # floor to ceiling
STOREY = 3.0         # floor to floor
HOUSE_X = 16.0
HOUSE_Z = 13.5
DOOR_W = 1.0
DOOR_TOP = 2.45         # the standing player is 2.3 m tall (its capsule), so doors are tall
FRAME = 0.06         # door casing width
RECESS_W = 1.5       # window recess mouth
RECESS_D = 0.7       # recess depth beyond the wall line
RECESS_TOP = 2.3
RISE = 0.1875        # 16 risers of 3 m
RUN = 0.3
STEPS = 15           # the 16th riser is the landing floor

WARM = [1.0, 0.72, 0.42, 1.0]
CANDLE = [1.0, 0.62, 0.28, 1.0]

LEVEL_Y = {"Ground Floor": 0.0, "Upper Floor": STOREY, "Attic": 2 * STOREY}


def r4(v):
    v = round(float(v), 4)
    return 0.0 if v == 0 else v


def vec(v):
    return [r4(c) for c in v]


# ----------------------------------------------------------------------------------------------
# Materials: one file each, content/materials/<name>.json

MATERIALS = {
    # The procedural textures carry their own colours; "Color" tints them (dust, age, paint).
    "house-wallpaper": {"Color": [0.86, 0.86, 0.8, 1], "Texture": "wallpaper", "Smoothness": 0.05},
    "house-wallpaper-red": {"Color": [0.82, 0.76, 0.74, 1], "Texture": "wallpaper-stripes", "Smoothness": 0.05},
    "house-paint-blue": {"Color": [0.55, 0.64, 0.8, 1], "Texture": "plaster", "Smoothness": 0.05, "TextureSeed": 2},
    "house-plaster": {"Color": [0.8, 0.78, 0.74, 1], "Texture": "plaster", "Smoothness": 0.02},
    "house-plaster-dark": {"Color": [0.46, 0.44, 0.43, 1], "Texture": "plaster", "Smoothness": 0.02, "TextureSeed": 5},
    "house-floor": {"Color": [0.82, 0.78, 0.74, 1], "Texture": "wood-planks", "Smoothness": 0.25},
    "house-wood-dark": {"Color": [1.0, 0.94, 0.9, 1], "Texture": "wood-dark", "Smoothness": 0.3},
    "house-wood-raw": {"Color": [0.72, 0.7, 0.66, 1], "Texture": "wood-planks", "Smoothness": 0.05, "TextureSeed": 3},
    "house-tiles": {"Color": [0.82, 0.83, 0.8, 1], "Texture": "tiles", "Smoothness": 0.5},
    "house-carpet": {"Color": [0.85, 0.82, 0.82, 1], "Texture": "carpet", "Smoothness": 0.0},
    "house-fabric": {"Color": [0.78, 0.32, 0.3, 1], "Texture": "fabric", "Smoothness": 0.05},
    "house-linen": {"Color": [1.0, 0.98, 0.94, 1], "Texture": "fabric", "Smoothness": 0.05, "TextureSeed": 1},
    "house-stone": {"Color": [0.85, 0.84, 0.82, 1], "Texture": "stone", "Smoothness": 0.1},
    "house-brick": {"Color": [0.8, 0.78, 0.76, 1], "Texture": "brick", "Smoothness": 0.05},
    "house-metal": {"Color": [0.62, 0.62, 0.64, 1], "Texture": "metal", "Smoothness": 0.6},
    "house-red-door": {"Color": [0.46, 0.05, 0.045, 1], "Texture": "paper", "Smoothness": 0.4, "TextureSeed": 4},
    "house-glass": {"Color": [0.04, 0.05, 0.07, 1], "Texture": "white", "Smoothness": 0.95,
                    "EmissionColor": [0.012, 0.018, 0.035, 1]},
    "house-porcelain": {"Color": [0.8, 0.8, 0.76, 1], "Texture": "white", "Smoothness": 0.7},
    "house-paper": {"Color": [0.92, 0.9, 0.84, 1], "Texture": "paper", "Smoothness": 0.05},
    "house-shade": {"Color": [1.0, 0.94, 0.82, 1], "Texture": "fabric", "Smoothness": 0.05, "TextureSeed": 2},
    "house-bulb": {"Color": [1.0, 0.86, 0.62, 1], "Texture": "white", "EmissionColor": [1.0, 0.72, 0.4, 1],
                   "Unlit": True},
    "house-flame": {"Color": [1.0, 0.62, 0.22, 1], "Texture": "white", "EmissionColor": [1.0, 0.55, 0.15, 1],
                    "Unlit": True},
    "house-ember": {"Color": [0.9, 0.32, 0.08, 1], "Texture": "white", "EmissionColor": [0.9, 0.3, 0.05, 1],
                    "Unlit": True},
    "house-wax": {"Color": [0.86, 0.83, 0.74, 1], "Texture": "white", "Smoothness": 0.2},
}

# ----------------------------------------------------------------------------------------------
# Scene objects


class Node:
    """One scene object. `origin` is its world position while every ancestor is a pure
    translation (rooms, groups); the world-space builders below rely on it."""

    def __init__(self, name, pos=(0, 0, 0), rot=None, scale=None, tag=None, active=True, origin=None):
        self.name = name
        self.pos = list(pos)
        self.rot = list(rot) if rot else None
        self.scale = list(scale) if scale is not None else None
        self.tag = tag
        self.active = active
        self.components = []
        self.children = []
        self.origin = origin
        self.parent = None

    def child(self, name, pos=(0, 0, 0), rot=None, scale=None, tag=None, active=True):
        origin = None
        if self.origin is not None and not rot:
            origin = [self.origin[i] + pos[i] for i in range(3)]
        n = Node(name, pos, rot, scale, tag, active, origin)
        n.parent = self
        self.children.append(n)
        return n

    def group(self, name, world=(0, 0, 0), tag=None, active=True):
        """A translation-only child placed at a world position."""
        assert self.origin is not None, name
        return self.child(name, [world[i] - self.origin[i] for i in range(3)], tag=tag, active=active)

    def local(self, world):
        return [world[i] - self.origin[i] for i in range(3)]

    def path(self):
        """The reference path inside the prefab: from below the root, names joined by "/"."""
        names = []
        n = self
        while n.parent is not None:
            names.append(n.name)
            n = n.parent
        return "/".join(reversed(names))

    def world_point(self, local):
        """World position of a point in this node's space; the chain may only turn about Y."""
        p = list(local)
        n = self
        while n is not None:
            if n.scale is not None:
                p = [p[i] * n.scale[i] for i in range(3)]
            if n.rot:
                assert abs(n.rot[0]) < 1e-9 and abs(n.rot[2]) < 1e-9, n.name
                p = world_of([0, 0, 0], p, n.rot[1])
            p = [p[i] + n.pos[i] for i in range(3)]
            n = n.parent
        return p

    def comp(self, type_name, **fields):
        c = {"type": type_name}
        c.update(fields)
        self.components.append(c)
        return self

    def to_json(self):
        out = {"name": self.name}
        if self.tag:
            out["tag"] = self.tag
        if not self.active:
            out["active"] = False
        if any(abs(c) > 1e-9 for c in self.pos):
            out["position"] = vec(self.pos)
        if self.rot and any(abs(c) > 1e-9 for c in self.rot):
            out["rotation"] = vec(self.rot)
        if self.scale is not None:
            out["scale"] = vec(self.scale)
        if self.components:
            out["components"] = self.components
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()


def renderer(mat, mesh="box", tint=None, world_uv=False, uv=None, visible=True, steps=None):
    fields = {"Mesh": mesh, "Material": mat}
    if steps is not None:
        fields["Steps"] = steps
    if tint is not None:
        fields["Tint"] = vec(tint)
    if uv is not None:
        fields["TextureScale"] = vec(uv)
    if world_uv:
        fields["WorldUV"] = True
    if not visible:
        fields["Visible"] = False
    return fields


def part(parent, name, center, size, mat, mesh="box", collider=False, rot=None, tint=None,
         world_uv=False, uv=None, visible=True, tag=None, trigger=False):
    """A scaled primitive in the parent's local space, with an optional unit box collider."""
    n = parent.child(name, center, rot=rot, scale=size, tag=tag)
    if mat is not None:
        n.comp("MeshRenderer", **renderer(mat, mesh, tint, world_uv, uv, visible))
    if collider:
        col = {"Size": [1, 1, 1]}
        if trigger:
            col["IsTrigger"] = True
        n.comp("BoxCollider", **col)
    return n


def wbox(parent, name, lo, hi, mat, collider=True, world_uv=True, tint=None, uv=None):
    """A static box between two world corners, under a translation-only parent."""
    size = [hi[i] - lo[i] for i in range(3)]
    if min(size) <= 1e-4:
        return None
    center = parent.local([(lo[i] + hi[i]) / 2 for i in range(3)])
    return part(parent, name, center, size, mat, collider=collider, world_uv=world_uv, tint=tint, uv=uv)


def blocker(parent, name, center, size, rot=None):
    """An invisible solid volume (railings, banisters)."""
    n = parent.child(name, center, rot=rot)
    n.comp("BoxCollider", Size=vec(size))
    return n


# ----------------------------------------------------------------------------------------------
# The plan


class Room:
    def __init__(self, name, level, rect, floor="house-floor", walls="house-wallpaper",
                 ceiling="house-plaster", height=ROOM_H, skirting=True):
        self.name = name
        self.short = name
        self.level = level
        self.x0, self.z0, self.x1, self.z1 = rect
        self.floor = floor
        self.walls = walls
        self.ceiling = ceiling
        self.height = height
        self.skirting = skirting
        self.y0 = LEVEL_Y[level]
        self.floor_holes = []
        self.ceiling_holes = []
        self.node = None
        self.furniture = None
        self.lamps = None

    @property
    def cx(self):
        return (self.x0 + self.x1) / 2

    @property
    def cz(self):
        return (self.z0 + self.z1) / 2

    # inner faces of the skins
    @property
    def ix0(self):
        return self.x0 + SKIN

    @property
    def ix1(self):
        return self.x1 - SKIN

    @property
    def iz0(self):
        return self.z0 + SKIN

    @property
    def iz1(self):
        return self.z1 - SKIN

    def contains(self, x, z):
        return self.x0 < x < self.x1 and self.z0 < z < self.z1


ROOMS = [
    # ground floor
    Room("Hall", "Ground Floor", (6, 0, 10.5, 7.5), walls="house-wallpaper"),
    Room("Corridor West", "Ground Floor", (0, 6, 6, 7.5)),
    Room("Corridor East", "Ground Floor", (10.5, 6, 16, 7.5), skirting=False),
    Room("Living Room", "Ground Floor", (0, 0, 6, 6)),
    Room("Dining Room", "Ground Floor", (10.5, 0, 16, 6), walls="house-wallpaper-red"),
    Room("Library", "Ground Floor", (0, 7.5, 5, 13.5), walls="house-wallpaper"),
    Room("Bathroom", "Ground Floor", (5, 7.5, 7.5, 10.5), floor="house-tiles", walls="house-tiles", skirting=False),
    Room("Enemy Room", "Ground Floor", (7.5, 7.5, 10.5, 10.5), walls="house-plaster-dark", skirting=False),
    Room("Gate Room", "Ground Floor", (5, 10.5, 10.5, 13.5), floor="house-stone", walls="house-plaster-dark",
         ceiling="house-plaster-dark", skirting=False),
    Room("Kitchen", "Ground Floor", (10.5, 7.5, 16, 13.5), floor="house-tiles", walls="house-plaster", skirting=False),
    # upper floor
    Room("Gallery", "Upper Floor", (6, 0, 10.5, 7.5)),
    Room("Corridor West Up", "Upper Floor", (0, 6, 6, 7.5), skirting=False),
    Room("Corridor East Up", "Upper Floor", (10.5, 6, 16, 7.5), skirting=False),
    Room("Master Bedroom", "Upper Floor", (0, 0, 6, 6), walls="house-wallpaper-red"),
    Room("Bedroom 2", "Upper Floor", (10.5, 0, 16, 6), walls="house-wallpaper", skirting=False),
    Room("Bedroom 3", "Upper Floor", (0, 7.5, 5, 13.5), walls="house-paint-blue", skirting=False),
    Room("Bathroom Up", "Upper Floor", (5, 7.5, 7.5, 10.5), floor="house-tiles", walls="house-tiles", skirting=False),
    Room("Linen Room", "Upper Floor", (5, 10.5, 7.5, 13.5), walls="house-plaster", skirting=False),
    Room("Attic Stairwell", "Upper Floor", (7.5, 7.5, 10.5, 13.5), walls="house-plaster", skirting=False),
    Room("Nursery", "Upper Floor", (10.5, 7.5, 16, 13.5), walls="house-paint-blue", skirting=False),
]
ROOM = {r.name: r for r in ROOMS}

# stairwells: (x0, z0, x1, z1) of the openings in the slab above the stairs
MAIN_STAIRS = {"x0": 9.3, "x1": 10.5 - SKIN, "z0": 0.9, "y0": 0.0}
ATTIC_STAIRS = {"x0": 9.53, "x1": 10.5 - SKIN, "z0": 8.0, "y0": STOREY}
MAIN_HOLE = (9.25, 0.9, 10.5 - SKIN, 0.9 + STEPS * RUN)
ATTIC_HOLE = (9.48, 8.0, 10.5 - SKIN, 8.0 + STEPS * RUN)
ROOM["Hall"].ceiling_holes.append(MAIN_HOLE)
ROOM["Gallery"].floor_holes.append(MAIN_HOLE)
ROOM["Attic Stairwell"].ceiling_holes.append(ATTIC_HOLE)

ATTIC = {"x0": 5.0, "z0": 7.5, "x1": 16.0, "z1": 13.5, "knee": 0.6, "ridge": 2.9}


class Opening:
    def __init__(self, u, width, bottom, top, kind, name=None):
        self.a = u - width / 2
        self.b = u + width / 2
        self.u = u
        self.width = width
        self.bottom = bottom
        self.top = top
        self.kind = kind
        self.name = name


OPENINGS = {}  # (level, axis, coord) -> [Opening]


def add_opening(level, axis, coord, opening):
    OPENINGS.setdefault((level, axis, round(coord, 3)), []).append(opening)


# Doors: name, level, axis ("z" = a line z = coord along x; "x" = a line x = coord along z),
# coord, u (centre along the line), swing (+1/-1: the side of the line the leaf swings into).
DOORS = [
    ("Front Door", "Ground Floor", "z", 0.0, 7.2, +1),
    ("Door Hall-Living Room", "Ground Floor", "x", 6.0, 3.0, -1),
    ("Door Corridor West-Living Room", "Ground Floor", "z", 6.0, 3.0, -1),
    ("Door Corridor West-Library", "Ground Floor", "z", 7.5, 2.5, +1),
    ("Door Hall-Bathroom", "Ground Floor", "z", 7.5, 6.8, +1),
    ("Starter Door", "Ground Floor", "z", 7.5, 9.0, +1),
    ("Door Corridor East-Dining Room", "Ground Floor", "z", 6.0, 12.5, -1),
    ("Door Corridor East-Kitchen", "Ground Floor", "z", 7.5, 12.5, +1),
    ("Red Door", "Ground Floor", "x", 5.0, 12.0, +1),
    ("Door Gallery-Master Bedroom", "Upper Floor", "x", 6.0, 3.0, -1),
    ("Door Corridor East Up-Bedroom 2", "Upper Floor", "z", 6.0, 12.5, -1),
    ("Door Corridor West Up-Bedroom 3", "Upper Floor", "z", 7.5, 2.5, +1),
    ("Door Gallery-Bathroom Up", "Upper Floor", "z", 7.5, 6.6, +1),
    # in line with the attic flight, so it swings out onto the landing
    ("Door Attic Stairwell-Gallery", "Upper Floor", "z", 7.5, 9.95, -1),
    ("Door Attic Stairwell-Linen Room", "Upper Floor", "x", 7.5, 12.3, -1),
    ("Door Corridor East Up-Nursery", "Upper Floor", "z", 7.5, 12.5, +1),
]
DOOR_SPECS = {}
for _name, _level, _axis, _coord, _u, _swing in DOORS:
    width = 1.1 if _name == "Front Door" else DOOR_W
    top = 2.55 if _name == "Front Door" else DOOR_TOP
    add_opening(_level, _axis, _coord, Opening(_u, width, 0.0, top, "door", _name))
    DOOR_SPECS[_name] = (_level, _axis, _coord, _u, _swing, width, top)

# The hall opens onto both corridors through arches.
for _level in ("Ground Floor", "Upper Floor"):
    for _x in (6.0, 10.5):
        add_opening(_level, "x", _x, Opening(6.75, 1.5 - 2 * SKIN, 0.0, 2.4, "arch"))

# Windows: room, axis, coord, u, recess (a curtained alcove a player can stand in) or a plain
# window in the wall.
WINDOWS = [
    ("Living Room", "z", 0.0, 3.0, True), ("Living Room", "x", 0.0, 1.9, True),
    ("Dining Room", "z", 0.0, 13.25, True), ("Dining Room", "x", 16.0, 3.0, True),
    ("Kitchen", "z", 13.5, 13.6, True), ("Kitchen", "x", 16.0, 10.5, True),
    ("Library", "x", 0.0, 10.5, True), ("Library", "z", 13.5, 2.5, True),
    ("Master Bedroom", "z", 0.0, 3.0, True), ("Master Bedroom", "x", 0.0, 2.2, True),
    ("Bedroom 2", "z", 0.0, 13.25, True), ("Bedroom 2", "x", 16.0, 3.4, True),
    ("Gallery", "z", 0.0, 7.6, True),
    ("Bedroom 3", "x", 0.0, 10.5, True), ("Bedroom 3", "z", 13.5, 2.5, True),
    ("Nursery", "z", 13.5, 13.25, True), ("Nursery", "x", 16.0, 10.2, True),
    ("Linen Room", "z", 13.5, 6.25, False),  # box rooms get a plain window, no recess
    ("Attic Stairwell", "z", 13.5, 8.4, False),
]
for _room, _axis, _coord, _u, _recess in WINDOWS:
    _r = ROOM[_room]
    if _recess:
        add_opening(_r.level, _axis, _coord, Opening(_u, RECESS_W, 0.0, RECESS_TOP, "recess"))


def openings_on(level, axis, coord, u0, u1):
    out = []
    for o in OPENINGS.get((level, axis, round(coord, 3)), []):
        if o.b > u0 + 1e-6 and o.a < u1 - 1e-6:
            out.append(o)
    return sorted(out, key=lambda o: o.a)


def exterior(axis, coord):
    return (axis == "z" and coord in (0.0, HOUSE_Z)) or (axis == "x" and coord in (0.0, HOUSE_X))


# ----------------------------------------------------------------------------------------------
# Lines: a wall line as (axis, coord) with an inward direction; (u, v, y) -> world


def line_point(axis, coord, inward, u, v, y):
    if axis == "z":
        return [u, y, coord + inward * v]
    return [coord + inward * v, y, u]


def line_box(axis, coord, inward, u0, u1, v0, v1, y0, y1):
    a = line_point(axis, coord, inward, u0, v0, y0)
    b = line_point(axis, coord, inward, u1, v1, y1)
    return [min(a[i], b[i]) for i in range(3)], [max(a[i], b[i]) for i in range(3)]


def wall_pieces(u0, u1, y0, y1, openings, yoff):
    """Solid rectangles of a wall between u0..u1 and y0..y1 with rectangular openings cut out."""
    pieces = []
    cur = u0
    for o in openings:
        a, b = max(o.a, u0), min(o.b, u1)
        if a > cur + 1e-4:
            pieces.append((cur, a, y0, y1, "full"))
        if o.bottom > 1e-4:
            pieces.append((a, b, y0, yoff + o.bottom, "sill"))
        if yoff + o.top < y1 - 1e-4:
            pieces.append((a, b, yoff + o.top, y1, "lintel"))
        cur = max(cur, b)
    if u1 > cur + 1e-4:
        pieces.append((cur, u1, y0, y1, "full"))
    return pieces


# ----------------------------------------------------------------------------------------------
# Rectangle subtraction for floors and ceilings with stairwell holes


def subtract(rect, holes):
    rects = [rect]
    for h in holes:
        out = []
        for (x0, z0, x1, z1) in rects:
            hx0, hz0, hx1, hz1 = max(h[0], x0), max(h[1], z0), min(h[2], x1), min(h[3], z1)
            if hx0 >= hx1 or hz0 >= hz1:
                out.append((x0, z0, x1, z1))
                continue
            if hz0 > z0:
                out.append((x0, z0, x1, hz0))
            if hz1 < z1:
                out.append((x0, hz1, x1, z1))
            if hx0 > x0:
                out.append((x0, hz0, hx0, hz1))
            if hx1 < x1:
                out.append((hx1, hz0, x1, hz1))
        rects = out
    return rects


# ----------------------------------------------------------------------------------------------
# Counters shared by the builders


class Counters:
    def __init__(self):
        self.drawer = 0
        self.spawn = 0
        self.wardrobe = 0
        self.curtain = {}
        self.fall = 0


COUNT = Counters()
SPAWN_ROOT = None  # "All Object Spawn Targets"


def spawn_world(p):
    """A spawn target in plain sight or on a surface: a child of All Object Spawn Targets."""
    COUNT.spawn += 1
    return SPAWN_ROOT.child("Spawn Target %d" % COUNT.spawn, SPAWN_ROOT.local(p), tag="Object Spawn Target")


def connect_spawn(target, trigger_size=0.04):
    """A trigger volume resting on the target's point, and the behaviour that ties the target at
    run time to the door or drawer the volume meets (or settles it where nothing is a door)."""
    # reaches a centimetre below the point, into the board or drawer bottom it rests on
    target.comp("BoxCollider", Size=vec([trigger_size] * 3), Center=vec([0, trigger_size / 2 - 0.01, 0]),
                IsTrigger=True)
    target.comp("SpawnTargetConnection", AllSpawnTargetsParent=SPAWN_ROOT.path())
    return target


def spawn_in(parent, local):
    """A spawn target inside a drawer: built under All Object Spawn Targets where it lies in the
    drawer; its trigger volume, wholly inside the drawer's box, meets only the drawer."""
    t = spawn_world(parent.world_point(local))
    return connect_spawn(t)


def world_of(node_chain_origin, local, yaw):
    """World position of a point in a yawed furniture frame whose origin is known."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    x, y, z = local
    return [node_chain_origin[0] + x * c + z * s, node_chain_origin[1] + y, node_chain_origin[2] - x * s + z * c]


# ----------------------------------------------------------------------------------------------
# Furniture: built in a local frame with its origin on the floor at the footprint's centre and
# its front facing local +Z. `place` puts one against a wall of a room.

YAW_FACING = {"S": 0.0, "N": 180.0, "W": 90.0, "E": 270.0}  # wall it stands against -> yaw


class Placed:
    def __init__(self, node, world, yaw):
        self.node = node
        self.world = world
        self.yaw = yaw

    def to_world(self, local):
        return world_of(self.world, local, self.yaw)


def place(room, name, wall, along, depth, gap=0.0, tag=None, extra_yaw=0.0, parent=None):
    """A furniture root against `wall` ("N","S","E","W") of a room, `along` the wall's axis
    (world x for N/S walls, world z for E/W), its back `gap` metres off the wall."""
    half = depth / 2 + gap
    if wall == "S":
        p = [along, room.y0, room.iz0 + half]
    elif wall == "N":
        p = [along, room.y0, room.iz1 - half]
    elif wall == "W":
        p = [room.ix0 + half, room.y0, along]
    else:
        p = [room.ix1 - half, room.y0, along]
    return free(room, name, p, YAW_FACING[wall] + extra_yaw, tag=tag, parent=parent)


def free(room, name, world, yaw=0.0, tag=None, parent=None):
    parent = parent or room.furniture
    n = parent.child(name, parent.local(world), rot=[0, yaw % 360, 0] if yaw % 360 else None, tag=tag)
    return Placed(n, list(world), yaw)


def legs(node, w, d, h, t, mat, inset=0.03):
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        part(node, "Leg %d" % (i + 1), [sx * (w / 2 - inset - t / 2), h / 2, sz * (d / 2 - inset - t / 2)],
             [t, h, t], mat)


def table(p, w, d, h, mat="house-wood-dark", top_t=0.05):
    n = p.node
    n.comp("BoxCollider", Size=vec([w, h, d]), Center=vec([0, h / 2, 0]))
    part(n, "Top", [0, h - top_t / 2, 0], [w, top_t, d], mat)
    legs(n, w, d, h - top_t, 0.06, mat)
    return p


def chair(p, mat="house-wood-dark", seat_tint=None, seat_mat=None):
    n = p.node
    n.comp("BoxCollider", Size=[0.45, 0.95, 0.45], Center=[0, 0.475, 0])
    part(n, "Seat", [0, 0.45, 0], [0.44, 0.05, 0.42], seat_mat or mat, tint=seat_tint)
    part(n, "Back", [0, 0.72, -0.19], [0.42, 0.5, 0.04], mat)
    legs(n, 0.44, 0.42, 0.425, 0.04, mat, inset=0.01)
    return p


def sofa(p, w, mat="house-fabric", tint=None):
    n = p.node
    d = 0.85
    n.comp("BoxCollider", Size=vec([w, 0.85, d]), Center=vec([0, 0.425, 0]))
    part(n, "Base", [0, 0.2, 0.03], [w - 0.2, 0.3, d - 0.06], mat, tint=tint)
    part(n, "Cushion", [0, 0.41, 0.06], [w - 0.24, 0.12, d - 0.25], mat, tint=tint)
    part(n, "Back", [0, 0.55, -d / 2 + 0.1], [w, 0.6, 0.2], mat, tint=tint)
    part(n, "Arm Left", [-w / 2 + 0.09, 0.32, 0.05], [0.18, 0.32, d - 0.1], mat, tint=tint)
    part(n, "Arm Right", [w / 2 - 0.09, 0.32, 0.05], [0.18, 0.32, d - 0.1], mat, tint=tint)
    return p


def shelf_unit(p, w, d, h, shelves, mat="house-wood-dark", books=True, seed=0, spawn_levels=()):
    """An open bookcase; returns the heights of its shelf tops (local y)."""
    n = p.node
    t = 0.03
    # Solid boards, not one volume round the case: the aim ray must reach what lies on them.
    part(n, "Side Left", [-w / 2 + t / 2, h / 2, 0], [t, h, d], mat, collider=True)
    part(n, "Side Right", [w / 2 - t / 2, h / 2, 0], [t, h, d], mat, collider=True)
    part(n, "Back", [0, h / 2, -d / 2 + 0.01], [w - 2 * t, h, 0.02], mat, collider=True)
    part(n, "Top", [0, h - t / 2, 0], [w, t, d], mat, collider=True)
    levels = []
    gap = (h - 0.08) / shelves
    for i in range(shelves):
        y = 0.08 + i * gap
        part(n, "Shelf %d" % (i + 1), [0, y - t / 2, 0], [w - 2 * t, t, d - 0.02], mat, collider=True)
        levels.append(y)
    if books:
        colours = [[0.45, 0.12, 0.1, 1], [0.15, 0.22, 0.16, 1], [0.2, 0.18, 0.3, 1], [0.5, 0.4, 0.25, 1],
                   [0.3, 0.2, 0.12, 1], [0.12, 0.12, 0.14, 1]]
        for i, y in enumerate(levels):
            if i in spawn_levels:
                continue
            k = (i + seed) % 3
            inner = w - 2 * t - 0.04
            widths = [[0.45, 0.3], [0.35, 0.4], [0.6]][k]
            x = -inner / 2
            for j, fw in enumerate(widths):
                bw = inner * fw
                bh = min(gap - 0.06, 0.22 + 0.04 * ((i + j + seed) % 3))
                part(n, "Books %d-%d" % (i + 1, j + 1), [x + bw / 2, y + bh / 2, 0.0], [bw - 0.01, bh, d * 0.7],
                     "house-paper", tint=colours[(i * 2 + j + seed) % len(colours)])
                x += bw + inner * 0.08
    return levels


def carcass(p, w, d, h, mat="house-wood-dark", plinth=0.08, top_mat=None):
    """Hollow case for drawers: top, bottom, sides and back as separate solid panels."""
    n = p.node
    t = 0.025
    part(n, "Top", [0, h - t / 2, 0], [w, t, d], top_mat or mat, collider=True)
    part(n, "Bottom", [0, plinth / 2, 0], [w - 2 * t, plinth, d - 0.02], mat, collider=True)
    part(n, "Side Left", [-w / 2 + t / 2, (h - t) / 2, 0], [t, h - t, d], mat, collider=True)
    part(n, "Side Right", [w / 2 - t / 2, (h - t) / 2, 0], [t, h - t, d], mat, collider=True)
    part(n, "Back", [0, (h - t) / 2, -d / 2 + 0.01], [w - 2 * t, h - t, 0.02], mat, collider=True)
    return t


def drawer(parent, center, w, h, d, mat="house-wood-dark", spawn=False, knob_mat="house-metal"):
    """A sliding drawer: "Drawer N" at its closed local position (`center`, the middle of its
    box, front face at center.z + d/2), sliding along the parent's +Z. Tagged "Door" so the aim
    ray offers it; its spawn target rides with it."""
    COUNT.drawer += 1
    n = parent.child("Drawer %d" % COUNT.drawer, center, tag="Door")
    n.comp("BoxCollider", Size=vec([w, h, d]))
    t = 0.015
    part(n, "Front", [0, 0, d / 2 - 0.01], [w, h, 0.02], mat)
    part(n, "Bottom", [0, -h / 2 + 0.03, 0], [w - 0.04, t, d - 0.03], mat)
    part(n, "Side Left", [-w / 2 + 0.02 + t / 2, -0.02, -0.01], [t, h - 0.08, d - 0.03], mat)
    part(n, "Side Right", [w / 2 - 0.02 - t / 2, -0.02, -0.01], [t, h - 0.08, d - 0.03], mat)
    part(n, "Knob", [0, 0, d / 2 + 0.012], [0.05, 0.03, 0.025], knob_mat)
    travel = d - DRAWER_KEEP
    n.comp("Door_Interaction", doorMovementType="SlidingDoor", speed=DRAWER_SPEED,
           startingPosition=vec(center), endingPosition=vec([center[0], center[1], center[2] + travel]),
           HideObjectsInside=bool(spawn))
    if spawn:
        spawn_in(n, [0, -h / 2 + 0.04, -0.02])
    return n


DRAWER_SPEED = 2.0   # 1/s: a drawer is out within half a second
DRAWER_KEEP = 0.06   # how much of a drawer's depth stays in the carcass when it is out
DOOR_SPEED = 1.5     # room doors swing open within 2/3 s
FURNITURE_DOOR_SPEED = 2.0


def chest_of_drawers(p, w, d, h, rows, cols=1, spawns=(), mat="house-wood-dark"):
    t = carcass(p, w, d, h, mat)
    n = p.node
    plinth = 0.08
    inner_h = h - t - plinth - 0.01
    dh = inner_h / rows
    dw = (w - 2 * t - 0.006 * (cols - 1)) / cols
    k = 0
    drawers = []
    for r in range(rows):
        for c in range(cols):
            cy = h - t - 0.005 - dh * r - dh / 2
            cx = -w / 2 + t + dw / 2 + c * (dw + 0.006)
            drawers.append(drawer(n, [cx, cy, 0.01], dw - 0.006, dh - 0.008, d - 0.04, mat, spawn=(k in spawns)))
            k += 1
    return drawers


def hinged(parent, hinge_local, width, height, thick, swing, mat, knob=True, tag="Door",
           leaf_name="Door Leaf", pivot_name="Door Pivot", knob_h=None, angle=90.0,
           speed=FURNITURE_DOOR_SPEED, locked=False):
    """A pivot at the hinge edge with its leaf; +90 degrees about Y swings the leaf towards the
    parent's local -Z when swing == -1 and towards +Z when swing == +1. `hinge_local` is the hinge
    point at the bottom of the leaf; the leaf spans along +X from it (swing -1) or -X (swing +1).
    The pivot's Door_Interaction opens it by `angle` degrees about Y."""
    yaw = 0.0 if swing < 0 else 180.0
    piv = parent.child(pivot_name, hinge_local, rot=[0, yaw, 0] if yaw else None)
    door = {"rotateAngle": angle, "speed": speed}
    if locked:
        door["locked"] = True
    piv.comp("Door_Interaction", **door)
    leaf = piv.child(leaf_name, [width / 2, height / 2, 0], tag=tag)
    leaf.comp("BoxCollider", Size=vec([width, height, thick]))
    part(leaf, "Panel", [0, 0, 0], [width, height, thick], mat)
    if knob:
        kh = (knob_h if knob_h is not None else 1.0) - height / 2
        kx = width / 2 - 0.07
        part(leaf, "Knob Front", [kx, kh, thick / 2 + 0.025], [0.06, 0.06, 0.05], "house-metal", mesh="sphere")
        part(leaf, "Knob Back", [kx, kh, -thick / 2 - 0.025], [0.06, 0.06, 0.05], "house-metal", mesh="sphere")
    return piv, leaf


def wardrobe(room, name, wall, along, w=1.2, d=0.6, h=2.1, mat="house-wood-dark"):
    """A hollow wardrobe, tag "Wardrobe" on its root, whose box collider is the inside volume the
    hiding behaviour switches; two hinged doors with their own pivots."""
    COUNT.wardrobe += 1
    p = place(room, name, wall, along, d, tag="Wardrobe")
    n = p.node
    t = 0.03
    n.comp("BoxCollider", Size=vec([w - 2 * t - 0.02, h - 0.2, d - 0.08]), Center=vec([0, h / 2, 0.0]))
    part(n, "Top", [0, h - t / 2, 0], [w, t, d], mat, collider=True)
    part(n, "Bottom", [0, 0.05, 0], [w, 0.1, d], mat, collider=True)
    part(n, "Side Left", [-w / 2 + t / 2, h / 2, 0], [t, h, d], mat, collider=True)
    part(n, "Side Right", [w / 2 - t / 2, h / 2, 0], [t, h, d], mat, collider=True)
    part(n, "Back", [0, h / 2, -d / 2 + 0.01], [w - 2 * t, h, 0.02], mat, collider=True)
    part(n, "Rail", [0, h - 0.2, 0], [0.025, w - 2 * t, 0.025], "house-metal", mesh="cylinder",
         rot=[0, 0, 90])
    part(n, "Crown", [0, h + 0.04, 0.01], [w + 0.06, 0.08, d + 0.04], mat)
    lw = (w - 2 * t) / 2 - 0.004
    lh = h - 0.14
    z = d / 2 - 0.012
    hinged(n, [-w / 2 + t, 0.1 + 0.005, z], lw, lh, 0.022, -1, mat, pivot_name="Door Pivot Left",
           knob_h=1.05, angle=-90.0)
    # the right door hinges on the right edge and spans towards -X
    hinged(n, [w / 2 - t, 0.1 + 0.005, z], lw, lh, 0.022, +1, mat, pivot_name="Door Pivot Right",
           knob_h=1.05)
    return p


def bed(room, name, wall, along, w, length=2.05, spawn_under=True, frame_mat="house-wood-dark", tint=None):
    """Frame on legs with room beneath for a player; tag "Bed" on the root, whose box collider is
    the aimable volume (the whole bed)."""
    p = place(room, name, wall, along, length, tag="Bed")
    n = p.node
    clear = 0.34
    n.comp("BoxCollider", Size=vec([w, 0.3, length]), Center=vec([0, clear + 0.15, 0]))
    part(n, "Frame", [0, clear + 0.05, 0], [w, 0.1, length], frame_mat)
    legs(n, w, length, clear, 0.07, frame_mat, inset=0.0)
    part(n, "Headboard", [0, 0.55, -length / 2 + 0.03], [w + 0.06, 1.1, 0.06], frame_mat)
    part(n, "Footboard", [0, 0.33, length / 2 - 0.03], [w + 0.06, 0.66, 0.05], frame_mat)
    part(n, "Mattress", [0, clear + 0.18, 0.02], [w - 0.06, 0.16, length - 0.14], "house-linen")
    part(n, "Blanket", [0, clear + 0.27, 0.28], [w - 0.02, 0.04, length * 0.6], "house-fabric", tint=tint)
    part(n, "Pillow", [0, clear + 0.31, -length / 2 + 0.3], [w - 0.3 if w > 1.2 else w - 0.2, 0.1, 0.38],
         "house-linen")
    if spawn_under:
        spawn_world(p.to_world([0.1, 0.01, 0.2]))
    return p


def candle(parent, name, local, lit=True, light=True, height=0.16, tint=None):
    """A candle with its flame ("Flame", a tiny emissive cone) and a faint light ("Light")."""
    n = parent.child(name, local)
    part(n, "Wax", [0, height / 2, 0], [0.05, height, 0.05], "house-wax", mesh="cylinder", tint=tint)
    part(n, "Flame", [0, height + 0.025, 0], [0.022, 0.045, 0.022], "house-flame", mesh="cone", visible=lit)
    if light:
        lt = n.child("Light", [0, height + 0.06, 0], active=lit)
        lt.comp("Light", Type="Point", Color=CANDLE, Intensity=0.5, Range=3.0)
    return n


# ----------------------------------------------------------------------------------------------
# Lamps: grouped per room under "<Room>/Lamps", each "Lamp <Room> <Kind>" with a "Light" child
# (inactive when the lamp is off) and an emissive "Bulb" hidden when off.


def lamp_light(lamp, local, on, intensity, rng):
    lt = lamp.child("Light", local, active=on)
    lt.comp("Light", Type="Point", Color=WARM, Intensity=intensity, Range=rng)
    return lt


def ceiling_lamp(room, kind, x, z, on, intensity=1.1, rng=6.0, drop=0.55):
    y = room.y0 + room.height
    lamp = room.lamps.group("Lamp %s %s" % (room.short, kind), [x, y, z])
    part(lamp, "Cord", [0, -drop / 2, 0], [0.012, drop, 0.012], "house-metal", mesh="cylinder")
    part(lamp, "Shade", [0, -drop - 0.08, 0], [0.42, 0.22, 0.42], "house-shade", mesh="cone")
    part(lamp, "Bulb", [0, -drop - 0.17, 0], [0.09, 0.09, 0.09], "house-bulb", mesh="sphere", visible=on)
    lamp_light(lamp, [0, -drop - 0.25, 0], on, intensity, rng)
    return lamp


def sconce(room, kind, wall, along, on, y=1.75, intensity=0.8, rng=4.5):
    if wall == "S":
        p, out = [along, room.y0 + y, room.iz0], [0, 0, 1]
    elif wall == "N":
        p, out = [along, room.y0 + y, room.iz1], [0, 0, -1]
    elif wall == "W":
        p, out = [room.ix0, room.y0 + y, along], [1, 0, 0]
    else:
        p, out = [room.ix1, room.y0 + y, along], [-1, 0, 0]
    lamp = room.lamps.group("Lamp %s %s" % (room.short, kind), p)

    def o(d):
        return [out[0] * d, 0, out[2] * d]

    plate = [0.12 if out[0] == 0 else 0.02, 0.18, 0.02 if out[0] == 0 else 0.12]
    part(lamp, "Plate", o(0.01), plate, "house-metal")
    arm = o(0.09)
    arm[1] = -0.02
    part(lamp, "Arm", arm, [0.03, 0.03, 0.15] if out[0] == 0 else [0.15, 0.03, 0.03], "house-metal")
    c = o(0.17)
    part(lamp, "Bulb", [c[0], 0.08, c[2]], [0.05, 0.1, 0.05], "house-bulb", mesh="sphere", visible=on)
    part(lamp, "Shade", [c[0], 0.12, c[2]], [0.2, 0.16, 0.2], "house-shade", mesh="cone")
    lamp_light(lamp, [c[0], 0.05, c[2]], on, intensity, rng)
    return lamp


def table_lamp(room, kind, world, on, intensity=0.9, rng=4.5):
    lamp = room.lamps.group("Lamp %s %s" % (room.short, kind), world)
    part(lamp, "Base", [0, 0.02, 0], [0.16, 0.04, 0.16], "house-metal", mesh="cylinder")
    part(lamp, "Stem", [0, 0.2, 0], [0.03, 0.34, 0.03], "house-metal", mesh="cylinder")
    part(lamp, "Bulb", [0, 0.38, 0], [0.07, 0.09, 0.07], "house-bulb", mesh="sphere", visible=on)
    part(lamp, "Shade", [0, 0.44, 0], [0.3, 0.22, 0.3], "house-shade", mesh="cone", tint=[1, 0.9, 0.75, 1])
    lamp_light(lamp, [0, 0.36, 0], on, intensity, rng)
    return lamp


# ----------------------------------------------------------------------------------------------
# Room shell: floor, ceiling, wall skins, skirting


def build_room_shell(room):
    geo = room.node.group("Geometry", [room.cx, room.y0, room.cz])
    y0, y1 = room.y0, room.y0 + room.height
    for i, (x0, z0, x1, z1) in enumerate(subtract((room.x0, room.z0, room.x1, room.z1), room.floor_holes)):
        wbox(geo, "Floor" if i == 0 else "Floor %d" % (i + 1), [x0, y0 - 0.1, z0], [x1, y0, z1], room.floor)
    for i, (x0, z0, x1, z1) in enumerate(subtract((room.x0, room.z0, room.x1, room.z1), room.ceiling_holes)):
        wbox(geo, "Ceiling" if i == 0 else "Ceiling %d" % (i + 1), [x0, y1, z0], [x1, y1 + 0.1, z1], room.ceiling)

    sides = [
        ("South", "z", room.z0, +1, room.x0, room.x1),
        ("North", "z", room.z1, -1, room.x0, room.x1),
        ("West", "x", room.x0, +1, room.z0 + SKIN, room.z1 - SKIN),
        ("East", "x", room.x1, -1, room.z0 + SKIN, room.z1 - SKIN),
    ]
    for side, axis, coord, inward, u0, u1 in sides:
        ops = openings_on(room.level, axis, coord, u0, u1)
        for k, (a, b, py0, py1, kind) in enumerate(wall_pieces(u0, u1, y0, y1, ops, y0)):
            lo, hi = line_box(axis, coord, inward, a, b, 0, SKIN, py0, py1)
            wbox(geo, "Wall %s %d" % (side, k + 1), lo, hi, room.walls)
            if room.skirting and kind == "full" and b - a > 0.6:
                lo, hi = line_box(axis, coord, inward, a, b, SKIN, SKIN + 0.015, y0, y0 + 0.11)
                wbox(geo, "Skirting %s %d" % (side, k + 1), lo, hi, "house-wood-dark", collider=False,
                     world_uv=False)
    return geo


def shell_box(parent, name, lo, hi):
    center = parent.local([(lo[i] + hi[i]) / 2 for i in range(3)])
    n = parent.child(name, center)
    n.comp("BoxCollider", Size=vec([hi[i] - lo[i] for i in range(3)]))
    return n


def build_exterior(house):
    ext = house.group("Exterior")
    lines = [
        ("South", "z", 0.0, -1, -SHELL, HOUSE_X + SHELL),
        ("North", "z", HOUSE_Z, +1, -SHELL, HOUSE_X + SHELL),
        ("West", "x", 0.0, -1, 0.0, HOUSE_Z),
        ("East", "x", HOUSE_X, -1 * -1, 0.0, HOUSE_Z),
    ]
    for level, y0 in (("Ground Floor", 0.0), ("Upper Floor", STOREY)):
        lo_y = y0 - 0.1 if y0 == 0 else y0
        hi_y = y0 + STOREY
        for side, axis, coord, outward, u0, u1 in lines:
            ops = openings_on(level, axis, coord, u0, u1)
            for k, (a, b, py0, py1, _kind) in enumerate(wall_pieces(u0, u1, lo_y, hi_y, ops, y0)):
                lo, hi = line_box(axis, coord, outward, a, b, 0, SHELL, py0, py1)
                # never seen from inside (the recess sides cover its cut faces): collider only
                shell_box(ext, "Shell %s %s %d" % (level, side, k + 1), lo, hi)
    # the roof over the parts of the upper floor the attic does not cover
    shell_box(ext, "Roof South", [-SHELL, 2 * STOREY - 0.1, -SHELL], [HOUSE_X + SHELL, 2 * STOREY + 0.1, ATTIC["z0"]])
    shell_box(ext, "Roof West", [-SHELL, 2 * STOREY - 0.1, ATTIC["z0"]], [ATTIC["x0"], 2 * STOREY + 0.1, HOUSE_Z + SHELL])
    return ext


# ----------------------------------------------------------------------------------------------
# Windows


def window_frame(parent, axis, coord, inward, u, v_face, y_lo, y_hi, half_w, recessed):
    """Frame, dark pane, mullion, transom and sill on a wall face at v = v_face (the face looks
    towards +v)."""
    def lb(name, u0, u1, v0, v1, a, b, mat, collider=False):
        lo, hi = line_box(axis, coord, inward, u0, u1, v0, v1, a, b)
        return wbox(parent, name, lo, hi, mat, collider=collider, world_uv=False)

    lb("Window Frame", u - half_w - 0.07, u + half_w + 0.07, v_face, v_face + 0.03, y_lo - 0.07, y_hi + 0.07,
       "house-wood-dark")
    lb("Window Pane", u - half_w, u + half_w, v_face + 0.03, v_face + 0.035, y_lo, y_hi, "house-glass")
    lb("Window Mullion", u - 0.025, u + 0.025, v_face + 0.035, v_face + 0.06, y_lo, y_hi, "house-wood-dark")
    lb("Window Sill", u - half_w - 0.1, u + half_w + 0.1, v_face, v_face + (0.16 if recessed else 0.1),
       y_lo - 0.11, y_lo - 0.06, "house-wood-dark")


def build_windows():
    for room_name, axis, coord, u, recess in WINDOWS:
        room = ROOM[room_name]
        y0 = room.y0
        # inward: from the line towards the room's inside
        if axis == "z":
            inward = +1 if abs(coord - room.z0) < 1e-6 else -1
        else:
            inward = +1 if abs(coord - room.x0) < 1e-6 else -1
        idx = COUNT.curtain.get(room.name, 0) + 1
        COUNT.curtain[room.name] = idx
        win = room.node.group("Window %d" % idx, line_point(axis, coord, inward, u, 0, y0))
        if not recess:
            # a plain window on the skin's face
            window_frame(win, axis, coord, inward, u, SKIN, y0 + 1.1, y0 + 1.9, 0.35, False)
            continue
        hw = RECESS_W / 2
        out = -1  # v grows outwards below

        def lb(name, u0, u1, v0, v1, a, b, mat, collider=True, world_uv=True):
            lo, hi = line_box(axis, coord, inward, u0, u1, v0, v1, a, b)
            return wbox(win, name, lo, hi, mat, collider=collider, world_uv=world_uv)

        d = RECESS_D
        lb("Recess Floor", u - hw - 0.1, u + hw + 0.1, out * (d + 0.15), 0, y0 - 0.1, y0, room.floor)
        lb("Recess Top", u - hw - 0.1, u + hw + 0.1, out * (d + 0.15), 0, y0 + RECESS_TOP, y0 + RECESS_TOP + 0.15,
           "house-plaster")
        lb("Recess Side Left", u - hw - 0.1, u - hw, out * (d + 0.15), 0, y0, y0 + RECESS_TOP, "house-plaster")
        lb("Recess Side Right", u + hw, u + hw + 0.1, out * (d + 0.15), 0, y0, y0 + RECESS_TOP, "house-plaster")
        lb("Recess Back", u - hw - 0.1, u + hw + 0.1, out * (d + 0.15), out * d, y0, y0 + RECESS_TOP,
           "house-plaster")
        # The window on the back wall, facing the room: build it with v pointing into the room
        # from the back wall's face.
        window_frame(win, axis, coord, inward, u, out * d, y0 + 0.8, y0 + 2.05, 0.5, True)
        # Curtain in front of the recess, on the room side of the wall.
        cname = "Curtain %s %d" % (room.short, idx)
        vc = SKIN + 0.07
        cur = win.group(cname, line_point(axis, coord, inward, u, vc, y0), tag="Curtain")
        rod_lo, rod_hi = line_box(axis, coord, inward, u - hw - 0.2, u + hw + 0.2, vc - 0.015, vc + 0.015,
                                  y0 + RECESS_TOP + 0.06, y0 + RECESS_TOP + 0.09)
        wbox(cur, "Curtain Rod", rod_lo, rod_hi, "house-metal", collider=False, world_uv=False)
        # Drawn-open pose: each panel bunched at its side. Closed pose (for the clips): each
        # panel 0.85 wide, centred 0.42 from the middle.
        for sgn, pname in ((-1, "Curtain Left"), (+1, "Curtain Right")):
            pw = 0.38
            pc = u + sgn * (hw + 0.2 - pw / 2)
            lo, hi = line_box(axis, coord, inward, pc - pw / 2, pc + pw / 2, vc - 0.03, vc + 0.03, y0 + 0.03,
                              y0 + RECESS_TOP + 0.05)
            n = wbox(cur, pname, lo, hi, "house-fabric", collider=True, world_uv=False,
                     tint=[0.8, 0.7, 0.7, 1] if room.level == "Upper Floor" else None)
            n.tag = "Curtain"
        # room to stand in: a spawn target on the recess floor now and then
        if idx == 1 and room.name in ("Living Room", "Master Bedroom", "Library", "Nursery"):
            spawn_world(line_point(axis, coord, inward, u + 0.4, -(d - 0.15), y0 + 0.01))


# ----------------------------------------------------------------------------------------------
# Doors


def build_doors():
    groups = {}
    for name, (level, axis, coord, u, swing, width, top) in DOOR_SPECS.items():
        if level not in groups:
            groups[level] = FLOORS[level].group("Doors", [0, LEVEL_Y[level], 0])
        parent = groups[level]
        # the door root: local X along the line (u), local Z along the line's normal
        yaw = 0.0 if axis == "z" else 270.0
        local_swing = swing if axis == "z" else -swing
        p = line_point(axis, coord, 1, u, 0, LEVEL_Y[level])
        exterior_line = exterior(axis, coord)
        if exterior_line:
            # front door: skin on the inside (+Z), shell outside
            zmin, zmax = -SHELL, SKIN
        else:
            zmin, zmax = -SKIN, SKIN
        roots = [(name, True)]
        if name == "Starter Door":
            roots.append(("Normal Door", False))
        for rname, active in roots:
            door = parent.child(rname, parent.local(p), rot=[0, yaw, 0] if yaw else None, active=active)
            red = name == "Red Door"
            mat = "house-red-door" if red else "house-wood-dark"
            frame_mat = "house-red-door" if red else "house-wood-dark"
            zc, zd = (zmin + zmax) / 2, (zmax - zmin) + 0.04
            part(door, "Frame Left", [-width / 2 + FRAME / 2, top / 2, zc], [FRAME, top, zd], frame_mat)
            part(door, "Frame Right", [width / 2 - FRAME / 2, top / 2, zc], [FRAME, top, zd], frame_mat)
            part(door, "Frame Head", [0, top - FRAME / 2, zc], [width, FRAME, zd], frame_mat)
            clear = width - 2 * FRAME
            lw, lh, lt = clear - 0.01, top - FRAME - 0.015, 0.045
            # the leaf sits flush with the face it swings towards
            zleaf = (zmax - lt / 2 - 0.005) if local_swing > 0 else (zmin + lt / 2 + 0.005)
            hx = -clear / 2 + 0.005 if local_swing < 0 else clear / 2 - 0.005
            # the starter door only blocks; the red door waits for the Book of Curses
            hinged(door, [hx, 0.008, zleaf], lw, lh, lt, local_swing, mat, speed=DOOR_SPEED,
                   locked=rname in ("Starter Door", "Red Door"))


# ----------------------------------------------------------------------------------------------
# Light switches


def light_switch(room, door_name):
    _level, axis, coord, u, _swing, width, _top = DOOR_SPECS[door_name]
    if axis == "z":
        inward = +1 if abs(coord - room.z0) < 1e-6 else -1
    else:
        inward = +1 if abs(coord - room.x0) < 1e-6 else -1
    hi = room.x1 if axis == "z" else room.z1
    su = u + width / 2 + 0.22
    if su > hi - SKIN - 0.1:
        su = u - width / 2 - 0.22
    p = line_point(axis, coord, inward, su, SKIN + 0.01, room.y0 + 1.25)
    size = [0.08, 0.12, 0.02] if axis == "z" else [0.02, 0.12, 0.08]
    n = room.node.group("Light Switch %s" % room.name, p, tag="Light Switch")
    n.comp("MeshRenderer", **renderer("house-porcelain"))
    n.comp("BoxCollider", Size=[1, 1, 1])
    n.scale = size
    SWITCHES.append((room, n))
    return n


SWITCHES = []  # (room, switch node), wired to the room's lamps once the house is built


def wire_light_switches():
    """Each switch takes every lamp of its room: the lights it turns on and off (their objects
    stay active; the switch switches the Light components off at start) and the bulbs, shown from
    the start when the room's lamps were meant to be on."""
    for room, n in SWITCHES:
        lights, bulbs, on = [], [], False
        for lamp in room.lamps.children:
            for c in lamp.children:
                if c.name == "Light":
                    on = on or c.active
                    c.active = True
                    lights.append(c.path())
                elif c.name == "Bulb":
                    for comp in c.components:
                        if comp["type"] == "MeshRenderer":
                            comp.pop("Visible", None)
                    bulbs.append(c.path())
        n.comp("LightSwitch_Interaction", lights=lights, ON=on, flameRenderer=bulbs)


# ----------------------------------------------------------------------------------------------
# Stairs


def stairs(parent, name, x0, x1, z0, y0, direction=+1, mat="house-wood-dark"):
    """A straight flight climbing along world +Z from z0 at y0: STEPS solid steps from the floor
    (risers of RISE, treads of RUN; the floor above is the last riser), and a smooth ramp
    collider ("Ramp") through the nosings for the walking controller."""
    assert direction == +1
    g = parent.group(name, [(x0 + x1) / 2, y0, z0])
    for i in range(1, STEPS + 1):
        za, zb = z0 + (i - 1) * RUN, z0 + i * RUN
        wbox(g, "Step %d" % i, [x0, y0, za], [x1, y0 + i * RISE, zb], mat, world_uv=True)
    # nosing line: from (z0 - RUN, y0) to (z0 + STEPS*RUN, y0 + (STEPS+1)*RISE)
    za, ya = z0 - RUN, y0
    zb, yb = z0 + STEPS * RUN, y0 + (STEPS + 1) * RISE
    length = math.hypot(zb - za, yb - ya)
    ang = math.atan2(yb - ya, zb - za)
    t = 0.1
    mid = [(x0 + x1) / 2, (ya + yb) / 2, (za + zb) / 2]
    normal = [0, math.cos(ang), -math.sin(ang)]
    c = [mid[i] - normal[i] * t / 2 for i in range(3)]
    ramp = g.child("Ramp", g.local(c), rot=[-math.degrees(ang), 0, 0])
    ramp.comp("BoxCollider", Size=vec([x1 - x0, t, length]))
    return g, ang, (za, ya, zb, yb)


def banister(parent, name, x, z0, y0, start_step=1):
    """Newel post, a sloped rail, balusters and an invisible blocker along the open side of a
    flight, from `start_step` up (the lowest steps stay open where the floor beside them must
    stay reachable)."""
    g = parent.group(name, [x, y0, z0])
    za, ya = z0 - RUN, y0
    zb, yb = z0 + STEPS * RUN, y0 + (STEPS + 1) * RISE
    ang = math.atan2(yb - ya, zb - za)
    slope = math.tan(ang)
    rail_h = 0.9
    zs = z0 + (start_step - 1) * RUN + 0.05  # the newel stands on the start step
    ys = y0 + start_step * RISE
    length = math.hypot(zb - zs, (zb - zs) * slope)
    pitch = [-math.degrees(ang), 0, 0]

    def on_line(z, above):
        return ya + (z - za) * slope + above

    zm = (zs + zb) / 2
    part(g, "Rail", g.local([x, on_line(zm, rail_h), zm]), [0.06, 0.06, length], "house-wood-dark", rot=pitch)
    newel_h = on_line(zs, rail_h) - ys + 0.15
    part(g, "Newel", g.local([x, ys + newel_h / 2, zs]), [0.1, newel_h, 0.1], "house-wood-dark", collider=True)
    count = max(2, int((zb - zs) / 0.6))
    for i in range(1, count):
        z = zs + i * (zb - zs) / count
        step_top = y0 + (math.floor((z - z0) / RUN) + 1) * RISE
        top = on_line(z, rail_h)
        part(g, "Baluster %d" % i, g.local([x, (step_top + top) / 2, z]), [0.03, top - step_top, 0.03],
             "house-wood-dark")
    blocker(g, "Blocker", g.local([x, on_line(zm, 0.55), zm]), [0.08, 1.1, length], rot=pitch)
    return g


def railing(parent, name, a, b, y0, posts=4):
    """A straight railing between two floor points (x, z) with a solid blocker."""
    g = parent.group(name, [(a[0] + b[0]) / 2, y0, (a[1] + b[1]) / 2])
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    along_x = abs(dx) > abs(dz)
    size = (lambda w, h: [length + 0.06, h, w]) if along_x else (lambda w, h: [w, h, length + 0.06])
    part(g, "Top Rail", [0, 0.95, 0], size(0.07, 0.06), "house-wood-dark")
    part(g, "Bottom Rail", [0, 0.1, 0], size(0.05, 0.04), "house-wood-dark")
    for i in range(posts + 1):
        t = i / posts - 0.5
        pos = [t * length, 0.5, 0] if along_x else [0, 0.5, t * length]
        part(g, "Post %d" % (i + 1), pos, [0.05, 0.9, 0.05], "house-wood-dark")
    blocker(g, "Blocker", [0, 0.55, 0], size(0.1, 1.1))
    return g


# ----------------------------------------------------------------------------------------------
# Attic


def build_attic():
    a = ATTIC
    y0 = LEVEL_Y["Attic"]
    attic = FLOORS["Attic"]
    room = Room("Attic", "Attic", (a["x0"], a["z0"], a["x1"], a["z1"]), floor="house-wood-raw",
                walls="house-wood-raw", ceiling="house-wood-raw", height=a["ridge"], skirting=False)
    ROOM["Attic"] = room
    room.node = attic.group("Attic", [room.cx, y0, room.cz])
    room.furniture = room.node.group("Furniture", [room.cx, y0, room.cz])
    room.lamps = room.node.group("Lamps", [room.cx, y0 + 2.0, room.cz])
    geo = room.node.group("Geometry", [room.cx, y0, room.cz])
    for i, (x0, z0, x1, z1) in enumerate(subtract((a["x0"], a["z0"], a["x1"], a["z1"]), [ATTIC_HOLE])):
        wbox(geo, "Floor" if i == 0 else "Floor %d" % (i + 1), [x0, y0 - 0.1, z0], [x1, y0, z1], "house-wood-raw")
    ridge_x = (a["x0"] + a["x1"]) / 2
    top = y0 + a["ridge"]
    knee = y0 + a["knee"]
    # gable walls, square: the roof planes hide their corners from inside
    wbox(geo, "Gable South", [a["x0"], y0, a["z0"]], [a["x1"], top + 0.2, a["z0"] + 0.15], "house-wood-raw")
    wbox(geo, "Gable North", [a["x0"], y0, a["z1"] - 0.15], [a["x1"], top + 0.2, a["z1"]], "house-wood-raw")
    wbox(geo, "Knee Wall West", [a["x0"], y0, a["z0"]], [a["x0"] + 0.12, knee, a["z1"]], "house-wood-raw")
    wbox(geo, "Knee Wall East", [a["x1"] - 0.12, y0, a["z0"]], [a["x1"], knee, a["z1"]], "house-wood-raw")
    half = ridge_x - a["x0"]
    rise = top - knee
    ang = math.degrees(math.atan2(rise, half))
    length = math.hypot(half, rise) + 0.25
    t = 0.15
    for sgn, name in ((-1, "Roof West"), (+1, "Roof East")):
        # inner surface from the knee wall to the ridge; the box sits outside it
        mx = ridge_x + sgn * half / 2
        my = (knee + top) / 2
        nx, ny = sgn * math.sin(math.radians(ang)), math.cos(math.radians(ang))
        c = [mx + nx * t / 2, my + ny * t / 2, (a["z0"] + a["z1"]) / 2]
        part(geo, name, geo.local(c), [length, t, a["z1"] - a["z0"] + 0.1], "house-wood-raw", collider=True,
             rot=[0, 0, -sgn * ang], world_uv=True)
        # rafters for the look
        for k in range(4):
            z = a["z0"] + 0.8 + k * (a["z1"] - a["z0"] - 1.6) / 3
            rc = [mx - nx * 0.05, my - ny * 0.05, z]
            part(geo, "%s Rafter %d" % (name, k + 1), geo.local(rc), [length - 0.3, 0.1, 0.08], "house-wood-dark",
                 rot=[0, 0, -sgn * ang])
    part(geo, "Ridge Beam", geo.local([ridge_x, top - 0.1, (a["z0"] + a["z1"]) / 2]), [0.14, 0.16, a["z1"] - a["z0"]],
         "house-wood-dark")
    # a small plain window in the north gable
    win = room.node.group("Window 1", [12.8, y0, a["z1"] - 0.15])
    window_frame(win, "z", a["z1"] - 0.15, -1, 12.8, 0, y0 + 0.9, y0 + 1.6, 0.3, False)
    # railing round the stair opening
    hx0, hz0, hx1, hz1 = ATTIC_HOLE
    railing(geo, "Railing West", (hx0, hz0), (hx0, hz1), y0, posts=5)
    railing(geo, "Railing South", (hx0, hz0), (hx1 - 0.03, hz0), y0, posts=2)
    return room


# ----------------------------------------------------------------------------------------------
# Room contents


def furnish_hall(r):
    p = place(r, "Console Table", "W", 1.4, 0.4)
    n = p.node
    carcass(p, 1.0, 0.4, 0.82)
    drawer(n, [0, 0.7, 0.01], 0.9, 0.14, 0.36, spawn=True)
    spawn_world(p.to_world([0.3, 0.83, 0.05]))
    part(n, "Mirror", [0, 1.55, -0.17], [0.7, 0.9, 0.03], "house-glass")
    part(n, "Mirror Frame", [0, 1.55, -0.19], [0.8, 1.0, 0.02], "house-wood-dark")
    # grandfather clock by the arch to the west corridor
    c = place(r, "Grandfather Clock", "W", 5.3, 0.35)
    cn = c.node
    cn.comp("BoxCollider", Size=[0.5, 2.1, 0.35], Center=[0, 1.05, 0])
    part(cn, "Case", [0, 0.9, 0], [0.46, 1.8, 0.32], "house-wood-dark")
    part(cn, "Hood", [0, 1.95, 0], [0.52, 0.3, 0.35], "house-wood-dark")
    part(cn, "Face", [0, 1.95, 0.18], [0.3, 0.3, 0.01], "house-paper", mesh="cylinder", rot=[90, 0, 0])
    part(cn, "Pendulum Window", [0, 1.2, 0.165], [0.2, 0.6, 0.01], "house-glass")
    # coat stand by the door
    s = free(r, "Coat Stand", [6.45, 0, 0.45])
    sn = s.node
    sn.comp("BoxCollider", Size=[0.4, 1.8, 0.4], Center=[0, 0.9, 0])
    part(sn, "Pole", [0, 0.9, 0], [0.05, 1.8, 0.05], "house-wood-dark", mesh="cylinder")
    part(sn, "Foot", [0, 0.02, 0], [0.4, 0.04, 0.4], "house-wood-dark", mesh="cylinder")
    part(sn, "Coat", [0.08, 1.35, 0], [0.3, 0.8, 0.22], "house-fabric", mesh="capsule", tint=[0.3, 0.3, 0.32, 1])
    # rug in front of the door
    part(r.furniture, "Rug", r.furniture.local([7.6, 0.005, 2.6]), [1.6, 0.01, 2.6], "house-carpet")
    spawn_world([7.9, 0.01, 7.2])
    # lamps: hall ceiling on, a sconce by the stairs off
    ceiling_lamp(r, "Ceiling", 7.6, 3.4, True, intensity=1.2, rng=6.5)
    sconce(r, "Sconce", "W", 3.9, False)
    light_switch(r, "Front Door")


def furnish_living(r):
    # fireplace on the west wall, north of the window
    fz = 4.0
    p = place(r, "Fireplace", "W", fz, 0.45)
    n = p.node
    n.comp("BoxCollider", Size=[1.6, 1.15, 0.45], Center=[0, 0.575, 0])
    part(n, "Pillar Left", [-0.65, 0.55, 0], [0.3, 1.1, 0.45], "house-stone")
    part(n, "Pillar Right", [0.65, 0.55, 0], [0.3, 1.1, 0.45], "house-stone")
    part(n, "Mantel", [0, 1.15, 0.03], [1.8, 0.1, 0.55], "house-wood-dark")
    part(n, "Lintel", [0, 0.95, 0], [1.0, 0.3, 0.45], "house-stone")
    part(n, "Firebox", [0, 0.4, -0.18], [1.0, 0.8, 0.1], "house-brick")
    part(n, "Hearth", [0, 0.03, 0.45], [1.9, 0.06, 0.5], "house-stone")
    part(n, "Chimney Breast", [0, 1.98, -0.05], [1.7, 1.6, 0.35], "house-plaster")
    part(n, "Embers", [0, 0.05, -0.02], [0.6, 0.04, 0.25], "house-ember")
    part(n, "Log 1", [0, 0.1, 0.0], [0.08, 0.55, 0.08], "house-wood-dark", mesh="cylinder", rot=[0, 20, 90])
    part(n, "Log 2", [0.05, 0.16, -0.04], [0.07, 0.5, 0.07], "house-wood-dark", mesh="cylinder", rot=[0, -25, 90])
    fire = n.child("Fire Light", [0, 0.35, 0.25])
    fire.comp("Light", Type="Point", Color=[1.0, 0.45, 0.18, 1], Intensity=0.9, Range=5.0)
    painting(n, "Painting", [0, 1.95, 0.14], 0.8, 0.6, [0.25, 0.22, 0.2, 1])
    candle(n, "Candle Mantel", [0.7, 1.2, 0.1], lit=False, light=False)
    spawn_world(p.to_world([-0.55, 1.21, 0.1]))
    # sofa facing the fire, low table between
    s = free(r, "Sofa", [3.5, 0, fz], 270)
    sofa(s, 2.0)
    t = free(r, "Low Table", [2.1, 0, fz])
    table(t, 0.6, 1.1, 0.42)
    spawn_world([2.1, 0.43, fz - 0.2])
    a1 = free(r, "Armchair 1", [2.0, 0, fz - 1.25], 30)
    sofa(a1, 0.9, tint=[0.7, 0.75, 0.7, 1])
    a2 = free(r, "Armchair 2", [2.1, 0, fz + 1.1], 150)
    sofa(a2, 0.9, tint=[0.7, 0.75, 0.7, 1])
    # side table with the lamp that is on, clear of the corridor door's swing
    st = free(r, "Side Table", [3.75, 0, fz + 1.45])
    table(st, 0.45, 0.45, 0.6)
    table_lamp(r, "Table", [3.75, 0.6, fz + 1.45], True, intensity=1.0)
    # shelves on the north wall, west of the corridor door
    sh = place(r, "Shelves", "N", 1.3, 0.35)
    levels = shelf_unit(sh, 1.4, 0.35, 2.0, 5, seed=1, spawn_levels=(2,))
    spawn_world(sh.to_world([0.2, levels[2] + 0.005, 0]))
    spawn_world(sh.to_world([-0.4, levels[4] + 0.005, 0]))
    part(r.furniture, "Rug", r.furniture.local([2.6, 0.005, fz]), [2.6, 0.01, 2.2], "house-carpet",
         tint=[0.8, 0.8, 0.9, 1])
    spawn_world([5.6, 0.01, 0.4])
    ceiling_lamp(r, "Ceiling", 3.0, 3.0, False)
    light_switch(r, "Door Hall-Living Room")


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


def furnish_dining(r):
    cx, cz = 13.4, 3.0
    t = free(r, "Dining Table", [cx, 0, cz], 90)
    table(t, 2.4, 1.0, 0.76)
    spawn_world([cx + 0.2, 0.77, cz - 0.8])
    spawn_world([cx - 0.25, 0.77, cz + 0.9])
    for i, dz in enumerate((-0.75, 0.0, 0.75)):
        chair(free(r, "Chair %d" % (i + 1), [cx - 0.75, 0, cz + dz], 90), seat_mat="house-fabric")
        chair(free(r, "Chair %d" % (i + 4), [cx + 0.75, 0, cz + dz], 270), seat_mat="house-fabric")
    # candelabra: three candles, one faint light
    cb = free(r, "Candelabra", [cx, 0.76, cz])
    part(cb.node, "Stem", [0, 0.12, 0], [0.05, 0.24, 0.05], "house-metal", mesh="cylinder")
    part(cb.node, "Arms", [0, 0.24, 0], [0.4, 0.03, 0.03], "house-metal")
    for i, dx in enumerate((-0.18, 0.0, 0.18)):
        candle(cb.node, "Candle %d" % (i + 1), [dx, 0.255 + (0.05 if dx == 0 else 0), 0], lit=True, light=(dx == 0))
    # sideboard with drawers on the west wall (the stairs are behind it)
    sb = place(r, "Sideboard", "W", 3.0, 0.5)
    chest_of_drawers(sb, 1.6, 0.5, 0.9, 1, 3, spawns=(0, 2))
    spawn_world(sb.to_world([0.5, 0.905, 0.0]))
    candle(sb.node, "Candle", [-0.55, 0.9, 0.0], lit=False, light=False)
    wall_painting(r, "Painting", "N", 14.6, 1.6, 0.9, 0.7, [0.3, 0.2, 0.18, 1])
    part(r.furniture, "Rug", r.furniture.local([cx, 0.005, cz]), [2.2, 0.01, 3.2], "house-carpet")
    spawn_world([15.55, 0.01, 5.55])
    ceiling_lamp(r, "Chandelier", cx, cz, False, intensity=1.3)
    light_switch(r, "Door Corridor East-Dining Room")


def furnish_kitchen(r):
    # counters along the west wall, each a carcass with a drawer over a cupboard front
    units = 4
    uw = 0.8
    z = 8.3
    for i in range(units):
        p = place(r, "Counter %d" % (i + 1), "W", z + uw / 2, 0.6)
        n = p.node
        carcass(p, uw, 0.6, 0.9, top_mat="house-stone")
        drawer(n, [0, 0.76, 0.01], uw - 0.06, 0.16, 0.54, spawn=(i != 1))
        part(n, "Cupboard Front", [0, 0.37, 0.29], [uw - 0.06, 0.58, 0.02], "house-wood-dark")
        if i == 1:
            part(n, "Sink", [0, 0.87, 0.02], [0.5, 0.06, 0.4], "house-metal")
            part(n, "Tap", [0, 1.0, -0.2], [0.03, 0.2, 0.03], "house-metal", mesh="cylinder")
        z += uw
    spawn_world([10.87, 0.91, 9.1])
    # the stove after the counters
    s = place(r, "Stove", "W", z + 0.4, 0.62)
    sn = s.node
    sn.comp("BoxCollider", Size=[0.76, 0.9, 0.62], Center=[0, 0.45, 0])
    part(sn, "Body", [0, 0.44, 0], [0.76, 0.88, 0.62], "house-metal", tint=[0.55, 0.55, 0.52, 1])
    part(sn, "Oven Door", [0, 0.4, 0.315], [0.6, 0.45, 0.02], "house-glass")
    part(sn, "Handle", [0, 0.66, 0.34], [0.5, 0.025, 0.025], "house-metal")
    for i, (bx, bz) in enumerate(((-0.18, -0.15), (0.18, -0.15), (-0.18, 0.13), (0.18, 0.13))):
        part(sn, "Burner %d" % (i + 1), [bx, 0.89, bz], [0.18, 0.02, 0.18], "house-metal", mesh="cylinder",
             tint=[0.3, 0.3, 0.3, 1])
    part(sn, "Pot", [0.18, 0.98, 0.13], [0.24, 0.16, 0.24], "house-metal", mesh="cylinder")
    z += 0.8
    # pantry: a tall cupboard with a hinged door (right-hung, +90 opens it), shelves and spawn targets
    pw, pd, ph = 0.9, 0.6, 2.2
    pan = place(r, "Pantry", "W", min(z + pw / 2, r.iz1 - pw / 2 - 0.02), pd)
    pn = pan.node
    pt = 0.03
    part(pn, "Top", [0, ph - pt / 2, 0], [pw, pt, pd], "house-wood-dark", collider=True)
    part(pn, "Bottom", [0, 0.04, 0], [pw, 0.08, pd], "house-wood-dark", collider=True)
    part(pn, "Side Left", [-pw / 2 + pt / 2, ph / 2, 0], [pt, ph, pd], "house-wood-dark", collider=True)
    part(pn, "Side Right", [pw / 2 - pt / 2, ph / 2, 0], [pt, ph, pd], "house-wood-dark", collider=True)
    part(pn, "Back", [0, ph / 2, -pd / 2 + 0.01], [pw - 2 * pt, ph, 0.02], "house-wood-dark", collider=True)
    for k, y in enumerate((0.6, 1.1, 1.6)):
        part(pn, "Shelf %d" % (k + 1), [0, y, 0], [pw - 2 * pt, 0.025, pd - 0.04], "house-wood-dark", collider=True)
    part(pn, "Jars", [-0.2, 1.25, -0.05], [0.12, 0.25, 0.12], "house-glass", mesh="cylinder")
    hinged(pn, [pw / 2 - pt, 0.085, pd / 2 - 0.012], pw - 2 * pt - 0.005, ph - 0.12, 0.022, +1,
           "house-wood-dark")
    # behind a hinged door they stay on their shelves: the first thing their volumes meet
    connect_spawn(spawn_world(pan.to_world([0.15, 0.62, 0])))
    connect_spawn(spawn_world(pan.to_world([0.0, 1.62, 0])))
    # wall cupboards over the counters, each with a pair of hinged doors
    for i in range(2):
        wc = place(r, "Wall Cupboard %d" % (i + 1), "W", 8.3 + 0.8 + i * 1.6, 0.35)
        wn = wc.node
        wn.pos[1] += 1.45
        wc.world[1] += 1.45
        cw, chh, cd = 1.5, 0.7, 0.35
        part(wn, "Top", [0, chh - 0.015, 0], [cw, 0.03, cd], "house-wood-dark", collider=True)
        part(wn, "Bottom", [0, 0.015, 0], [cw, 0.03, cd], "house-wood-dark", collider=True)
        part(wn, "Side Left", [-cw / 2 + 0.015, chh / 2, 0], [0.03, chh, cd], "house-wood-dark", collider=True)
        part(wn, "Side Right", [cw / 2 - 0.015, chh / 2, 0], [0.03, chh, cd], "house-wood-dark", collider=True)
        part(wn, "Back", [0, chh / 2, -cd / 2 + 0.01], [cw - 0.06, chh, 0.02], "house-wood-dark", collider=True)
        dw = (cw - 0.06) / 2 - 0.004
        hinged(wn, [-cw / 2 + 0.03, 0.035, cd / 2 - 0.012], dw, chh - 0.07, 0.02, -1, "house-wood-dark",
               pivot_name="Door Pivot Left", knob_h=0.1, angle=-90.0)
        hinged(wn, [cw / 2 - 0.03, 0.035, cd / 2 - 0.012], dw, chh - 0.07, 0.02, +1, "house-wood-dark",
               pivot_name="Door Pivot Right", knob_h=0.1)
        connect_spawn(spawn_world(wc.to_world([-0.35, 0.035, 0])))
    # table and chairs
    tx, tz = 14.0, 10.4
    table(free(r, "Kitchen Table", [tx, 0, tz]), 1.2, 0.8, 0.76)
    spawn_world([tx + 0.3, 0.77, tz - 0.15])
    for i, (dx, dz, yaw) in enumerate(((0, -0.65, 0), (0, 0.65, 180), (-0.85, 0, 90), (0.85, 0, 270))):
        chair(free(r, "Chair %d" % (i + 1), [tx + dx, 0, tz + dz], yaw))
    candle(free(r, "Candle Holder", [tx - 0.2, 0.76, tz + 0.1]).node, "Candle", [0, 0, 0], lit=True)
    spawn_world([15.55, 0.01, 8.0])
    ceiling_lamp(r, "Ceiling", tx, tz, False)
    light_switch(r, "Door Corridor East-Kitchen")


def furnish_library(r):
    # bookcases: west wall south of the window, north wall, and east wall south of the red door
    cases = [("Bookcase 1", "W", 8.6), ("Bookcase 2", "W", 12.5), ("Bookcase 3", "N", 4.1), ("Bookcase 4", "E", 9.0)]
    for i, (name, wall, along) in enumerate(cases):
        p = place(r, name, wall, along, 0.35)
        lv = shelf_unit(p, 1.2, 0.35, 2.3, 6, seed=i, spawn_levels=(1, 4) if i % 2 == 0 else (3,))
        for k in ((1, 4) if i % 2 == 0 else (3,)):
            spawn_world(p.to_world([0.1 * (k - 2), lv[k] + 0.005, 0]))
    # desk with a pedestal of sliding drawers, facing into the room
    d = free(r, "Desk", [2.6, 0, 10.0], 180)
    dn = d.node
    w, dd, h = 1.4, 0.7, 0.76
    part(dn, "Top", [0, h - 0.02, 0], [w, 0.04, dd], "house-wood-dark", collider=True)
    part(dn, "Side Left", [-w / 2 + 0.02, (h - 0.04) / 2, 0], [0.04, h - 0.04, dd - 0.02], "house-wood-dark",
         collider=True)
    part(dn, "Modesty Panel", [0, 0.45, -dd / 2 + 0.03], [w - 0.08, 0.5, 0.02], "house-wood-dark", collider=True)
    ped = dn.child("Pedestal", [w / 2 - 0.24, 0, 0])
    pw, ph = 0.46, h - 0.04
    part(ped, "Side Outer", [pw / 2 - 0.015, ph / 2, 0], [0.03, ph, dd - 0.02], "house-wood-dark", collider=True)
    part(ped, "Side Inner", [-pw / 2 + 0.015, ph / 2, 0], [0.03, ph, dd - 0.02], "house-wood-dark", collider=True)
    part(ped, "Back", [0, ph / 2, -dd / 2 + 0.02], [pw - 0.06, ph, 0.02], "house-wood-dark", collider=True)
    part(ped, "Base", [0, 0.03, 0], [pw - 0.06, 0.06, dd - 0.04], "house-wood-dark", collider=True)
    dh = (ph - 0.07) / 3
    for k in range(3):
        cy = ph - 0.005 - dh * k - dh / 2
        drawer(ped, [0, cy, 0.0], pw - 0.066, dh - 0.008, dd - 0.06, spawn=True)
    table_lamp(r, "Desk", d.to_world([-0.45, h, -0.15]), True, intensity=1.0, rng=5.0)
    part(dn, "Papers", [0.0, h + 0.005, 0.05], [0.35, 0.01, 0.25], "house-paper", rot=[0, 12, 0])
    chair(free(r, "Desk Chair", [2.6, 0, 9.35], 0), seat_mat="house-fabric")
    # lectern: where the Book of Curses lies
    lec = free(r, "Lectern", [1.2, 0, 12.4], 135)
    ln = lec.node
    ln.comp("BoxCollider", Size=[0.5, 1.15, 0.45], Center=[0, 0.575, 0])
    part(ln, "Foot", [0, 0.03, 0], [0.45, 0.06, 0.4], "house-wood-dark")
    part(ln, "Column", [0, 0.55, 0], [0.12, 1.0, 0.12], "house-wood-dark")
    part(ln, "Top", [0, 1.1, 0], [0.55, 0.04, 0.42], "house-wood-dark", rot=[-18, 0, 0])
    ln.child("Book Spot", [0, 1.15, 0.0], rot=[-18, 0, 0])
    candle(ln, "Candle", [0.2, 1.12, -0.14], lit=True, light=False)
    a = free(r, "Reading Chair", [3.6, 0, 12.5], 220)
    sofa(a, 0.9, tint=[0.55, 0.4, 0.35, 1])
    # globe
    g = free(r, "Globe", [4.3, 0, 8.1])
    g.node.comp("BoxCollider", Size=[0.5, 1.0, 0.5], Center=[0, 0.5, 0])
    part(g.node, "Stand", [0, 0.35, 0], [0.06, 0.7, 0.06], "house-wood-dark", mesh="cylinder")
    part(g.node, "Sphere", [0, 0.85, 0], [0.4, 0.4, 0.4], "house-paper", mesh="sphere", tint=[0.6, 0.55, 0.4, 1])
    part(r.furniture, "Rug", r.furniture.local([2.5, 0.005, 10.6]), [2.4, 0.01, 3.2], "house-carpet",
         tint=[0.6, 0.7, 0.6, 1])
    spawn_world([0.45, 0.01, 13.05])
    ceiling_lamp(r, "Ceiling", 2.5, 10.5, False)
    light_switch(r, "Door Corridor West-Library")


def bath_fittings(r, tub_wall="N", sink_wall="W", toilet_wall="E"):
    tub = place(r, "Bathtub", tub_wall, r.cx - 0.2, 0.75)
    tn = tub.node
    L, W, H = 1.6, 0.75, 0.55
    part(tn, "Bottom", [0, 0.06, 0], [L, 0.12, W], "house-porcelain", collider=True)
    part(tn, "Side Front", [0, H / 2, W / 2 - 0.04], [L, H, 0.08], "house-porcelain", collider=True)
    part(tn, "Side Back", [0, H / 2, -W / 2 + 0.04], [L, H, 0.08], "house-porcelain", collider=True)
    part(tn, "End Left", [-L / 2 + 0.05, H / 2, 0], [0.1, H, W - 0.16], "house-porcelain", collider=True)
    part(tn, "End Right", [L / 2 - 0.05, H / 2, 0], [0.1, H, W - 0.16], "house-porcelain", collider=True)
    part(tn, "Water", [0, 0.3, 0], [L - 0.2, 0.01, W - 0.16], "house-glass", tint=[0.4, 0.5, 0.45, 1])
    part(tn, "Tap", [-L / 2 + 0.12, H + 0.1, -W / 2 + 0.06], [0.04, 0.2, 0.04], "house-metal", mesh="cylinder")
    spawn_world(tub.to_world([0.5, 0.125, 0]))
    s = place(r, "Sink", sink_wall, r.cz - 0.3, 0.45)
    sn = s.node
    sn.comp("BoxCollider", Size=[0.55, 0.85, 0.45], Center=[0, 0.425, 0])
    part(sn, "Pedestal", [0, 0.35, -0.05], [0.18, 0.7, 0.18], "house-porcelain", mesh="cylinder")
    part(sn, "Basin", [0, 0.78, 0], [0.55, 0.14, 0.42], "house-porcelain")
    part(sn, "Tap", [0, 0.9, -0.15], [0.03, 0.12, 0.03], "house-metal", mesh="cylinder")
    part(sn, "Mirror", [0, 1.5, -0.205], [0.5, 0.65, 0.02], "house-glass", tint=[1.2, 1.2, 1.3, 1])
    part(sn, "Mirror Frame", [0, 1.5, -0.215], [0.58, 0.73, 0.01], "house-metal")
    t = place(r, "Toilet", toilet_wall, r.cz + 0.1, 0.65)
    tt = t.node
    tt.comp("BoxCollider", Size=[0.42, 0.8, 0.65], Center=[0, 0.4, 0])
    part(tt, "Base", [0, 0.2, 0.06], [0.3, 0.4, 0.4], "house-porcelain", mesh="cylinder")
    part(tt, "Seat", [0, 0.42, 0.08], [0.4, 0.05, 0.45], "house-porcelain", mesh="cylinder")
    part(tt, "Tank", [0, 0.62, -0.24], [0.42, 0.38, 0.17], "house-porcelain")


def furnish_bathroom(r):
    bath_fittings(r)
    ceiling_lamp(r, "Ceiling", r.cx, r.cz, False, intensity=0.9, rng=4.5, drop=0.25)
    light_switch(r, "Door Hall-Bathroom")


def furnish_enemy_room(r):
    # a bare back room: crates, an old mattress, a bare bulb that is off
    for i, (x, z, s) in enumerate(((7.95, 10.0, 0.6), (8.5, 10.05, 0.5), (8.0, 9.45, 0.45))):
        c = free(r, "Crate %d" % (i + 1), [x, 0, z], 10 * i)
        part(c.node, "Box", [0, s / 2, 0], [s, s, s], "house-wood-raw", collider=True)
    part(r.furniture, "Old Mattress", r.furniture.local([10.0, 0.08, 8.9]), [0.8, 0.16, 1.9], "house-linen",
         collider=True, tint=[0.6, 0.55, 0.45, 1])
    ceiling_lamp(r, "Bulb", r.cx, r.cz, False, intensity=0.8, rng=4.0, drop=0.4)
    light_switch(r, "Starter Door")


def furnish_corridors():
    cw = ROOM["Corridor West"]
    sconce(cw, "Sconce", "S", 1.3, True, intensity=0.7)
    wall_painting(cw, "Painting", "N", 4.2, 1.6, 0.6, 0.8, [0.2, 0.18, 0.2, 1])
    t = place(cw, "Hall Table", "W", 6.75, 0.35)
    table(t, 0.4, 0.35, 0.8)
    candle(t.node, "Candle", [0, 0.8, 0], lit=False, light=False)
    spawn_world(t.to_world([0.0, 0.805, 0.08]))
    ce = ROOM["Corridor East"]
    sconce(ce, "Sconce", "N", 14.6, False)
    b = place(ce, "Bench", "E", 6.75, 0.4)
    table(b, 1.0, 0.4, 0.45, top_t=0.06)
    spawn_world(b.to_world([0.3, 0.455, 0]))
    wall_painting(ce, "Painting", "S", 14.6, 1.6, 0.7, 0.5, [0.28, 0.25, 0.2, 1])
    cwu = ROOM["Corridor West Up"]
    sconce(cwu, "Sconce", "S", 1.3, False)
    wall_painting(cwu, "Painting", "N", 4.2, 1.6, 0.6, 0.8, [0.22, 0.2, 0.24, 1])
    spawn_world([0.3, 3.01, 6.35])
    ceu = ROOM["Corridor East Up"]
    sconce(ceu, "Sconce", "N", 14.6, True, intensity=0.6)
    wall_painting(ceu, "Painting", "S", 14.6, 1.6, 0.7, 0.5, [0.3, 0.22, 0.2, 1])


def furnish_gate_room(r):
    # empty but for the spot the Gate will stand on, facing the red door
    r.node.group("Gate Spot", [9.4, r.y0, 12.0])


def furnish_gallery(r):
    hx0, hz0, hx1, hz1 = MAIN_HOLE
    railing(r.furniture, "Railing West", (hx0, hz0), (hx0, hz1), r.y0, posts=6)
    railing(r.furniture, "Railing South", (hx0, hz0), (hx1 - 0.03, hz0), r.y0, posts=2)
    b = place(r, "Bench", "W", 1.2, 0.45)
    table(b, 1.2, 0.45, 0.45, top_t=0.06)
    spawn_world(b.to_world([-0.3, 0.455, 0]))
    wall_painting(r, "Painting", "W", 5.0, 1.6, 0.7, 0.9, [0.25, 0.2, 0.22, 1])
    ceiling_lamp(r, "Ceiling", 7.6, 3.2, False)
    light_switch(r, "Door Gallery-Master Bedroom")  # beside the master bedroom door, on the gallery side


def nightstand(r, name, world, yaw, spawn=True):
    p = free(r, name, world, yaw)
    chest_of_drawers(p, 0.45, 0.4, 0.55, 1, spawns=(0,) if spawn else ())
    return p


def furnish_master(r):
    bed(r, "Bed", "N", 2.6, 1.6)
    nightstand(r, "Nightstand Left", [1.45, r.y0, 5.65], 180)
    nightstand(r, "Nightstand Right", [3.75, r.y0, 5.65], 180, spawn=False)
    table_lamp(r, "Bedside", [3.75, r.y0 + 0.55, 5.65], True, intensity=0.9)
    wardrobe(r, "Wardrobe", "E", 5.0)
    c = place(r, "Chest of Drawers", "S", 4.9, 0.5)
    chest_of_drawers(c, 1.0, 0.5, 1.0, 4, spawns=(1, 3))
    spawn_world(c.to_world([0.3, 1.005, 0]))
    part(c.node, "Vanity Mirror", [0, 1.45, -0.22], [0.6, 0.8, 0.02], "house-glass")
    part(c.node, "Vanity Mirror Frame", [0, 1.45, -0.235], [0.68, 0.88, 0.01], "house-wood-dark")
    chair(free(r, "Chair", [1.0, r.y0, 1.0], 45), seat_mat="house-fabric")
    part(r.furniture, "Rug", r.furniture.local([2.6, r.y0 + 0.005, 3.8]), [2.4, 0.01, 1.6], "house-carpet")
    ceiling_lamp(r, "Ceiling", 3.0, 3.0, False)
    light_switch(r, "Door Gallery-Master Bedroom")


def furnish_bedroom2(r):
    bed(r, "Bed", "W", 2.3, 1.0, tint=[0.5, 0.55, 0.6, 1])
    nightstand(r, "Nightstand", [r.ix0 + 0.25, r.y0, 3.55], 90)
    wardrobe(r, "Wardrobe", "N", 14.8)
    c = place(r, "Chest of Drawers", "S", 15.2, 0.45)
    chest_of_drawers(c, 0.9, 0.45, 0.9, 3, spawns=(0, 2))
    candle(c.node, "Candle", [-0.25, 0.9, 0.0], lit=True)
    spawn_world(c.to_world([0.2, 0.905, 0]))
    chair(free(r, "Chair", [12.0, r.y0, 4.5], 200))
    wall_painting(r, "Painting", "W", 4.4, 1.7, 0.5, 0.6, [0.2, 0.22, 0.25, 1])
    ceiling_lamp(r, "Ceiling", 13.25, 3.0, False)
    light_switch(r, "Door Corridor East Up-Bedroom 2")


def furnish_bedroom3(r):
    bed(r, "Bed", "E", 12.4, 1.0, tint=[0.45, 0.5, 0.42, 1])
    nightstand(r, "Nightstand", [r.ix1 - 0.25, r.y0, 11.1], 270)
    table_lamp(r, "Table", [r.ix1 - 0.25, r.y0 + 0.55, 11.1], False)
    wardrobe(r, "Wardrobe", "E", 8.6)
    d = place(r, "Writing Table", "W", 12.4, 0.55)
    table(d, 1.0, 0.55, 0.75)
    spawn_world(d.to_world([0.25, 0.755, 0]))
    chair(free(r, "Chair", [1.1, r.y0, 12.4], 270))
    ceiling_lamp(r, "Ceiling", 2.5, 10.5, False)
    light_switch(r, "Door Corridor West Up-Bedroom 3")


def furnish_nursery(r):
    # cot against the west wall
    c = place(r, "Cot", "W", 10.0, 0.7)
    cn = c.node
    w, L, h = 1.3, 0.7, 0.95
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        part(cn, "Post %d" % (i + 1), [sx * (w / 2 - 0.03), h / 2, sz * (L / 2 - 0.03)], [0.05, h, 0.05],
             "house-porcelain", collider=True)
    part(cn, "Base", [0, 0.3, 0], [w - 0.06, 0.05, L - 0.06], "house-porcelain", collider=True)
    part(cn, "Mattress", [0, 0.37, 0], [w - 0.1, 0.1, L - 0.1], "house-linen", tint=[0.8, 0.85, 0.95, 1], collider=True)
    part(cn, "Rail Front", [0, h - 0.03, L / 2 - 0.03], [w, 0.04, 0.04], "house-porcelain", collider=True)
    part(cn, "Rail Back", [0, h - 0.03, -L / 2 + 0.03], [w, 0.04, 0.04], "house-porcelain", collider=True)
    part(cn, "Bars Front", [0, 0.63, L / 2 - 0.03], [w - 0.1, 0.6, 0.01], "house-porcelain",
         tint=[1, 1, 1, 1])
    part(cn, "End Left", [-w / 2 + 0.03, 0.6, 0], [0.03, 0.6, L - 0.06], "house-porcelain", collider=True)
    part(cn, "End Right", [w / 2 - 0.03, 0.6, 0], [0.03, 0.6, L - 0.06], "house-porcelain", collider=True)
    part(cn, "Doll", [0.3, 0.5, 0.0], [0.14, 0.2, 0.1], "house-linen", mesh="capsule", tint=[0.9, 0.75, 0.7, 1])
    spawn_world(c.to_world([-0.3, 0.425, 0]))
    # toy shelf on the south wall, east of the door
    ts = place(r, "Toy Shelf", "S", 14.8, 0.35)
    lv = shelf_unit(ts, 1.2, 0.35, 1.1, 3, books=False)
    toys = [("Blocks", "box", [0.12, 0.12, 0.12], [0.7, 0.3, 0.25, 1]), ("Ball", "sphere", [0.16, 0.16, 0.16],
            [0.3, 0.4, 0.7, 1]), ("Bear", "capsule", [0.16, 0.14, 0.14], [0.6, 0.45, 0.3, 1])]
    for i, (tn, mesh, size, tint) in enumerate(toys):
        part(ts.node, tn, [-0.35 + 0.35 * i, lv[i] + size[1] / 2 + (0.07 if mesh == "capsule" else 0), 0], size,
             "house-linen", mesh=mesh, tint=tint)
    spawn_world(ts.to_world([0.35, lv[0] + 0.005, 0]))
    spawn_world(ts.to_world([-0.35, lv[2] + 0.005, 0]))
    # rocking chair by the east window
    rc = free(r, "Rocking Chair", [14.6, r.y0, 11.6], 235)
    rn = rc.node
    rn.comp("BoxCollider", Size=[0.55, 1.05, 0.8], Center=[0, 0.5, 0])
    part(rn, "Seat", [0, 0.45, 0], [0.5, 0.05, 0.48], "house-wood-dark")
    part(rn, "Back", [0, 0.8, -0.25], [0.48, 0.65, 0.04], "house-wood-dark", rot=[-12, 0, 0])
    for sx, nm in ((-1, "Left"), (1, "Right")):
        part(rn, "Rocker %s" % nm, [sx * 0.22, 0.05, 0], [0.04, 0.04, 0.8], "house-wood-dark")
        part(rn, "Arm %s" % nm, [sx * 0.25, 0.65, 0.02], [0.05, 0.04, 0.45], "house-wood-dark")
        part(rn, "Legs %s" % nm, [sx * 0.22, 0.25, 0], [0.04, 0.4, 0.36], "house-wood-dark")
    # dresser on the west wall, north of the cot
    dr = place(r, "Dresser", "W", 12.5, 0.45)
    chest_of_drawers(dr, 1.0, 0.45, 0.85, 3, spawns=(1,))
    part(dr.node, "Music Box", [0.25, 0.9, 0], [0.18, 0.1, 0.12], "house-wood-dark", tint=[0.9, 0.6, 0.6, 1])
    # blocks on the floor
    for i, (x, z) in enumerate(((12.3, 9.2), (12.45, 9.1), (12.35, 9.35))):
        part(r.furniture, "Block %d" % (i + 1), r.furniture.local([x, r.y0 + 0.05, z]), [0.1, 0.1, 0.1],
             "house-linen", tint=[[0.7, 0.3, 0.3, 1], [0.3, 0.6, 0.4, 1], [0.7, 0.7, 0.3, 1]][i], rot=[0, 15 * i, 0])
    part(r.furniture, "Rug", r.furniture.local([13.2, r.y0 + 0.005, 10.4]), [2.2, 0.01, 2.2], "house-carpet",
         tint=[0.6, 0.7, 0.9, 1])
    spawn_world([15.55, r.y0 + 0.01, 13.05])
    # the night light that is on: low, on the dresser
    table_lamp(r, "Night Light", dr.to_world([-0.3, 0.85, 0]), True, intensity=0.6, rng=4.0)
    ceiling_lamp(r, "Ceiling", 13.25, 10.5, False)
    light_switch(r, "Door Corridor East Up-Nursery")


def furnish_bathroom_up(r):
    bath_fittings(r)
    part(r.furniture, "Towel", r.furniture.local([6.25, r.y0 + 1.1, r.iz0 + 0.03]), [0.5, 0.7, 0.02], "house-linen",
         tint=[0.8, 0.75, 0.8, 1])
    ceiling_lamp(r, "Ceiling", r.cx, r.cz, False, intensity=0.9, rng=4.5, drop=0.25)
    light_switch(r, "Door Gallery-Bathroom Up")


def furnish_linen(r):
    for i, (name, wall, along) in enumerate((("Linen Shelves 1", "W", 12.0), ("Linen Shelves 2", "E", 11.3))):
        p = place(r, name, wall, along, 0.4)
        lv = shelf_unit(p, 1.3, 0.4, 2.1, 4, books=False)
        for k, y in enumerate(lv):
            if (k + i) % 2 == 0:
                part(p.node, "Linens %d" % (k + 1), [-0.25, y + 0.08, 0], [0.5, 0.16, 0.3], "house-linen",
                     tint=[0.85, 0.82, 0.75, 1])
            else:
                spawn_world(p.to_world([0.2, y + 0.005, 0]))
    b = free(r, "Basket", [6.25, r.y0, 10.9])
    part(b.node, "Body", [0, 0.2, 0], [0.45, 0.4, 0.45], "house-wood-raw", mesh="cylinder", collider=True)
    spawn_world([5.35, r.y0 + 0.01, 13.1])


def furnish_stairwell(r):
    ceiling_lamp(r, "Bulb", 8.5, 10.5, False, intensity=0.8, rng=4.5, drop=0.3)
    light_switch(r, "Door Attic Stairwell-Gallery")
    spawn_world([7.9, r.y0 + 0.01, 13.1])


def furnish_attic(r):
    y0 = r.y0
    tr = free(r, "Trunk", [6.0, y0, 12.6], 90)
    tn = tr.node
    tn.comp("BoxCollider", Size=[1.0, 0.55, 0.55], Center=[0, 0.275, 0])
    part(tn, "Body", [0, 0.22, 0], [1.0, 0.44, 0.55], "house-wood-dark")
    part(tn, "Lid", [0, 0.49, 0], [1.02, 0.1, 0.57], "house-wood-dark", tint=[0.8, 0.7, 0.6, 1])
    part(tn, "Bands", [0, 0.3, 0], [1.03, 0.05, 0.58], "house-metal")
    spawn_world(tr.to_world([0.2, 0.555, 0]))
    boxes = ((13.8, 12.6, 0.6), (14.4, 12.8, 0.5), (14.0, 12.7, 0.4), (15.2, 9.0, 0.55), (6.2, 8.5, 0.5))
    for i, (x, z, s) in enumerate(boxes):
        yb = y0 + (0.6 if i == 2 else 0.0)
        c = free(r, "Box %d" % (i + 1), [x, yb, z], 15 * i)
        part(c.node, "Box", [0, s / 2, 0], [s, s * 0.8, s], "house-paper", collider=True, tint=[0.6, 0.5, 0.38, 1])
    spawn_world([14.4, y0 + 0.41, 12.8])
    df = free(r, "Dress Form", [12.0, y0, 9.2])
    dn = df.node
    dn.comp("BoxCollider", Size=[0.45, 1.6, 0.35], Center=[0, 0.8, 0])
    part(dn, "Stand", [0, 0.45, 0], [0.04, 0.9, 0.04], "house-wood-dark", mesh="cylinder")
    part(dn, "Torso", [0, 1.2, 0], [0.4, 0.55, 0.28], "house-linen", mesh="capsule", tint=[0.75, 0.7, 0.6, 1])
    part(dn, "Foot", [0, 0.02, 0], [0.4, 0.04, 0.4], "house-wood-dark", mesh="cylinder")
    horse = free(r, "Rocking Horse", [7.2, y0, 10.2], 60)
    hn = horse.node
    hn.comp("BoxCollider", Size=[0.3, 0.75, 0.9], Center=[0, 0.375, 0])
    part(hn, "Body", [0, 0.5, 0], [0.22, 0.25, 0.6], "house-wood-dark", mesh="capsule", rot=[90, 0, 0])
    part(hn, "Head", [0, 0.72, 0.3], [0.14, 0.3, 0.14], "house-wood-dark", rot=[25, 0, 0])
    part(hn, "Rockers", [0, 0.05, 0], [0.24, 0.04, 0.9], "house-wood-dark")
    part(hn, "Legs", [0, 0.22, 0], [0.2, 0.3, 0.5], "house-wood-dark")
    spawn_world([15.3, y0 + 0.01, 8.0])
    # a bare bulb on the ridge, on and dim
    lamp = r.lamps.group("Lamp Attic Bulb", [10.5, y0 + ATTIC["ridge"] - 0.2, 11.0])
    part(lamp, "Cord", [0, -0.25, 0], [0.012, 0.5, 0.012], "house-metal", mesh="cylinder")
    part(lamp, "Bulb", [0, -0.55, 0], [0.08, 0.11, 0.08], "house-bulb", mesh="sphere")
    lamp_light(lamp, [0, -0.6, 0], True, 0.7, 6.0)


# ----------------------------------------------------------------------------------------------
# Assembly

FLOORS = {}


def build():
    global SPAWN_ROOT
    house = Node("House", origin=[0, 0, 0])
    house.comp("RenderSettings", AmbientColor=[0.055, 0.065, 0.085, 1], Fog=True, FogColor=[0.012, 0.014, 0.024, 1],
               FogMode="Exponential", FogDensity=0.09, FogStartDistance=0.0, FogEndDistance=40.0)
    for level, y in LEVEL_Y.items():
        FLOORS[level] = house.group(level, [0, y, 0])
    SPAWN_ROOT = house.group("All Object Spawn Targets")

    for r in ROOMS:
        r.node = FLOORS[r.level].group(r.name, [r.cx, r.y0, r.cz])
        r.furniture = r.node.group("Furniture", [r.cx, r.y0, r.cz])
        r.lamps = r.node.group("Lamps", [r.cx, r.y0 + 2.0, r.cz])
        build_room_shell(r)
    build_exterior(house)
    build_windows()
    build_doors()

    # stairs
    hall = ROOM["Hall"]
    ms = MAIN_STAIRS
    stairs(hall.furniture, "Main Stairs", ms["x0"], ms["x1"], ms["z0"], ms["y0"])
    banister(hall.furniture, "Banister", ms["x0"] + 0.03, ms["z0"], ms["y0"])
    sw = ROOM["Attic Stairwell"]
    at = ATTIC_STAIRS
    stairs(sw.furniture, "Attic Stairs", at["x0"], at["x1"], at["z0"], at["y0"])
    banister(sw.furniture, "Banister", at["x0"] + 0.03, at["z0"], at["y0"], start_step=4)
    attic = build_attic()

    furnish_hall(hall)
    furnish_living(ROOM["Living Room"])
    furnish_dining(ROOM["Dining Room"])
    furnish_kitchen(ROOM["Kitchen"])
    furnish_library(ROOM["Library"])
    furnish_bathroom(ROOM["Bathroom"])
    furnish_enemy_room(ROOM["Enemy Room"])
    furnish_gate_room(ROOM["Gate Room"])
    furnish_corridors()
    furnish_gallery(ROOM["Gallery"])
    furnish_master(ROOM["Master Bedroom"])
    furnish_bedroom2(ROOM["Bedroom 2"])
    furnish_bedroom3(ROOM["Bedroom 3"])
    furnish_nursery(ROOM["Nursery"])
    furnish_bathroom_up(ROOM["Bathroom Up"])
    furnish_linen(ROOM["Linen Room"])
    furnish_stairwell(sw)
    furnish_attic(attic)
    wire_light_switches()

    # markers
    markers = house.group("Markers")
    markers.group("Player Start", [7.2, 0.0, 1.4])
    ROOM["Enemy Room"].node.group("Enemy Spawn", [9.2, 0.0, 9.4])

    # fall protectors: under the ground floor and round the outside, beyond the window recesses
    fp = house.group("Fall Protectors")
    # (kept apart by a few centimetres so they never report each other)
    m = 1.6
    g = 0.05
    vols = [
        ([-20, -3.5, -20], [HOUSE_X + 20, -3.0, HOUSE_Z + 20]),
        ([-m - 0.5, -3.0 + g, -m - 0.5], [HOUSE_X + m + 0.5, 10.0, -m]),
        ([-m - 0.5, -3.0 + g, HOUSE_Z + m], [HOUSE_X + m + 0.5, 10.0, HOUSE_Z + m + 0.5]),
        ([-m - 0.5, -3.0 + g, -m + g], [-m, 10.0, HOUSE_Z + m - g]),
        ([HOUSE_X + m, -3.0 + g, -m + g], [HOUSE_X + m + 0.5, 10.0, HOUSE_Z + m - g]),
    ]
    for i, (lo, hi) in enumerate(vols):
        c = [(lo[k] + hi[k]) / 2 for k in range(3)]
        n = fp.child("Fall Protector %d" % (i + 1), fp.local(c))
        n.comp("BoxCollider", Size=vec([hi[k] - lo[k] for k in range(3)]), IsTrigger=True)
        n.comp("PlayerFallingOffProtector")
    return house


# ----------------------------------------------------------------------------------------------
# Output


def dumps(obj):
    return json.dumps(obj, indent=1, ensure_ascii=False) + "\n"


def stats(house):
    nodes = list(house.walk())
    meshes = sum(1 for n in nodes for c in n.components if c["type"] == "MeshRenderer")
    lights = sum(1 for n in nodes for c in n.components if c["type"] == "Light")
    lights_on = sum(1 for n in nodes for c in n.components if c["type"] == "Light" and n.active)
    colliders = sum(1 for n in nodes for c in n.components if c["type"] == "BoxCollider")
    used = sorted({c["Material"] for n in nodes for c in n.components if c["type"] == "MeshRenderer"})
    spawns = sum(1 for n in nodes if n.tag == "Object Spawn Target")
    drawers = sum(1 for n in nodes if n.name.startswith("Drawer "))
    return {"objects": len(nodes), "meshes": meshes, "lights": lights, "lights_on": lights_on,
            "box_colliders": colliders, "materials": len(used), "spawn_targets": spawns, "drawers": drawers,
            "unused_materials": sorted(set(MATERIALS) - set(used)), "undefined_materials": sorted(set(used) - set(MATERIALS))}


def main(argv):
    ap = argparse.ArgumentParser(description="Write the house prefab and its materials.")
    default_content = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
    ap.add_argument("--content-dir", default=default_content, help="content folder (default: the repository's)")
    ap.add_argument("--check", action="store_true", help="compare with the files on disk instead of writing")
    ap.add_argument("--stats", action="store_true", help="print counts")
    args = ap.parse_args(argv)

    house = build()
    st = stats(house)
    if st["undefined_materials"]:
        print("error: materials used but not defined: %s" % ", ".join(st["undefined_materials"]), file=sys.stderr)
        return 2
    files = {os.path.join("prefabs", "House.json"): dumps(house.to_json())}
    for name, props in sorted(MATERIALS.items()):
        files[os.path.join("materials", name + ".json")] = dumps(props)

    content = os.path.abspath(args.content_dir)
    if not os.path.isdir(content):
        print("error: content folder not found: %s" % content, file=sys.stderr)
        return 2
    # house-*.json materials this script no longer writes (renamed or dropped ones)
    mat_dir = os.path.join(content, "materials")
    leftovers = sorted(f for f in (os.listdir(mat_dir) if os.path.isdir(mat_dir) else [])
                       if f.startswith("house-") and f.endswith(".json") and f[:-5] not in MATERIALS)
    if args.check:
        stale = [os.path.join("materials", f) + " (no longer written)" for f in leftovers]
        for rel, text in files.items():
            path = os.path.join(content, rel)
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(rel)
        if stale:
            print("out of date: %s (run tools/house/build_house.py)" % ", ".join(stale), file=sys.stderr)
            return 1
    else:
        for f in leftovers:
            os.remove(os.path.join(mat_dir, f))
        for rel, text in files.items():
            path = os.path.join(content, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            tmp = path + ".tmp"
            with open(tmp, "w", encoding="utf-8") as f:
                f.write(text)
            os.replace(tmp, path)
    if args.stats:
        for k, v in st.items():
            print("%s: %s" % (k, v))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
