"""The bathrooms of both floors."""

from ..furniture.bath import bath_fittings
from ..furniture.loose import GLASS_GREEN, loose
from ..geometry import part
from ..lights import ceiling_lamp
from ..switches import light_switch


def furnish_bathroom(r):
    bath_fittings(r)
    ceiling_lamp(r, "Ceiling", r.cx, r.cz, False, intensity=0.9, rng=4.5, drop=0.25)
    light_switch(r, "Door Hall-Bathroom")
    loose(r, "Bottle 1", 5.9, 8.9, "bottle", yaw=70, tint=GLASS_GREEN)


def furnish_bathroom_up(r):
    bath_fittings(r)
    part(r.furniture, "Towel", r.furniture.local([6.25, r.y0 + 1.1, r.iz0 + 0.03]), [0.5, 0.7, 0.02], "house-linen",
         tint=[0.8, 0.75, 0.8, 1])
    ceiling_lamp(r, "Ceiling", r.cx, r.cz, False, intensity=0.9, rng=4.5, drop=0.25)
    light_switch(r, "Door Gallery-Bathroom Up")
