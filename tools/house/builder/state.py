"""What the builders share while the house is built: counters, the spawn root, floors, openings, switches."""

# Filled when openings.py is imported, from its tables of doors and windows:
OPENINGS = {}  # (level, axis, coord) -> [Opening]
DOOR_SPECS = {}  # door name -> (level, axis, coord, u, swing, width, top)


class Counters:
    """Numbers handed out in build order: "Drawer N" and "Spawn Target N" run over the whole
    house, so moving a call in assembly.build renumbers everything built after it."""

    def __init__(self):
        self.drawer = 0
        self.spawn = 0
        self.wardrobe = 0
        self.curtain = {}
        self.fall = 0


COUNT = Counters()

# Set by assembly.build:
FLOORS = {}  # level name -> its Node under the house root
SPAWN_ROOT = None  # "All Object Spawn Targets"
SWITCHES = []  # (room, switch node), wired to the room's lamps once the house is built
