"""The "Game" scene's enemies under "Enemies": the maid, the girl ghost, Kotil and the merged
bodies (held back by the Game Manager for the starter time), each a generated character prefab
(tools/characters) given its scene settings here: the spots the ambushers come out at, read from
the house's "Enemy Spots".
Used by playthrough.py (the Game scene and the playthrough test scene)."""

KOTIL_SPOTS = "Enemy Spots/Kotil Spots"
MERGED_SPOTS = "Enemy Spots/Merged Bodies Spots"


def _children(house, path):
    node = house
    for name in path.split("/"):
        node = next(c for c in node.get("children", []) if c["name"] == name)
    return [c["name"] for c in node.get("children", [])]


def spots(house, house_root, path):
    """Object paths of the spots under `path` of the house prefab."""
    return ["%s/%s/%s" % (house_root, path, n) for n in _children(house, path)]


def kotil_settings(house, house_root):
    return {"KotilSystem": {"KotilPlaces": spots(house, house_root, KOTIL_SPOTS)}}


def merged_settings(house, house_root):
    return {"MergedBodiesSystem": {"MergedBodiesPlaces": spots(house, house_root, MERGED_SPOTS)}}
