"""Stair flights with their ramps, banisters, and railings round stair openings."""

import math

from .dims import RISE, RUN, STEPS
from .geometry import blocker, part, vec, wbox
from .plan import ATTIC_STAIRS, MAIN_STAIRS, ROOM


def stairs(parent, name, x0, x1, z0, y0, direction=+1, mat="house-wood-dark"):
    """A straight flight climbing along world +Z from z0 at y0: STEPS solid steps from the floor
    (risers of RISE, treads of RUN; the floor above is the last riser), and a smooth ramp
    collider ("Ramp") through the nosings for the walking controller."""
    assert direction == +1
    g = parent.group(name, [(x0 + x1) / 2, y0, z0])
    for i in range(1, STEPS + 1):
        za, zb = z0 + (i - 1) * RUN, z0 + i * RUN
        wbox(g, "Step %d" % i, [x0, y0, za], [x1, y0 + i * RISE, zb], mat, world_uv=True)
    # nosing line: from (z0 - RUN, y0) to (z0 + STEPS*RUN, y0 + (STEPS+1)*RISE)
    za, ya = z0 - RUN, y0
    zb, yb = z0 + STEPS * RUN, y0 + (STEPS + 1) * RISE
    length = math.hypot(zb - za, yb - ya)
    ang = math.atan2(yb - ya, zb - za)
    t = 0.1
    mid = [(x0 + x1) / 2, (ya + yb) / 2, (za + zb) / 2]
    normal = [0, math.cos(ang), -math.sin(ang)]
    c = [mid[i] - normal[i] * t / 2 for i in range(3)]
    ramp = g.child("Ramp", g.local(c), rot=[-math.degrees(ang), 0, 0])
    ramp.comp("BoxCollider", Size=vec([x1 - x0, t, length]))
    return g, ang, (za, ya, zb, yb)


def banister(parent, name, x, z0, y0, start_step=1):
    """Newel post, a sloped rail, balusters and an invisible blocker along the open side of a
    flight, from `start_step` up (the lowest steps stay open where the floor beside them must
    stay reachable)."""
    g = parent.group(name, [x, y0, z0])
    za, ya = z0 - RUN, y0
    zb, yb = z0 + STEPS * RUN, y0 + (STEPS + 1) * RISE
    ang = math.atan2(yb - ya, zb - za)
    slope = math.tan(ang)
    rail_h = 0.9
    zs = z0 + (start_step - 1) * RUN + 0.05  # the newel stands on the start step
    ys = y0 + start_step * RISE
    length = math.hypot(zb - zs, (zb - zs) * slope)
    pitch = [-math.degrees(ang), 0, 0]

    def on_line(z, above):
        return ya + (z - za) * slope + above

    zm = (zs + zb) / 2
    part(g, "Rail", g.local([x, on_line(zm, rail_h), zm]), [0.06, 0.06, length], "house-wood-dark", rot=pitch)
    newel_h = on_line(zs, rail_h) - ys + 0.15
    part(g, "Newel", g.local([x, ys + newel_h / 2, zs]), [0.1, newel_h, 0.1], "house-wood-dark", collider=True)
    count = max(2, int((zb - zs) / 0.6))
    for i in range(1, count):
        z = zs + i * (zb - zs) / count
        step_top = y0 + (math.floor((z - z0) / RUN) + 1) * RISE
        top = on_line(z, rail_h)
        part(g, "Baluster %d" % i, g.local([x, (step_top + top) / 2, z]), [0.03, top - step_top, 0.03],
             "house-wood-dark")
    blocker(g, "Blocker", g.local([x, on_line(zm, 0.55), zm]), [0.08, 1.1, length], rot=pitch)
    return g


def railing(parent, name, a, b, y0, posts=4):
    """A straight railing between two floor points (x, z) with a solid blocker."""
    g = parent.group(name, [(a[0] + b[0]) / 2, y0, (a[1] + b[1]) / 2])
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    along_x = abs(dx) > abs(dz)
    size = (lambda w, h: [length + 0.06, h, w]) if along_x else (lambda w, h: [w, h, length + 0.06])
    part(g, "Top Rail", [0, 0.95, 0], size(0.07, 0.06), "house-wood-dark")
    part(g, "Bottom Rail", [0, 0.1, 0], size(0.05, 0.04), "house-wood-dark")
    for i in range(posts + 1):
        t = i / posts - 0.5
        pos = [t * length, 0.5, 0] if along_x else [0, 0.5, t * length]
        part(g, "Post %d" % (i + 1), pos, [0.05, 0.9, 0.05], "house-wood-dark")
    blocker(g, "Blocker", [0, 0.55, 0], size(0.1, 1.1))
    return g


def build_stairs():
    """The main flight in the hall and the attic flight in the stairwell, with their banisters."""
    hall = ROOM["Hall"]
    ms = MAIN_STAIRS
    stairs(hall.furniture, "Main Stairs", ms["x0"], ms["x1"], ms["z0"], ms["y0"])
    banister(hall.furniture, "Banister", ms["x0"] + 0.03, ms["z0"], ms["y0"])
    sw = ROOM["Attic Stairwell"]
    at = ATTIC_STAIRS
    stairs(sw.furniture, "Attic Stairs", at["x0"], at["x1"], at["z0"], at["y0"])
    banister(sw.furniture, "Banister", at["x0"] + 0.03, at["z0"], at["y0"], start_step=4)
