"""The attic stairwell: its bulb and switch."""

from ..lights import ceiling_lamp
from ..spawns import spawn_world
from ..switches import light_switch


def furnish_stairwell(r):
    ceiling_lamp(r, "Bulb", 8.5, 10.5, False, intensity=0.8, rng=4.5, drop=0.3)
    light_switch(r, "Door Attic Stairwell-Gallery")
    spawn_world([7.9, r.y0 + 0.01, 13.1])
