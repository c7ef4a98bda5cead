"""The master bedroom and bedrooms 2 and 3."""

from ..furniture.beds import bed
from ..furniture.drawers import chest_of_drawers, nightstand
from ..furniture.paintings import wall_painting
from ..furniture.placement import free, place
from ..furniture.seating import chair, table
from ..furniture.wardrobes import wardrobe
from ..geometry import part
from ..lights import candle, ceiling_lamp, table_lamp
from ..spawns import spawn_world
from ..switches import light_switch


def furnish_master(r):
    bed(r, "Bed", "N", 2.6, 1.6)
    nightstand(r, "Nightstand Left", [1.45, r.y0, 5.65], 180)
    nightstand(r, "Nightstand Right", [3.75, r.y0, 5.65], 180, spawn=False)
    table_lamp(r, "Bedside", [3.75, r.y0 + 0.55, 5.65], True, intensity=0.9)
    wardrobe(r, "Wardrobe", "E", 5.0)
    c = place(r, "Chest of Drawers", "S", 4.9, 0.5)
    chest_of_drawers(c, 1.0, 0.5, 1.0, 4, spawns=(1, 3))
    spawn_world(c.to_world([0.3, 1.005, 0]))
    part(c.node, "Vanity Mirror", [0, 1.45, -0.22], [0.6, 0.8, 0.02], "house-glass")
    part(c.node, "Vanity Mirror Frame", [0, 1.45, -0.235], [0.68, 0.88, 0.01], "house-wood-dark")
    chair(free(r, "Chair", [1.0, r.y0, 1.0], 45), seat_mat="house-fabric")
    part(r.furniture, "Rug", r.furniture.local([2.6, r.y0 + 0.005, 3.8]), [2.4, 0.01, 1.6], "house-carpet")
    ceiling_lamp(r, "Ceiling", 3.0, 3.0, False)
    light_switch(r, "Door Gallery-Master Bedroom")


def furnish_bedroom2(r):
    bed(r, "Bed", "W", 2.3, 1.0, tint=[0.5, 0.55, 0.6, 1])
    nightstand(r, "Nightstand", [r.ix0 + 0.25, r.y0, 3.55], 90)
    wardrobe(r, "Wardrobe", "N", 14.8)
    c = place(r, "Chest of Drawers", "S", 15.2, 0.45)
    chest_of_drawers(c, 0.9, 0.45, 0.9, 3, spawns=(0, 2))
    candle(c.node, "Candle", [-0.25, 0.9, 0.0], lit=True)
    spawn_world(c.to_world([0.2, 0.905, 0]))
    chair(free(r, "Chair", [12.0, r.y0, 4.5], 200))
    wall_painting(r, "Painting", "W", 4.4, 1.7, 0.5, 0.6, [0.2, 0.22, 0.25, 1])
    ceiling_lamp(r, "Ceiling", 13.25, 3.0, False)
    light_switch(r, "Door Corridor East Up-Bedroom 2")


def furnish_bedroom3(r):
    # hidden from the room side: the bed's other side is close to the north wall
    bed(r, "Bed", "E", 12.4, 1.0, tint=[0.45, 0.5, 0.42, 1], hide_side=-1)
    nightstand(r, "Nightstand", [r.ix1 - 0.25, r.y0, 11.1], 270)
    table_lamp(r, "Table", [r.ix1 - 0.25, r.y0 + 0.55, 11.1], False)
    wardrobe(r, "Wardrobe", "E", 8.6)
    d = place(r, "Writing Table", "W", 12.4, 0.55)
    table(d, 1.0, 0.55, 0.75)
    spawn_world(d.to_world([0.25, 0.755, 0]))
    chair(free(r, "Chair", [1.1, r.y0, 12.4], 270))
    ceiling_lamp(r, "Ceiling", 2.5, 10.5, False)
    light_switch(r, "Door Corridor West Up-Bedroom 3")
