"""Carcasses, sliding drawers, chests of drawers and nightstands."""

from .. import state
from ..dims import DRAWER_KEEP, DRAWER_SPEED
from .placement import free
from ..geometry import part, vec
from ..spawns import spawn_in


def carcass(p, w, d, h, mat="house-wood-dark", plinth=0.08, top_mat=None):
    """Hollow case for drawers: top, bottom, sides and back as separate solid panels."""
    n = p.node
    t = 0.025
    part(n, "Top", [0, h - t / 2, 0], [w, t, d], top_mat or mat, collider=True)
    part(n, "Bottom", [0, plinth / 2, 0], [w - 2 * t, plinth, d - 0.02], mat, collider=True)
    part(n, "Side Left", [-w / 2 + t / 2, (h - t) / 2, 0], [t, h - t, d], mat, collider=True)
    part(n, "Side Right", [w / 2 - t / 2, (h - t) / 2, 0], [t, h - t, d], mat, collider=True)
    part(n, "Back", [0, (h - t) / 2, -d / 2 + 0.01], [w - 2 * t, h - t, 0.02], mat, collider=True)
    return t


def drawer(parent, center, w, h, d, mat="house-wood-dark", spawn=False, knob_mat="house-metal"):
    """A sliding drawer: "Drawer N" at its closed local position (`center`, the middle of its
    box, front face at center.z + d/2), sliding along the parent's +Z. Tagged "Door" so the aim
    ray offers it; its spawn target rides with it. Left out of the navigation mesh's bake (it
    moves; the carcass round it is the obstacle)."""
    state.COUNT.drawer += 1
    n = parent.child("Drawer %d" % state.COUNT.drawer, center, tag="Door")
    n.comp("BoxCollider", Size=vec([w, h, d]))
    t = 0.015
    part(n, "Front", [0, 0, d / 2 - 0.01], [w, h, 0.02], mat)
    part(n, "Bottom", [0, -h / 2 + 0.03, 0], [w - 0.04, t, d - 0.03], mat)
    part(n, "Side Left", [-w / 2 + 0.02 + t / 2, -0.02, -0.01], [t, h - 0.08, d - 0.03], mat)
    part(n, "Side Right", [w / 2 - 0.02 - t / 2, -0.02, -0.01], [t, h - 0.08, d - 0.03], mat)
    part(n, "Knob", [0, 0, d / 2 + 0.012], [0.05, 0.03, 0.025], knob_mat)
    travel = d - DRAWER_KEEP
    n.comp("Door_Interaction", doorMovementType="SlidingDoor", speed=DRAWER_SPEED,
           startingPosition=vec(center), endingPosition=vec([center[0], center[1], center[2] + travel]),
           HideObjectsInside=bool(spawn))
    n.comp("NavMeshModifier")
    if spawn:
        spawn_in(n, [0, -h / 2 + 0.04, -0.02])
    return n


def chest_of_drawers(p, w, d, h, rows, cols=1, spawns=(), mat="house-wood-dark"):
    t = carcass(p, w, d, h, mat)
    n = p.node
    plinth = 0.08
    inner_h = h - t - plinth - 0.01
    dh = inner_h / rows
    dw = (w - 2 * t - 0.006 * (cols - 1)) / cols
    k = 0
    drawers = []
    for r in range(rows):
        for c in range(cols):
            cy = h - t - 0.005 - dh * r - dh / 2
            cx = -w / 2 + t + dw / 2 + c * (dw + 0.006)
            drawers.append(drawer(n, [cx, cy, 0.01], dw - 0.006, dh - 0.008, d - 0.04, mat, spawn=(k in spawns)))
            k += 1
    return drawers


def nightstand(r, name, world, yaw, spawn=True):
    p = free(r, name, world, yaw)
    chest_of_drawers(p, 0.45, 0.4, 0.55, 1, spawns=(0,) if spawn else ())
    return p
