"""Windows: plain ones in the wall and curtained recesses a player can stand in."""

from . import state
from .dims import RECESS_D, RECESS_TOP, RECESS_W, SKIN
from .geometry import wbox
from .lines import line_box, line_point
from .openings import WINDOWS
from .plan import ROOM
from .spawns import spawn_world


def window_frame(parent, axis, coord, inward, u, v_face, y_lo, y_hi, half_w, recessed):
    """Frame, dark pane, mullion, transom and sill on a wall face at v = v_face (the face looks
    towards +v)."""
    def lb(name, u0, u1, v0, v1, a, b, mat, collider=False):
        lo, hi = line_box(axis, coord, inward, u0, u1, v0, v1, a, b)
        return wbox(parent, name, lo, hi, mat, collider=collider, world_uv=False)

    if recessed:
        # Four bars round the opening in the recess's back wall, through its depth: the moon
        # shines in through the pane between them.
        back = v_face - 0.15
        lb("Window Frame Left", u - half_w - 0.07, u - half_w, back, v_face + 0.03, y_lo - 0.07, y_hi + 0.07,
           "house-wood-dark")
        lb("Window Frame Right", u + half_w, u + half_w + 0.07, back, v_face + 0.03, y_lo - 0.07, y_hi + 0.07,
           "house-wood-dark")
        lb("Window Frame Bottom", u - half_w, u + half_w, back, v_face + 0.03, y_lo - 0.07, y_lo, "house-wood-dark")
        lb("Window Frame Top", u - half_w, u + half_w, back, v_face + 0.03, y_hi, y_hi + 0.07, "house-wood-dark")
    else:
        lb("Window Frame", u - half_w - 0.07, u + half_w + 0.07, v_face, v_face + 0.03, y_lo - 0.07, y_hi + 0.07,
           "house-wood-dark")
    lb("Window Pane", u - half_w, u + half_w, v_face + 0.03, v_face + 0.035, y_lo, y_hi, "house-glass")
    lb("Window Mullion", u - 0.025, u + 0.025, v_face + 0.035, v_face + 0.06, y_lo, y_hi, "house-wood-dark")
    lb("Window Sill", u - half_w - 0.1, u + half_w + 0.1, v_face, v_face + (0.16 if recessed else 0.1),
       y_lo - 0.11, y_lo - 0.06, "house-wood-dark")


def build_windows():
    for room_name, axis, coord, u, recess in WINDOWS:
        room = ROOM[room_name]
        y0 = room.y0
        # inward: from the line towards the room's inside
        if axis == "z":
            inward = +1 if abs(coord - room.z0) < 1e-6 else -1
        else:
            inward = +1 if abs(coord - room.x0) < 1e-6 else -1
        idx = state.COUNT.curtain.get(room.name, 0) + 1
        state.COUNT.curtain[room.name] = idx
        win = room.node.group("Window %d" % idx, line_point(axis, coord, inward, u, 0, y0))
        if not recess:
            # a plain window on the skin's face
            window_frame(win, axis, coord, inward, u, SKIN, y0 + 1.1, y0 + 1.9, 0.35, False)
            continue
        hw = RECESS_W / 2
        out = -1  # v grows outwards below

        def lb(name, u0, u1, v0, v1, a, b, mat, collider=True, world_uv=True):
            lo, hi = line_box(axis, coord, inward, u0, u1, v0, v1, a, b)
            return wbox(win, name, lo, hi, mat, collider=collider, world_uv=world_uv)

        d = RECESS_D
        lb("Recess Floor", u - hw - 0.1, u + hw + 0.1, out * (d + 0.15), 0, y0 - 0.1, y0, room.floor)
        lb("Recess Top", u - hw - 0.1, u + hw + 0.1, out * (d + 0.15), 0, y0 + RECESS_TOP, y0 + RECESS_TOP + 0.15,
           "house-plaster")
        lb("Recess Side Left", u - hw - 0.1, u - hw, out * (d + 0.15), 0, y0, y0 + RECESS_TOP, "house-plaster")
        lb("Recess Side Right", u + hw, u + hw + 0.1, out * (d + 0.15), 0, y0, y0 + RECESS_TOP, "house-plaster")
        # The back wall round the window's opening (the frame fills the opening's edges).
        w_lo, w_hi, w_half = y0 + 0.8, y0 + 2.05, 0.5
        back = (out * (d + 0.15), out * d)
        lb("Recess Back", u - hw - 0.1, u + hw + 0.1, *back, y0, w_lo - 0.07, "house-plaster")
        lb("Recess Back Top", u - hw - 0.1, u + hw + 0.1, *back, w_hi + 0.07, y0 + RECESS_TOP, "house-plaster")
        lb("Recess Back Left", u - hw - 0.1, u - w_half - 0.07, *back, w_lo - 0.07, w_hi + 0.07, "house-plaster")
        lb("Recess Back Right", u + w_half + 0.07, u + hw + 0.1, *back, w_lo - 0.07, w_hi + 0.07, "house-plaster")
        # The window on the back wall, facing the room: build it with v pointing into the room
        # from the back wall's face.
        window_frame(win, axis, coord, inward, u, out * d, w_lo, w_hi, w_half, True)
        # Curtain in front of the recess, on the room side of the wall.
        cname = "Curtain %s %d" % (room.short, idx)
        vc = SKIN + 0.07
        cur = win.group(cname, line_point(axis, coord, inward, u, vc, y0), tag="Curtain")
        rod_lo, rod_hi = line_box(axis, coord, inward, u - hw - 0.2, u + hw + 0.2, vc - 0.015, vc + 0.015,
                                  y0 + RECESS_TOP + 0.06, y0 + RECESS_TOP + 0.09)
        wbox(cur, "Curtain Rod", rod_lo, rod_hi, "house-metal", collider=False, world_uv=False)
        # Drawn-open pose: each panel bunched at its side. Closed pose (for the clips): each
        # panel 0.85 wide, centred 0.42 from the middle.
        for sgn, pname in ((-1, "Curtain Left"), (+1, "Curtain Right")):
            pw = 0.38
            pc = u + sgn * (hw + 0.2 - pw / 2)
            lo, hi = line_box(axis, coord, inward, pc - pw / 2, pc + pw / 2, vc - 0.03, vc + 0.03, y0 + 0.03,
                              y0 + RECESS_TOP + 0.05)
            n = wbox(cur, pname, lo, hi, "house-fabric", collider=True, world_uv=False,
                     tint=[0.8, 0.7, 0.7, 1] if room.level == "Upper Floor" else None)
            n.tag = "Curtain"
        # room to stand in: a spawn target on the recess floor now and then
        if idx == 1 and room.name in ("Living Room", "Master Bedroom", "Library", "Nursery"):
            spawn_world(line_point(axis, coord, inward, u + 0.4, -(d - 0.15), y0 + 0.01))
