"""The "Game" scene's enemies under "Enemies": the maid, the girl ghost, Kotil and the merged
bodies (held back by the Game Manager for the starter time), each a generated character prefab
(tools/characters) given its scene settings here: the spots the ambushers come out at, read from
the house's "Enemy Spots"; the girl ghost's eyes on the player and the maid she calls to the
house's "Loli Location".
Used by playthrough.py (the Game scene and the playthrough test scene) and, through finish(roots),
by build_game.py."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "characters"))
import girl  # noqa: E402  the girl ghost's prefab: where her eyes sit
import girl_body  # noqa: E402

MAID = "Enemies/Maid"
PLAYER_BODY = "Player/PlayerJoystick"
LOLI_LOCATION = "Markers/Loli Location"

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


def loli_child_settings():
    return {girl.eyes_path(girl_body.skeleton()): {"LoliCameraSensor": {"MyPlayer": PLAYER_BODY}}}


def finish(roots, house_root="House"):
    """Once the maid has her brain (tools/scenes/maid.py): the girl ghost calls her, to the point
    set on the maid."""
    enemies = next(r for r in roots if getattr(r, "name", None) == "Enemies")
    maid = next(c for c in enemies.children if c.name == "Maid")
    for c in maid.components:
        if c["type"] == "MaidSystem":
            c["LoliLocation"] = house_root + "/" + LOLI_LOCATION
    loli = next(c for c in enemies.children if c.name == "Girl Ghost")
    loli.settings["LoliSystem"] = {"MyMaidSystem": MAID}
