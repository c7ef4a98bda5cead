"""Loose things lying about the floors: bottles, tins, buckets and toys. Each is a light dynamic
body with a DropSystem: a player who bumps into one makes it hop with a knock, and the maid hears
where (the Game scene gives each its MaidSystem)."""

from .hiding import sound
from .placement import free
from ..geometry import part, vec

GLASS_GREEN = [0.25, 0.42, 0.28, 1]
GLASS_BROWN = [0.42, 0.26, 0.12, 1]


def _bottle(n, tint):
    n.comp("CapsuleCollider", Radius=0.04, Height=0.3, Direction=1, Center=vec([0, 0.15, 0]))
    part(n, "Body", [0, 0.11, 0], [0.075, 0.22, 0.075], "house-glass", mesh="cylinder", tint=tint)
    part(n, "Neck", [0, 0.255, 0], [0.028, 0.09, 0.028], "house-glass", mesh="cylinder", tint=tint)
    return 0.45, ["knock_glass_1", "knock_glass_2"]


def _tin(n, tint):
    n.comp("BoxCollider", Size=vec([0.08, 0.11, 0.08]), Center=vec([0, 0.055, 0]))
    part(n, "Can", [0, 0.055, 0], [0.08, 0.11, 0.08], "house-metal", mesh="cylinder")
    part(n, "Label", [0, 0.05, 0], [0.082, 0.06, 0.082], "house-paper", mesh="cylinder", tint=tint)
    return 0.25, ["knock_tin_1", "knock_tin_2"]


def _bucket(n, tint):
    n.comp("BoxCollider", Size=vec([0.28, 0.3, 0.28]), Center=vec([0, 0.15, 0]))
    part(n, "Pail", [0, 0.15, 0], [0.28, 0.3, 0.28], "house-metal", mesh="cylinder", tint=tint)
    part(n, "Handle", [0, 0.36, 0], [0.01, 0.3, 0.01], "house-metal", mesh="cylinder", rot=[0, 0, 90])
    return 1.6, ["knock_bucket"]


def _block(n, tint):
    n.comp("BoxCollider", Size=vec([0.1, 0.1, 0.1]), Center=vec([0, 0.05, 0]))
    part(n, "Block", [0, 0.05, 0], [0.1, 0.1, 0.1], "house-wood-raw", tint=tint)
    return 0.2, ["knock_toy_1", "knock_toy_2"]


def _drum(n, tint):
    n.comp("BoxCollider", Size=vec([0.2, 0.14, 0.2]), Center=vec([0, 0.07, 0]))
    part(n, "Shell", [0, 0.07, 0], [0.2, 0.14, 0.2], "house-wood-raw", mesh="cylinder", tint=tint)
    part(n, "Skin", [0, 0.141, 0], [0.19, 0.004, 0.19], "house-paper", mesh="cylinder")
    return 0.35, ["knock_toy_1", "knock_toy_2"]


def _horse(n, tint):
    n.comp("BoxCollider", Size=vec([0.1, 0.26, 0.3]), Center=vec([0, 0.13, 0]))
    part(n, "Body", [0, 0.14, 0], [0.08, 0.08, 0.2], "house-wood-raw", tint=tint)
    part(n, "Head", [0, 0.22, 0.11], [0.05, 0.12, 0.07], "house-wood-raw", tint=tint, rot=[-30, 0, 0])
    for name, z in (("Legs Back", -0.07), ("Legs Front", 0.07)):
        part(n, name, [0, 0.05, z], [0.07, 0.1, 0.02], "house-wood-raw", tint=tint)
    part(n, "Rocker", [0, 0.005, 0], [0.09, 0.01, 0.3], "house-wood-dark")
    return 0.4, ["knock_toy_1", "knock_toy_2"]


KINDS = {"bottle": _bottle, "tin": _tin, "bucket": _bucket, "block": _block, "drum": _drum, "horse": _horse}


def loose(room, name, x, z, kind, yaw=0.0, tint=None):
    """A loose thing standing on the room's floor at world (x, z), under "<Room>/Loose Things"."""
    group = next((c for c in room.node.children if c.name == "Loose Things"), None)
    if group is None:
        group = room.node.group("Loose Things", [room.cx, room.y0, room.cz])
    p = free(room, name, [x, room.y0, z], yaw, parent=group)
    n = p.node
    mass, clips = KINDS[kind](n, tint)
    # Damped, so a bumped thing settles instead of rolling through the house.
    n.comp("Rigidbody", Mass=mass, Drag=0.3, AngularDrag=0.8)
    sounds = n.child("Sounds")
    paths = []
    for i, clip in enumerate(clips):
        paths.append(sound(sounds, "Knock %d" % (i + 1), clip, volume=0.9).path())
    n.comp("DropSystem", MyMaidSystem=None, DropSounds=paths)
    return p
