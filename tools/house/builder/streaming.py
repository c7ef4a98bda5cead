"""Level parts: the furniture dressing of each floor leaves the house prefab for a prefab of its
own ("House Dressing <floor>"), which the game streams in while the player is on or near that
floor. Only what is pure decoration moves: subtrees under a room's "Furniture" group made of
mesh renderers alone, with no tag, inside nothing that moves or is used (no ancestor with any
component, so no door, drawer, wardrobe or switch), and never named by a reference. Everything the
game's code and the navigation mesh rely on stays in the house."""

import json

from .geometry import Node, vec

FLOORS = ("Ground Floor", "Upper Floor", "Attic")


def _pure(node):
    if node.tag or any(c["type"] != "MeshRenderer" for c in node.components):
        return False
    return all(_pure(c) for c in node.children)


def _references(house, scene_paths):
    """Every text value that could name an object of the house: its own relative paths and the
    Game scene's paths below "House/"."""
    refs = set()

    def scan(o):
        if isinstance(o, dict):
            for v in o.values():
                scan(v)
        elif isinstance(o, list):
            for v in o:
                scan(v)
        elif isinstance(o, str):
            refs.add(o)

    scan(house.to_json())
    refs.update(p[len("House/"):] for p in scene_paths if p.startswith("House/"))
    return refs


def _named(path, refs):
    return any(r == path or r.startswith(path + "/") for r in refs)


def _world(node):
    """World position, rotation and scale of a node whose ancestors turn only about Y and do not scale."""
    yaw = 0.0
    n = node.parent
    while n is not None:
        if n.scale is not None:
            return None
        if n.rot:
            if abs(n.rot[0]) > 1e-9 or abs(n.rot[2]) > 1e-9:
                return None
            yaw += n.rot[1]
        n = n.parent
    pos = node.parent.world_point(node.pos)
    rot = list(node.rot) if node.rot else [0.0, 0.0, 0.0]
    rot[1] = (rot[1] + yaw) % 360.0
    return pos, rot, node.scale


def split_dressing(house, scene_paths=()):
    """Moves each floor's dressing into a new tree; returns {floor: root Node}."""
    refs = _references(house, scene_paths)
    parts = {}
    floors = {c.name: c for c in house.children}
    for floor in FLOORS:
        root = Node("House Dressing " + floor, origin=[0, 0, 0])
        parts[floor] = root
        level = floors.get(floor)
        if level is None:
            continue
        for room in level.children:
            furniture = next((c for c in room.children if c.name == "Furniture"), None)
            if furniture is None:
                continue
            _take(furniture, root, refs)
    return parts


def _take(node, root, refs):
    for child in list(node.children):
        if _pure(child) and not _named(child.path(), refs):
            placed = _world(child)
            if placed is None:
                continue
            pos, rot, scale = placed
            node.children.remove(child)
            child.parent = None
            child.pos, child.rot, child.scale = vec(pos), vec(rot), scale
            child.parent = root
            root.children.append(child)
        elif not child.components and not child.tag:
            # A plain group (a table, a shelf unit): look inside it.
            _take(child, root, refs)
