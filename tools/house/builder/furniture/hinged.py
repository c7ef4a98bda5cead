"""Hinged doors of rooms and furniture: a pivot on the hinge edge and its leaf."""

from ..dims import FURNITURE_DOOR_SPEED
from ..geometry import part, vec


def hinged(parent, hinge_local, width, height, thick, swing, mat, knob=True, tag="Door",
           leaf_name="Door Leaf", pivot_name="Door Pivot", knob_h=None, angle=90.0,
           speed=FURNITURE_DOOR_SPEED, locked=False, obstacle=False):
    """A pivot at the hinge edge with its leaf; +90 degrees about Y swings the leaf towards the
    parent's local -Z when swing == -1 and towards +Z when swing == +1. `hinge_local` is the hinge
    point at the bottom of the leaf; the leaf spans along +X from it (swing -1) or -X (swing +1).
    The pivot's Door_Interaction opens it by `angle` degrees about Y. A moving leaf is left out of
    the navigation mesh's bake, unless it is an `obstacle` (a door the enemies never open)."""
    yaw = 0.0 if swing < 0 else 180.0
    piv = parent.child(pivot_name, hinge_local, rot=[0, yaw, 0] if yaw else None)
    door = {"rotateAngle": angle, "speed": speed}
    if locked:
        door["locked"] = True
    piv.comp("Door_Interaction", **door)
    if not obstacle:
        piv.comp("NavMeshModifier")
    leaf = piv.child(leaf_name, [width / 2, height / 2, 0], tag=tag)
    leaf.comp("BoxCollider", Size=vec([width, height, thick]))
    part(leaf, "Panel", [0, 0, 0], [width, height, thick], mat)
    if knob:
        kh = (knob_h if knob_h is not None else 1.0) - height / 2
        kx = width / 2 - 0.07
        part(leaf, "Knob Front", [kx, kh, thick / 2 + 0.025], [0.06, 0.06, 0.05], "house-metal", mesh="sphere")
        part(leaf, "Knob Back", [kx, kh, -thick / 2 - 0.025], [0.06, 0.06, 0.05], "house-metal", mesh="sphere")
    return piv, leaf
