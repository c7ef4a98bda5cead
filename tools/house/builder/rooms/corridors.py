"""The corridors west and east of the hall, on both floors."""

from ..furniture.loose import GLASS_BROWN, GLASS_GREEN, loose
from ..furniture.paintings import wall_painting
from ..furniture.placement import place
from ..furniture.seating import table
from ..lights import candle, sconce
from ..plan import ROOM
from ..spawns import spawn_world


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
    loose(cw, "Bottle 1", 1.2, 6.9, "bottle", yaw=25, tint=GLASS_BROWN)
    loose(ce, "Tin 1", 14.4, 6.4, "tin", tint=[0.5, 0.55, 0.3, 1])
    cwu = ROOM["Corridor West Up"]
    sconce(cwu, "Sconce", "S", 1.3, False)
    wall_painting(cwu, "Painting", "N", 4.2, 1.6, 0.6, 0.8, [0.22, 0.2, 0.24, 1])
    spawn_world([0.3, 3.01, 6.35])
    ceu = ROOM["Corridor East Up"]
    sconce(ceu, "Sconce", "N", 14.6, True, intensity=0.6)
    wall_painting(ceu, "Painting", "S", 14.6, 1.6, 0.7, 0.5, [0.3, 0.22, 0.2, 1])
    loose(ceu, "Toy Block 1", 13.9, 6.9, "block", yaw=35, tint=[0.7, 0.25, 0.25, 1])
    loose(cwu, "Bottle 1", 4.4, 6.4, "bottle", tint=GLASS_GREEN)
