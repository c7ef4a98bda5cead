"""Room shells (floor, ceiling, wall skins, skirting) and the exterior shell and roof."""

from .dims import HOUSE_X, HOUSE_Z, SHELL, SKIN, STOREY
from .geometry import vec, wbox
from .lines import line_box, subtract, wall_pieces
from .openings import openings_on
from .plan import ATTIC


def build_room_shell(room):
    geo = room.node.group("Geometry", [room.cx, room.y0, room.cz])
    y0, y1 = room.y0, room.y0 + room.height
    for i, (x0, z0, x1, z1) in enumerate(subtract((room.x0, room.z0, room.x1, room.z1), room.floor_holes)):
        wbox(geo, "Floor" if i == 0 else "Floor %d" % (i + 1), [x0, y0 - 0.1, z0], [x1, y0, z1], room.floor)
    for i, (x0, z0, x1, z1) in enumerate(subtract((room.x0, room.z0, room.x1, room.z1), room.ceiling_holes)):
        wbox(geo, "Ceiling" if i == 0 else "Ceiling %d" % (i + 1), [x0, y1, z0], [x1, y1 + 0.1, z1], room.ceiling)

    sides = [
        ("South", "z", room.z0, +1, room.x0, room.x1),
        ("North", "z", room.z1, -1, room.x0, room.x1),
        ("West", "x", room.x0, +1, room.z0 + SKIN, room.z1 - SKIN),
        ("East", "x", room.x1, -1, room.z0 + SKIN, room.z1 - SKIN),
    ]
    for side, axis, coord, inward, u0, u1 in sides:
        ops = openings_on(room.level, axis, coord, u0, u1)
        for k, (a, b, py0, py1, kind) in enumerate(wall_pieces(u0, u1, y0, y1, ops, y0)):
            lo, hi = line_box(axis, coord, inward, a, b, 0, SKIN, py0, py1)
            wbox(geo, "Wall %s %d" % (side, k + 1), lo, hi, room.walls)
            if room.skirting and kind == "full" and b - a > 0.6:
                lo, hi = line_box(axis, coord, inward, a, b, SKIN, SKIN + 0.015, y0, y0 + 0.11)
                wbox(geo, "Skirting %s %d" % (side, k + 1), lo, hi, "house-wood-dark", collider=False,
                     world_uv=False)
    return geo


def shell_box(parent, name, lo, hi):
    center = parent.local([(lo[i] + hi[i]) / 2 for i in range(3)])
    n = parent.child(name, center)
    n.comp("BoxCollider", Size=vec([hi[i] - lo[i] for i in range(3)]))
    return n


def build_exterior(house):
    ext = house.group("Exterior")
    lines = [
        ("South", "z", 0.0, -1, -SHELL, HOUSE_X + SHELL),
        ("North", "z", HOUSE_Z, +1, -SHELL, HOUSE_X + SHELL),
        ("West", "x", 0.0, -1, 0.0, HOUSE_Z),
        ("East", "x", HOUSE_X, -1 * -1, 0.0, HOUSE_Z),
    ]
    for level, y0 in (("Ground Floor", 0.0), ("Upper Floor", STOREY)):
        lo_y = y0 - 0.1 if y0 == 0 else y0
        hi_y = y0 + STOREY
        for side, axis, coord, outward, u0, u1 in lines:
            ops = openings_on(level, axis, coord, u0, u1)
            for k, (a, b, py0, py1, _kind) in enumerate(wall_pieces(u0, u1, lo_y, hi_y, ops, y0)):
                lo, hi = line_box(axis, coord, outward, a, b, 0, SHELL, py0, py1)
                # never seen from inside (the recess sides cover its cut faces): collider only
                shell_box(ext, "Shell %s %s %d" % (level, side, k + 1), lo, hi)
    # the roof over the parts of the upper floor the attic does not cover
    shell_box(ext, "Roof South", [-SHELL, 2 * STOREY - 0.1, -SHELL], [HOUSE_X + SHELL, 2 * STOREY + 0.1, ATTIC["z0"]])
    shell_box(ext, "Roof West", [-SHELL, 2 * STOREY - 0.1, ATTIC["z0"]], [ATTIC["x0"], 2 * STOREY + 0.1, HOUSE_Z + SHELL])
    return ext
