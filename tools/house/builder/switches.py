"""Light switches beside the doors, wired to their room's lamps once the house is built."""

from . import openings  # noqa: F401  (fills state.DOOR_SPECS)
from . import state
from .dims import SKIN
from .geometry import renderer
from .lines import line_point


def light_switch(room, door_name):
    _level, axis, coord, u, _swing, width, _top = state.DOOR_SPECS[door_name]
    if axis == "z":
        inward = +1 if abs(coord - room.z0) < 1e-6 else -1
    else:
        inward = +1 if abs(coord - room.x0) < 1e-6 else -1
    hi = room.x1 if axis == "z" else room.z1
    su = u + width / 2 + 0.22
    if su > hi - SKIN - 0.1:
        su = u - width / 2 - 0.22
    p = line_point(axis, coord, inward, su, SKIN + 0.01, room.y0 + 1.25)
    size = [0.08, 0.12, 0.02] if axis == "z" else [0.02, 0.12, 0.08]
    n = room.node.group("Light Switch %s" % room.name, p, tag="Light Switch")
    n.comp("MeshRenderer", **renderer("house-porcelain"))
    n.comp("BoxCollider", Size=[1, 1, 1])
    n.scale = size
    state.SWITCHES.append((room, n))
    return n


def wire_light_switches():
    """Each switch takes every lamp of its room: the lights it turns on and off (their objects
    stay active; the switch switches the Light components off at start) and the bulbs, shown from
    the start when the room's lamps were meant to be on."""
    for room, n in state.SWITCHES:
        lights, bulbs, on = [], [], False
        for lamp in room.lamps.children:
            for c in lamp.children:
                if c.name == "Light":
                    on = on or c.active
                    c.active = True
                    lights.append(c.path())
                elif c.name == "Bulb":
                    for comp in c.components:
                        if comp["type"] == "MeshRenderer":
                            comp.pop("Visible", None)
                    bulbs.append(c.path())
        n.comp("LightSwitch_Interaction", lights=lights, ON=on, flameRenderer=bulbs)
