"""Blood that appears in the house during the night: pools that spread over a floor and streaks
that run down a wall, decals drawn by the renderer's "Pool" and "Drip" programs and driven by
BloodPoolControl and WallDripper. Each waits, inactive, under a root whose ActiveDelay wakes it a
while into the night (in game time, so a pause holds it), so that the player comes upon blood
that was not there before: a streak running out from under the painting in the flickering west
corridor with a pool gathering beneath it, a pool spreading from the bathtub, later a streak on
the corridor's end wall and one in the nursery.

A decal's box is its object's unit cube: floors take it flat (x, z the pool's extent, y how far
it reaches up and down); a wall takes it turned so its -Y points into the wall and its +Z up the
wall (x the streak's width, z its height)."""

from .dims import LEVEL_Y
from .plan import ROOM

BLOOD_MATERIALS = {
    # Fresh, dark and wet; the programs shape it from the named floats (see GlDecalShaders). A
    # pool starts as a small puddle ("_MeshScale" in hundredths of its box) at full depth.
    "house-blood-pool": {"Shader": "Pool", "Texture": "blood-pool", "Color": [0.17, 0.004, 0.008, 0.97],
                         "Transparent": True, "Smoothness": 0.72,
                         "Floats": {"_MeshScale": 6.0, "_Depth1": 0.85, "_Depth2": 1.0, "_Fade": 0.0}},
    # A run starts above its box ("_YOffset" -1) and is dry at 1 ("_BloodDrying").
    "house-blood-run": {"Shader": "Drip", "Texture": "blood-run", "Color": [0.2, 0.006, 0.01, 0.95],
                        "Transparent": True, "Smoothness": 0.65,
                        "Floats": {"_YOffset": -1.0, "_BloodDrying": 0.0, "_Fade": 0.0}},
}

# (room, name, world centre on the floor, size in x and z, delay in s, fades and goes)
POOLS = [
    ("Corridor West", "Pool Under Painting", (4.2, 7.15), (0.8, 0.5), 34.0, True),
    # Out of the bathtub's front: it stays once it has spread.
    ("Bathroom", "Pool By The Tub", (6.05, 9.1), (1.5, 1.2), 15.0, False),
]

# (room, name, wall, position along the wall, height of the streak's middle, width, height, delay in s)
STREAKS = [
    # Out from under the painting (its frame is painted too).
    ("Corridor West", "Streak Under Painting", "N", 4.2, 0.78, 0.55, 1.2, 30.0),
    ("Corridor West", "Streak End Wall", "W", 6.75, 1.1, 0.7, 1.5, 240.0),
    ("Nursery", "Streak Nursery", "N", 11.6, 1.2, 0.6, 1.4, 420.0),
]

# Turns that point a wall decal's -Y into the wall and its +Z up (N: the wall at the room's
# largest z, W: at its smallest x).
WALL_TURN = {"N": [-90, 0, 0], "W": [-90, -90, 0]}

DECAL_DEPTH = 0.2  # m: the box reaches 10 cm off the surface each way


def _wall_point(r, wall, u, y):
    """World point on a room's inner wall face: u runs along the wall (x for N, z for W)."""
    return [u, y, r.iz1] if wall == "N" else [r.ix0, y, u]


def add_blood_stains():
    for room, name, (x, z), (sx, sz), delay, fades in POOLS:
        r = ROOM[room]
        root = r.node.group("Blood " + name, [r.cx, r.y0, r.cz])
        decal = root.child("Pool", root.local([x, LEVEL_Y[r.level], z]), scale=[sx, DECAL_DEPTH, sz], active=False)
        decal.comp("MeshRenderer", Material="house-blood-pool")
        decal.comp("Decal", Material="house-blood-pool", MaxAngle=35)
        decal.comp("BloodPoolControl", fadeAndDestory=fades)
        root.comp("ActiveDelay", MyGameObject=decal.path(), DelayTime=delay)
    for room, name, wall, u, y, w, h, delay in STREAKS:
        r = ROOM[room]
        root = r.node.group("Blood " + name, [r.cx, r.y0, r.cz])
        at = _wall_point(r, wall, u, r.y0 + y)
        decal = root.child("Run", root.local(at), rot=WALL_TURN[wall], scale=[w, DECAL_DEPTH, h], active=False)
        decal.comp("MeshRenderer", Material="house-blood-run")
        decal.comp("Decal", Material="house-blood-run", MaxAngle=40)
        decal.comp("WallDripper")
        root.comp("ActiveDelay", MyGameObject=decal.path(), DelayTime=delay)
