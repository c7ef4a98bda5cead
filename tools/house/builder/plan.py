"""The plan of the house: its rooms, the stairwell holes in the slabs and the attic's outline."""

from .dims import LEVEL_Y, ROOM_H, RUN, SKIN, STEPS, STOREY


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
