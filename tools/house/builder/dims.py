"""Dimensions of the house, its light colours and how fast its doors and drawers move."""

SKIN = 0.07          # one room's half of a wall
SHELL = 0.2          # exterior shell outside the line
ROOM_H = 2.8         # floor to ceiling
STOREY = 3.0         # floor to floor
HOUSE_X = 16.0
HOUSE_Z = 13.5
DOOR_W = 1.0
DOOR_TOP = 2.45         # the standing player is 2.3 m tall (its capsule), so doors are tall
FRAME = 0.06         # door casing width
RECESS_W = 1.5       # window recess mouth
RECESS_D = 0.7       # recess depth beyond the wall line
RECESS_TOP = 2.3
RISE = 0.1875        # 16 risers of 3 m
RUN = 0.3
STEPS = 15           # the 16th riser is the landing floor

WARM = [1.0, 0.72, 0.42, 1.0]
CANDLE = [1.0, 0.62, 0.28, 1.0]

LEVEL_Y = {"Ground Floor": 0.0, "Upper Floor": STOREY, "Attic": 2 * STOREY}

DRAWER_SPEED = 2.0   # 1/s: a drawer is out within half a second
DRAWER_KEEP = 0.06   # how much of a drawer's depth stays in the carcass when it is out
DOOR_SPEED = 1.5     # room doors swing open within 2/3 s
FURNITURE_DOOR_SPEED = 2.0
