"""Where the ambushers come out: "Enemy Spots/Kotil Spots/Kotil Spot N" and "Enemy Spots/Merged
Bodies Spots/Merged Bodies Spot N", open floor in every room of the ground and upper floors, found
from the house's own solid colliders so that a spot never lands in a wardrobe or on the stairs.
Each spot faces into its room."""

import math

from .plan import ROOMS

GRID = 0.2         # m between the candidate points
WALL_KEEP = 0.75   # m from the room's inner walls
CLEARANCE = 0.8    # m of open floor round a spot (Kotil's hole is just under a metre across)
NARROW = 2.0       # m: a corridor, where a spot may come closer to the walls
NARROW_CLEARANCE = 0.5
SECOND = 2.2       # m between a room's two spots
HEAD_ROOM = 1.9    # m above the floor that must be free


def _world_corners(node, collider):
    size = collider.get("Size", [1, 1, 1])
    centre = collider.get("Center", [0, 0, 0])
    out = []
    for dx in (-0.5, 0.5):
        for dy in (-0.5, 0.5):
            for dz in (-0.5, 0.5):
                out.append(node.world_point([centre[0] + dx * size[0], centre[1] + dy * size[1],
                                             centre[2] + dz * size[2]]))
    return out


def solid_boxes(house):
    """World boxes (x0, y0, z0, x1, y1, z1) round every solid box collider that turns only about Y."""
    boxes = []
    for n in house.walk():
        for c in n.components:
            if c["type"] != "BoxCollider" or c.get("IsTrigger"):
                continue
            try:
                pts = _world_corners(n, c)
            except AssertionError:  # tipped over (a fallen thing): skipped, it is small
                continue
            xs, ys, zs = [p[0] for p in pts], [p[1] for p in pts], [p[2] for p in pts]
            boxes.append((min(xs), min(ys), min(zs), max(xs), max(ys), max(zs)))
    return boxes


def _gap(x, z, box):
    dx = max(box[0] - x, 0.0, x - box[3])
    dz = max(box[2] - z, 0.0, z - box[5])
    return math.hypot(dx, dz)


def _clearance(x, z, floor, boxes):
    best = 10.0
    for b in boxes:
        if b[4] <= floor + 0.04 or b[1] >= floor + HEAD_ROOM:  # the floor itself, or above the head
            continue
        best = min(best, _gap(x, z, b))
    return best


def _in_hole(room, x, z):
    return any(h[0] - 0.3 < x < h[2] + 0.3 and h[1] - 0.3 < z < h[3] + 0.3 for h in room.floor_holes)


def room_spots(room, boxes):
    """The room's best open spot, and a second one well apart when the room has room for it."""
    near = [b for b in boxes if b[3] > room.x0 - 1 and b[0] < room.x1 + 1 and b[5] > room.z0 - 1 and b[2] < room.z1 + 1]
    cands = []
    narrow = min(room.ix1 - room.ix0, room.iz1 - room.iz0)
    keep = min(WALL_KEEP, narrow / 2 - 0.01)
    need = NARROW_CLEARANCE if narrow < NARROW else CLEARANCE
    x = room.ix0 + keep
    while x <= room.ix1 - keep + 1e-6:
        z = room.iz0 + keep
        while z <= room.iz1 - keep + 1e-6:
            if not _in_hole(room, x, z):
                c = _clearance(x, z, room.y0, near)
                if c >= need:
                    # Among equally open points, the one nearer the middle of the room.
                    cands.append((round(c, 3), -math.hypot(x - room.cx, z - room.cz), round(x, 3), round(z, 3)))
            z += GRID
        x += GRID
    cands.sort(reverse=True)
    picked = []
    for _, _, x, z in cands:
        if all(math.hypot(x - px, z - pz) >= SECOND for px, pz in picked):
            picked.append((x, z))
        if len(picked) == 2:
            break
    return picked


def _facing(room, x, z):
    dx, dz = room.cx - x, room.cz - z
    if math.hypot(dx, dz) < 0.3:
        return 180.0
    return round(math.degrees(math.atan2(dx, dz)), 2)


def build_enemy_spots(house):
    boxes = solid_boxes(house)
    group = house.group("Enemy Spots")
    kotil = group.group("Kotil Spots")
    merged = group.group("Merged Bodies Spots")
    nk = nm = 0
    for room in ROOMS:
        if room.level == "Attic":
            continue
        picked = room_spots(room, boxes)
        if not picked:
            continue
        for i, (x, z) in enumerate(picked):
            # Kotil takes each room's most open spot, the merged bodies the other one (or share it).
            if i == 0:
                nk += 1
                kotil.child("Kotil Spot %d" % nk, kotil.local([x, room.y0, z]), rot=[0, _facing(room, x, z), 0])
            if i == 1 or len(picked) == 1:
                nm += 1
                merged.child("Merged Bodies Spot %d" % nm, merged.local([x, room.y0, z]),
                             rot=[0, _facing(room, x, z), 0])
    return group

