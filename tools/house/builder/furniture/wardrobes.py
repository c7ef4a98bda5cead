"""Wardrobes a player can hide in."""

from .. import state
from .hiding import hiding_camera, hiding_fields, sound
from .hinged import hinged
from .placement import place
from ..geometry import part, vec


GAP = 0.02  # m between the two doors when shut


def wardrobe(room, name, wall, along, w=1.2, d=0.6, h=2.1, mat="house-wood-dark"):
    """A hollow wardrobe, tag "Wardrobe" on its root, whose box collider is the inside volume the
    hiding behaviour switches; two hinged doors with their own pivots, a finger's width apart when
    shut: the hiding camera looks out through that gap."""
    state.COUNT.wardrobe += 1
    p = place(room, name, wall, along, d, tag="Wardrobe")
    n = p.node
    t = 0.03
    n.comp("BoxCollider", Size=vec([w - 2 * t - 0.02, h - 0.2, d - 0.08]), Center=vec([0, h / 2, 0.0]))
    part(n, "Top", [0, h - t / 2, 0], [w, t, d], mat, collider=True)
    part(n, "Bottom", [0, 0.05, 0], [w, 0.1, d], mat, collider=True)
    part(n, "Side Left", [-w / 2 + t / 2, h / 2, 0], [t, h, d], mat, collider=True)
    part(n, "Side Right", [w / 2 - t / 2, h / 2, 0], [t, h, d], mat, collider=True)
    part(n, "Back", [0, h / 2, -d / 2 + 0.01], [w - 2 * t, h, 0.02], mat, collider=True)
    part(n, "Rail", [0, h - 0.2, 0], [0.025, w - 2 * t, 0.025], "house-metal", mesh="cylinder",
         rot=[0, 0, 90])
    part(n, "Crown", [0, h + 0.04, 0.01], [w + 0.06, 0.08, d + 0.04], mat)
    lw = (w - 2 * t) / 2 - GAP / 2
    lh = h - 0.14
    z = d / 2 - 0.012
    hinged(n, [-w / 2 + t, 0.1 + 0.005, z], lw, lh, 0.022, -1, mat, pivot_name="Door Pivot Left",
           knob_h=1.05, angle=-90.0)
    # the right door hinges on the right edge and spans towards -X
    hinged(n, [w / 2 - t, 0.1 + 0.005, z], lw, lh, 0.022, +1, mat, pivot_name="Door Pivot Right",
           knob_h=1.05)
    # Inside, close behind the gap between the shut doors (their inner faces at d/2 - 0.023).
    cam = hiding_camera(n, "WardrobeHidingCamera", [0, 1.58, d / 2 - 0.1], [3, 0, 0])
    sounds = n.child("Sounds", [0, 1.2, d / 2])
    sound(sounds, "Doors Open", "door_creak")
    sound(sounds, "Doors Close", "knock_toy_1")
    at = n.path() + "/"
    n.comp("Wardrobe_Interaction", MyCollider=n.path(),
           MyDoors=[at + "Door Pivot Left", at + "Door Pivot Right"],
           DoorSound=[at + "Sounds/Doors Open", at + "Sounds/Doors Close"], **hiding_fields(cam))
    return p
