"""Putting furniture in a room: against a wall (place) or anywhere (free)."""

from ..geometry import world_of


# Furniture: built in a local frame with its origin on the floor at the footprint's centre and
# its front facing local +Z. `place` puts one against a wall of a room.

YAW_FACING = {"S": 0.0, "N": 180.0, "W": 90.0, "E": 270.0}  # wall it stands against -> yaw


class Placed:
    def __init__(self, node, world, yaw):
        self.node = node
        self.world = world
        self.yaw = yaw

    def to_world(self, local):
        return world_of(self.world, local, self.yaw)


def place(room, name, wall, along, depth, gap=0.0, tag=None, extra_yaw=0.0, parent=None):
    """A furniture root against `wall` ("N","S","E","W") of a room, `along` the wall's axis
    (world x for N/S walls, world z for E/W), its back `gap` metres off the wall."""
    half = depth / 2 + gap
    if wall == "S":
        p = [along, room.y0, room.iz0 + half]
    elif wall == "N":
        p = [along, room.y0, room.iz1 - half]
    elif wall == "W":
        p = [room.ix0 + half, room.y0, along]
    else:
        p = [room.ix1 - half, room.y0, along]
    return free(room, name, p, YAW_FACING[wall] + extra_yaw, tag=tag, parent=parent)


def free(room, name, world, yaw=0.0, tag=None, parent=None):
    parent = parent or room.furniture
    n = parent.child(name, parent.local(world), rot=[0, yaw % 360, 0] if yaw % 360 else None, tag=tag)
    return Placed(n, list(world), yaw)
