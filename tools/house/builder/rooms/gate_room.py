"""The gate room behind the red door."""


def furnish_gate_room(r):
    # empty but for the spot the Gate will stand on, facing the red door
    r.node.group("Gate Spot", [9.4, r.y0, 12.0])
