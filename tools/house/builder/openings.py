"""Where the walls are open: the doors, arches and window recesses on each wall line."""

from . import state
from .dims import DOOR_TOP, DOOR_W, HOUSE_X, HOUSE_Z, RECESS_TOP, RECESS_W, SKIN
from .plan import ROOM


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


def add_opening(level, axis, coord, opening):
    state.OPENINGS.setdefault((level, axis, round(coord, 3)), []).append(opening)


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

for _name, _level, _axis, _coord, _u, _swing in DOORS:
    _width = 1.1 if _name == "Front Door" else DOOR_W
    _top = 2.55 if _name == "Front Door" else DOOR_TOP
    add_opening(_level, _axis, _coord, Opening(_u, _width, 0.0, _top, "door", _name))
    state.DOOR_SPECS[_name] = (_level, _axis, _coord, _u, _swing, _width, _top)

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
    for o in state.OPENINGS.get((level, axis, round(coord, 3)), []):
        if o.b > u0 + 1e-6 and o.a < u1 - 1e-6:
            out.append(o)
    return sorted(out, key=lambda o: o.a)


def exterior(axis, coord):
    return (axis == "z" and coord in (0.0, HOUSE_Z)) or (axis == "x" and coord in (0.0, HOUSE_X))
