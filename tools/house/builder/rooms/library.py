"""The library: bookcases, the desk with its drawers, the lectern of the Book of Curses."""

from ..furniture.drawers import drawer
from ..furniture.loose import GLASS_GREEN, loose
from ..furniture.placement import free, place
from ..furniture.seating import chair, sofa
from ..furniture.shelves import shelf_unit
from ..geometry import part
from ..lights import candle, ceiling_lamp, table_lamp
from ..spawns import spawn_world
from ..switches import light_switch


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
    loose(r, "Bottle 1", 3.4, 8.4, "bottle", yaw=15, tint=GLASS_GREEN)
