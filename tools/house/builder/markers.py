"""The markers the game looks for (player start, enemy spawn) and the fall protectors round the house."""

from .dims import HOUSE_X, HOUSE_Z
from .geometry import vec
from .plan import ROOM


def build_markers(house):
    """The "Player Start" marker (the player starts there, looking north), the enemy's spawn point
    and "Loli Location", where the girl ghost's call sends the maid (the middle of the gallery,
    at the head of the main stairs)."""
    markers = house.group("Markers")
    markers.group("Player Start", [7.2, 0.0, 1.4])
    markers.group("Loli Location", [8.2, 3.0, 4.6])
    ROOM["Enemy Room"].node.group("Enemy Spawn", [9.2, 0.0, 9.4])


def build_fall_protectors(house):
    """Under the ground floor and round the outside, beyond the window recesses."""
    fp = house.group("Fall Protectors")
    # (kept apart by a few centimetres so they never report each other)
    m = 1.6
    g = 0.05
    vols = [
        ([-20, -3.5, -20], [HOUSE_X + 20, -3.0, HOUSE_Z + 20]),
        ([-m - 0.5, -3.0 + g, -m - 0.5], [HOUSE_X + m + 0.5, 10.0, -m]),
        ([-m - 0.5, -3.0 + g, HOUSE_Z + m], [HOUSE_X + m + 0.5, 10.0, HOUSE_Z + m + 0.5]),
        ([-m - 0.5, -3.0 + g, -m + g], [-m, 10.0, HOUSE_Z + m - g]),
        ([HOUSE_X + m, -3.0 + g, -m + g], [HOUSE_X + m + 0.5, 10.0, HOUSE_Z + m - g]),
    ]
    for i, (lo, hi) in enumerate(vols):
        c = [(lo[k] + hi[k]) / 2 for k in range(3)]
        n = fp.child("Fall Protector %d" % (i + 1), fp.local(c))
        n.comp("BoxCollider", Size=vec([hi[k] - lo[k] for k in range(3)]), IsTrigger=True)
        n.comp("PlayerFallingOffProtector")
