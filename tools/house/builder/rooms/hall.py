"""The hall: console table, clock, coat stand, rug, its lamps."""

import math

from ..furniture.drawers import carcass, drawer
from ..furniture.loose import loose
from ..furniture.placement import free, place
from ..geometry import part
from ..lights import ceiling_lamp, sconce
from ..spawns import spawn_world
from ..switches import light_switch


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
    # The dial: a disc (the cylinder's axis turned to face the hall) in a brass rim, twelve marks and
    # both hands at twelve, where the night begins.
    part(cn, "Face Rim", [0, 1.95, 0.179], [0.32, 0.008, 0.32], "house-metal", mesh="cylinder", rot=[90, 0, 0],
         tint=[0.85, 0.7, 0.4, 1])
    part(cn, "Face", [0, 1.95, 0.183], [0.28, 0.008, 0.28], "house-paper", mesh="cylinder", rot=[90, 0, 0])
    for i in range(12):
        a = math.radians(30 * i)
        part(cn, "Mark %d" % (i + 1), [0.115 * math.sin(a), 1.95 + 0.115 * math.cos(a), 0.1875],
             [0.012, 0.012, 0.002], "house-metal", tint=[0.12, 0.1, 0.08, 1])
    part(cn, "Hour Hand", [0, 1.95 + 0.035, 0.189], [0.012, 0.07, 0.003], "house-metal", tint=[0.1, 0.08, 0.06, 1])
    part(cn, "Minute Hand", [0, 1.95 + 0.05, 0.191], [0.008, 0.1, 0.003], "house-metal", tint=[0.1, 0.08, 0.06, 1])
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
    loose(r, "Tin 1", 7.4, 5.4, "tin", yaw=30, tint=[0.6, 0.5, 0.2, 1])
