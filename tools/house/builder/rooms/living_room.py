"""The living room: fireplace, sofa and armchairs, shelves."""

from ..furniture.fire import hearth_fire
from ..furniture.loose import loose
from ..furniture.paintings import painting
from ..furniture.placement import free, place
from ..furniture.seating import sofa, table
from ..furniture.shelves import shelf_unit
from ..ambience import fire_light
from ..geometry import part
from ..lights import candle, ceiling_lamp, table_lamp
from ..spawns import spawn_world
from ..switches import light_switch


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
    hearth_fire(n, [0, 0.04, -0.02], 0.6, 0.25)
    part(n, "Log 1", [0, 0.1, 0.0], [0.08, 0.55, 0.08], "house-wood-dark", mesh="cylinder", rot=[0, 20, 90])
    part(n, "Log 2", [0.05, 0.16, -0.04], [0.07, 0.5, 0.07], "house-wood-dark", mesh="cylinder", rot=[0, -25, 90])
    fire_light(n, [0, 0.35, 0.25], [1.0, 0.45, 0.18, 1], 5.0)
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
    loose(r, "Tin 1", 2.4, 1.4, "tin", tint=[0.2, 0.3, 0.55, 1])
