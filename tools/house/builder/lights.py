"""Lamps (ceiling lamps, sconces, table lamps) and candles."""

from .dims import CANDLE, WARM
from .geometry import part


def candle(parent, name, local, lit=True, light=True, height=0.16, tint=None):
    """A candle with its flame ("Flame", a tiny emissive cone) and a faint light ("Light")."""
    n = parent.child(name, local)
    part(n, "Wax", [0, height / 2, 0], [0.05, height, 0.05], "house-wax", mesh="cylinder", tint=tint)
    part(n, "Flame", [0, height + 0.025, 0], [0.022, 0.045, 0.022], "house-flame", mesh="cone", visible=lit)
    if light:
        lt = n.child("Light", [0, height + 0.06, 0], active=lit)
        lt.comp("Light", Type="Point", Color=CANDLE, Intensity=0.5, Range=3.0)
    return n


# Lamps: grouped per room under "<Room>/Lamps", each "Lamp <Room> <Kind>" with a "Light" child
# (inactive when the lamp is off) and an emissive "Bulb" hidden when off, which glows only while
# the light shines.


def lamp_light(lamp, local, on, intensity, rng):
    lt = lamp.child("Light", local, active=on)
    lt.comp("Light", Type="Point", Color=WARM, Intensity=intensity, Range=rng)
    bulb = next(c for c in lamp.children if c.name == "Bulb")
    bulb.comp("LightGlow", Light=lt.path(), GlowMaterial="house-bulb", DarkMaterial="house-bulb-dark")
    return lt


def ceiling_lamp(room, kind, x, z, on, intensity=1.1, rng=6.0, drop=0.55):
    y = room.y0 + room.height
    lamp = room.lamps.group("Lamp %s %s" % (room.short, kind), [x, y, z])
    part(lamp, "Cord", [0, -drop / 2, 0], [0.012, drop, 0.012], "house-metal", mesh="cylinder")
    part(lamp, "Shade", [0, -drop - 0.08, 0], [0.42, 0.22, 0.42], "house-shade", mesh="cone")
    part(lamp, "Bulb", [0, -drop - 0.17, 0], [0.09, 0.09, 0.09], "house-bulb", mesh="sphere", visible=on)
    lamp_light(lamp, [0, -drop - 0.25, 0], on, intensity, rng)
    return lamp


def sconce(room, kind, wall, along, on, y=1.75, intensity=0.8, rng=4.5):
    if wall == "S":
        p, out = [along, room.y0 + y, room.iz0], [0, 0, 1]
    elif wall == "N":
        p, out = [along, room.y0 + y, room.iz1], [0, 0, -1]
    elif wall == "W":
        p, out = [room.ix0, room.y0 + y, along], [1, 0, 0]
    else:
        p, out = [room.ix1, room.y0 + y, along], [-1, 0, 0]
    lamp = room.lamps.group("Lamp %s %s" % (room.short, kind), p)

    def o(d):
        return [out[0] * d, 0, out[2] * d]

    plate = [0.12 if out[0] == 0 else 0.02, 0.18, 0.02 if out[0] == 0 else 0.12]
    part(lamp, "Plate", o(0.01), plate, "house-metal")
    arm = o(0.09)
    arm[1] = -0.02
    part(lamp, "Arm", arm, [0.03, 0.03, 0.15] if out[0] == 0 else [0.15, 0.03, 0.03], "house-metal")
    c = o(0.17)
    part(lamp, "Bulb", [c[0], 0.08, c[2]], [0.05, 0.1, 0.05], "house-bulb", mesh="sphere", visible=on)
    part(lamp, "Shade", [c[0], 0.12, c[2]], [0.2, 0.16, 0.2], "house-shade", mesh="cone")
    lamp_light(lamp, [c[0], 0.05, c[2]], on, intensity, rng)
    return lamp


def table_lamp(room, kind, world, on, intensity=0.9, rng=4.5):
    lamp = room.lamps.group("Lamp %s %s" % (room.short, kind), world)
    part(lamp, "Base", [0, 0.02, 0], [0.16, 0.04, 0.16], "house-metal", mesh="cylinder")
    part(lamp, "Stem", [0, 0.2, 0], [0.03, 0.34, 0.03], "house-metal", mesh="cylinder")
    part(lamp, "Bulb", [0, 0.38, 0], [0.07, 0.09, 0.07], "house-bulb", mesh="sphere", visible=on)
    part(lamp, "Shade", [0, 0.44, 0], [0.3, 0.22, 0.3], "house-shade", mesh="cone", tint=[1, 0.9, 0.75, 1])
    lamp_light(lamp, [0, 0.36, 0], on, intensity, rng)
    return lamp
