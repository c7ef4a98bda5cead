"""The gallery over the hall: railings round the stairwell, bench, painting."""

from ..furniture.paintings import wall_painting
from ..furniture.placement import place
from ..furniture.seating import table
from ..lights import ceiling_lamp
from ..plan import MAIN_HOLE
from ..spawns import spawn_world
from ..stairs import railing
from ..switches import light_switch


def furnish_gallery(r):
    hx0, hz0, hx1, hz1 = MAIN_HOLE
    railing(r.furniture, "Railing West", (hx0, hz0), (hx0, hz1), r.y0, posts=6)
    railing(r.furniture, "Railing South", (hx0, hz0), (hx1 - 0.03, hz0), r.y0, posts=2)
    b = place(r, "Bench", "W", 1.2, 0.45)
    table(b, 1.2, 0.45, 0.45, top_t=0.06)
    spawn_world(b.to_world([-0.3, 0.455, 0]))
    wall_painting(r, "Painting", "W", 5.0, 1.6, 0.7, 0.9, [0.25, 0.2, 0.22, 1])
    ceiling_lamp(r, "Ceiling", 7.6, 3.2, False)
    light_switch(r, "Door Gallery-Master Bedroom")  # beside the master bedroom door, on the gallery side
