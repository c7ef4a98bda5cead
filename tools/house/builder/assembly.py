"""Puts the house together, in the order the numbering of drawers and spawn targets depends on."""

from . import state
from .ambience import add_ambience
from .attic import build_attic
from .blood_stains import add_blood_stains
from .dims import LEVEL_Y
from .doors import build_doors
from .enemy_spots import build_enemy_spots
from .geometry import Node
from .horror import build_horror
from .markers import build_fall_protectors, build_markers
from .plan import ROOM, ROOMS
from .rooms.attic import furnish_attic
from .rooms.attic_stairwell import furnish_stairwell
from .rooms.bathrooms import furnish_bathroom, furnish_bathroom_up
from .rooms.bedrooms import furnish_bedroom2, furnish_bedroom3, furnish_master
from .rooms.corridors import furnish_corridors
from .rooms.dining_room import furnish_dining
from .rooms.enemy_room import furnish_enemy_room
from .rooms.gallery import furnish_gallery
from .rooms.gate_room import furnish_gate_room
from .rooms.hall import furnish_hall
from .rooms.kitchen import furnish_kitchen
from .rooms.library import furnish_library
from .rooms.linen_room import furnish_linen
from .rooms.living_room import furnish_living
from .rooms.nursery import furnish_nursery
from .shells import build_exterior, build_room_shell
from .stairs import build_stairs
from .switches import wire_light_switches
from .windows import build_windows


def build():
    """The whole house as a Node tree; call once per process (the numbering lives in state)."""
    house = Node("House", origin=[0, 0, 0])
    # A cold night: a faint sky light from above, darker from the floor, so that an unlit room still
    # shows its shape on a phone; the moon comes in through the windows only (it casts shadows).
    house.comp("RenderSettings", AmbientColor=[0.34, 0.36, 0.47, 1], HemisphereAmbient=True,
               AmbientGroundColor=[0.18, 0.16, 0.16, 1], Fog=True, FogColor=[0.012, 0.014, 0.024, 1],
               FogMode="Exponential", FogDensity=0.07, FogStartDistance=0.0, FogEndDistance=40.0,
               Exposure=1.7, BloomStrength=0.6, BloomThreshold=1.1, Vignette=0.38, Grain=0.035)
    moon = house.child("Moon", [8, 14, -8], rot=[32, 12, 0])
    moon.comp("Light", Type="Directional", Color=[0.58, 0.68, 0.95, 1], Intensity=0.8, Shadows=True)
    for level, y in LEVEL_Y.items():
        state.FLOORS[level] = house.group(level, [0, y, 0])
    state.SPAWN_ROOT = house.group("All Object Spawn Targets")

    for r in ROOMS:
        r.node = state.FLOORS[r.level].group(r.name, [r.cx, r.y0, r.cz])
        r.furniture = r.node.group("Furniture", [r.cx, r.y0, r.cz])
        r.lamps = r.node.group("Lamps", [r.cx, r.y0 + 2.0, r.cz])
        build_room_shell(r)
    build_exterior(house)
    build_windows()
    build_doors()

    build_stairs()
    attic = build_attic()

    furnish_hall(ROOM["Hall"])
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
    furnish_stairwell(ROOM["Attic Stairwell"])
    furnish_attic(attic)
    build_horror(house)
    wire_light_switches()
    add_ambience(house, state.FLOORS)
    add_blood_stains()

    build_markers(house)
    build_enemy_spots(house)
    build_fall_protectors(house)
    return house
