"""Windows: plain ones in the wall and curtained recesses a player can stand in."""

from . import state
from .dims import RECESS_D, RECESS_TOP, RECESS_W, SKIN
from .geometry import part, wbox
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


# Curtain panels along the curtain's local X: drawn open, each is bunched at its side; the clips
# "Curtain Close" / "Curtain Open" (content/animations) draw both to the middle and back.
PANEL_OPEN_W = 0.38
PANEL_CLOSED_W = 0.845
PANEL_THICK = 0.06


def curtain(win, room, axis, coord, inward, u, y0):
    """The curtain in front of a recess, on the room side of the wall: a rod and two panels under
    a root turned so that its local +Z faces into the room, drawn open at the start."""
    hw = RECESS_W / 2
    vc = SKIN + 0.07
    if axis == "z":
        yaw = 0.0 if inward > 0 else 180.0
    else:
        yaw = 90.0 if inward > 0 else 270.0
    cname = "Curtain %s %d" % (room.short, state.COUNT.curtain[room.name])
    cur = win.child(cname, win.local(line_point(axis, coord, inward, u, vc, y0)), rot=[0, yaw, 0] if yaw else None,
                    tag="Curtain")
    cur.comp("ClipPlayer", Clips=["Curtain Open", "Curtain Close"], PlayAutomatically=False)
    cur.comp("Curtain_Interaction", Open=True, MyAnimation=cur.path())
    part(cur, "Curtain Rod", [0, RECESS_TOP + 0.075, 0], [2 * (hw + 0.2), 0.03, 0.03], "house-metal")
    top = RECESS_TOP + 0.05
    for sgn, pname in ((-1, "Curtain Left"), (+1, "Curtain Right")):
        part(cur, pname, [sgn * (hw + 0.2 - PANEL_OPEN_W / 2), (0.03 + top) / 2, 0], [PANEL_OPEN_W, top - 0.03, PANEL_THICK],
             "house-fabric", collider=True, tint=[0.8, 0.7, 0.7, 1] if room.level == "Upper Floor" else None,
             tag="Curtain")
    return cur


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
        curtain(win, room, axis, coord, inward, u, y0)
        # room to stand in: a spawn target on the recess floor now and then
        if idx == 1 and room.name in ("Living Room", "Master Bedroom", "Library", "Nursery"):
            spawn_world(line_point(axis, coord, inward, u + 0.4, -(d - 0.15), y0 + 0.01))
