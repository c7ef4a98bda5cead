"""Beds with room beneath for a player."""

from .hiding import hiding_camera, hiding_fields
from .placement import place
from .seating import legs
from ..geometry import part, vec
from ..spawns import spawn_world


def bed(room, name, wall, along, w, length=2.05, spawn_under=True, frame_mat="house-wood-dark", tint=None,
        hide_side=+1):
    """Frame on legs with room beneath for a player; tag "Bed" on the root, whose box collider is
    the aimable volume (the whole bed). The player hides under it from `hide_side` (+1: the bed's
    local +X side, -1: its -X side), where the hiding camera's rig stands at the edge facing out."""
    p = place(room, name, wall, along, length, tag="Bed")
    n = p.node
    clear = 0.34
    n.comp("BoxCollider", Size=vec([w, 0.3, length]), Center=vec([0, clear + 0.15, 0]))
    part(n, "Frame", [0, clear + 0.05, 0], [w, 0.1, length], frame_mat)
    legs(n, w, length, clear, 0.07, frame_mat, inset=0.0)
    part(n, "Headboard", [0, 0.55, -length / 2 + 0.03], [w + 0.06, 1.1, 0.06], frame_mat)
    part(n, "Footboard", [0, 0.33, length / 2 - 0.03], [w + 0.06, 0.66, 0.05], frame_mat)
    part(n, "Mattress", [0, clear + 0.18, 0.02], [w - 0.06, 0.16, length - 0.14], "house-linen")
    part(n, "Blanket", [0, clear + 0.27, 0.28], [w - 0.02, 0.04, length * 0.6], "house-fabric", tint=tint)
    part(n, "Pillow", [0, clear + 0.31, -length / 2 + 0.3], [w - 0.3 if w > 1.2 else w - 0.2, 0.1, 0.38],
         "house-linen")
    if spawn_under:
        spawn_world(p.to_world([0.1, 0.01, 0.2]))
    # The rig's +Z points away from the bed: the camera lies under the frame looking out.
    rig = n.child("Hiding Camera Rig", [hide_side * w / 2, 0, 0.3], rot=[0, 90 if hide_side > 0 else 270, 0])
    cam = hiding_camera(rig, "BedHidingCamera", [0, 0.1, -0.75], [1, 0, 0])
    n.comp("Bed_Interaction", MyCollider=n.path(), **hiding_fields(cam))
    return p
