"""The room doors: frames and hinged leaves on every door opening, per floor, and the triggers
that open them for the enemies."""

from . import state
from .dims import DOOR_SPEED, FRAME, LEVEL_Y, SHELL, SKIN
from .furniture.hinged import hinged
from .geometry import part, vec
from .lines import line_point
from .openings import exterior


# Doors the enemies never open: the front door (the night is spent inside) and the red door
# (it opens only for the Gate of Curses). Their leaves stay obstacles of the navigation mesh.
SHUT_TO_ENEMIES = ("Front Door", "Red Door")
# The enemies' trigger: this far out on both sides of the leaf, so that an enemy at a run is in it
# well before the leaf (a door is open within 2/3 s), and up to this height.
ENEMY_TRIGGER_REACH = 1.5
ENEMY_TRIGGER_H = 2.0


def enemy_connections(pivot, width):
    """Lets the maid and the girl ghost through a door (its leaf is left out of the navigation
    mesh): a trigger on both sides of the leaf opens the door when one of them walks in. The
    trigger is a child of the pivot (spawn targets take an object with a Door_Interaction for a
    drawer)."""
    t = pivot.child("Enemy Door Trigger", [width / 2, ENEMY_TRIGGER_H / 2, 0])
    t.comp("BoxCollider", IsTrigger=True, Size=vec([width, ENEMY_TRIGGER_H, 2 * ENEMY_TRIGGER_REACH]))
    t.comp("AudioSource", Clip="door_creak", Group="Effects", Volume=0.8, SpatialBlend=1.0, MinDistance=1,
           MaxDistance=12)
    t.comp("MaidDoorConnection", OpenDoor=t.path())
    t.comp("LoliDoorConnection", OpenDoor=t.path())


def enemy_doors():
    """The names of the doors the enemies open (all rooms' doors but SHUT_TO_ENEMIES)."""
    return [name for name in state.DOOR_SPECS if name not in SHUT_TO_ENEMIES]


def build_doors():
    groups = {}
    for name, (level, axis, coord, u, swing, width, top) in state.DOOR_SPECS.items():
        if level not in groups:
            groups[level] = state.FLOORS[level].group("Doors", [0, LEVEL_Y[level], 0])
        parent = groups[level]
        # the door root: local X along the line (u), local Z along the line's normal
        yaw = 0.0 if axis == "z" else 270.0
        local_swing = swing if axis == "z" else -swing
        p = line_point(axis, coord, 1, u, 0, LEVEL_Y[level])
        exterior_line = exterior(axis, coord)
        if exterior_line:
            # front door: skin on the inside (+Z), shell outside
            zmin, zmax = -SHELL, SKIN
        else:
            zmin, zmax = -SKIN, SKIN
        roots = [(name, True)]
        if name == "Starter Door":
            roots.append(("Normal Door", False))
        for rname, active in roots:
            door = parent.child(rname, parent.local(p), rot=[0, yaw, 0] if yaw else None, active=active)
            red = name == "Red Door"
            mat = "house-red-door" if red else "house-wood-dark"
            frame_mat = "house-red-door" if red else "house-wood-dark"
            zc, zd = (zmin + zmax) / 2, (zmax - zmin) + 0.04
            part(door, "Frame Left", [-width / 2 + FRAME / 2, top / 2, zc], [FRAME, top, zd], frame_mat)
            part(door, "Frame Right", [width / 2 - FRAME / 2, top / 2, zc], [FRAME, top, zd], frame_mat)
            part(door, "Frame Head", [0, top - FRAME / 2, zc], [width, FRAME, zd], frame_mat)
            clear = width - 2 * FRAME
            lw, lh, lt = clear - 0.01, top - FRAME - 0.015, 0.045
            # the leaf sits flush with the face it swings towards
            zleaf = (zmax - lt / 2 - 0.005) if local_swing > 0 else (zmin + lt / 2 + 0.005)
            hx = -clear / 2 + 0.005 if local_swing < 0 else clear / 2 - 0.005
            # the starter door only blocks; the red door waits for the Book of Curses
            pivot, _ = hinged(door, [hx, 0.008, zleaf], lw, lh, lt, local_swing, mat, speed=DOOR_SPEED,
                              locked=rname in ("Starter Door", "Red Door"), obstacle=name in SHUT_TO_ENEMIES)
            if name not in SHUT_TO_ENEMIES:
                enemy_connections(pivot, lw)
