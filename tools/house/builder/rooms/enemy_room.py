"""The enemy room behind the starter door: crates, an old mattress, a bare bulb."""

from ..furniture.placement import free
from ..geometry import part
from ..lights import ceiling_lamp
from ..switches import light_switch


def furnish_enemy_room(r):
    # a bare back room: crates, an old mattress, a bare bulb that is off
    for i, (x, z, s) in enumerate(((7.95, 10.0, 0.6), (8.5, 10.05, 0.5), (8.0, 9.45, 0.45))):
        c = free(r, "Crate %d" % (i + 1), [x, 0, z], 10 * i)
        part(c.node, "Box", [0, s / 2, 0], [s, s, s], "house-wood-raw", collider=True)
    part(r.furniture, "Old Mattress", r.furniture.local([10.0, 0.08, 8.9]), [0.8, 0.16, 1.9], "house-linen",
         collider=True, tint=[0.6, 0.55, 0.45, 1])
    ceiling_lamp(r, "Bulb", r.cx, r.cz, False, intensity=0.8, rng=4.0, drop=0.4)
    light_switch(r, "Starter Door")
