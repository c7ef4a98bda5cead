"""The attic under the roof: floor, gables, knee walls, roof planes, its window and railings."""

import math

from . import state
from .dims import LEVEL_Y
from .geometry import part, wbox
from .lines import subtract
from .plan import ATTIC, ATTIC_HOLE, ROOM, Room
from .stairs import railing
from .windows import window_frame


def build_attic():
    a = ATTIC
    y0 = LEVEL_Y["Attic"]
    attic = state.FLOORS["Attic"]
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
