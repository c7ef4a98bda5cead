"""The dining room: table and chairs, candelabra, sideboard."""

from ..furniture.drawers import chest_of_drawers
from ..furniture.loose import GLASS_BROWN, loose
from ..furniture.paintings import wall_painting
from ..furniture.placement import free, place
from ..furniture.seating import chair, table
from ..geometry import part
from ..lights import candle, ceiling_lamp
from ..spawns import spawn_world
from ..switches import light_switch


def furnish_dining(r):
    cx, cz = 13.4, 3.0
    t = free(r, "Dining Table", [cx, 0, cz], 90)
    table(t, 2.4, 1.0, 0.76)
    spawn_world([cx + 0.2, 0.77, cz - 0.8])
    spawn_world([cx - 0.25, 0.77, cz + 0.9])
    for i, dz in enumerate((-0.75, 0.0, 0.75)):
        chair(free(r, "Chair %d" % (i + 1), [cx - 0.75, 0, cz + dz], 90), seat_mat="house-fabric")
        chair(free(r, "Chair %d" % (i + 4), [cx + 0.75, 0, cz + dz], 270), seat_mat="house-fabric")
    # candelabra: three candles, one faint light
    cb = free(r, "Candelabra", [cx, 0.76, cz])
    part(cb.node, "Stem", [0, 0.12, 0], [0.05, 0.24, 0.05], "house-metal", mesh="cylinder")
    part(cb.node, "Arms", [0, 0.24, 0], [0.4, 0.03, 0.03], "house-metal")
    for i, dx in enumerate((-0.18, 0.0, 0.18)):
        candle(cb.node, "Candle %d" % (i + 1), [dx, 0.255 + (0.05 if dx == 0 else 0), 0], lit=True, light=(dx == 0))
    # sideboard with drawers on the west wall (the stairs are behind it)
    sb = place(r, "Sideboard", "W", 3.0, 0.5)
    chest_of_drawers(sb, 1.6, 0.5, 0.9, 1, 3, spawns=(0, 2))
    spawn_world(sb.to_world([0.5, 0.905, 0.0]))
    candle(sb.node, "Candle", [-0.55, 0.9, 0.0], lit=False, light=False)
    wall_painting(r, "Painting", "N", 14.6, 1.6, 0.9, 0.7, [0.3, 0.2, 0.18, 1])
    part(r.furniture, "Rug", r.furniture.local([cx, 0.005, cz]), [2.2, 0.01, 3.2], "house-carpet")
    spawn_world([15.55, 0.01, 5.55])
    ceiling_lamp(r, "Chandelier", cx, cz, False, intensity=1.3)
    light_switch(r, "Door Corridor East-Dining Room")
    loose(r, "Bottle 1", 11.4, 3.4, "bottle", tint=GLASS_BROWN)
