#!/usr/bin/env python3
"""Writes content/scenes/Game.json (the house, the player at the house's "Player Start", the
in-game interface) and the player test room tests/fixtures/scenes/PlayerRoom.json.
Run from the repository root: python3 tools/scenes/build_game.py"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from player import hud, player_rig, setting_manager
from playthrough import game_manager_nodes
from translations import TABLE, table_entries
from translations_hud import HUD_TEXTS
from ui import Node, write_scene
import blood  # noqa: E402  the blood of the player's strikes at the maid
import book  # noqa: E402  the Book of Curses: its button, panel, pages and the book in 3D
import horror  # noqa: E402  the horror events' scheduler, the telephone's subtitles, the container's users
import maid  # noqa: E402  the maid's brain and curses, the curse's ring, the house's hiding places
import queen_of_curses  # noqa: E402  the Queen: her instance, the HUD's overlay view and her scares
import enemies  # noqa: E402  the enemies' scene settings (the maid's errand to the girl ghost)
import pause  # noqa: E402  the pause panel, its settings, the game-over buttons
import spells  # noqa: E402  the player tools of the book's pages, the Gate room's props, the areas
import world  # noqa: E402  the dynamic resolution, the loading hold, level-part streaming
import screen_effects  # noqa: E402  the camera's blur (driven by the game-over panel), the fog switch

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "house"))
import safes  # noqa: E402
import tutorial  # noqa: E402  the first-run tutorial's pages

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


def shell():
    return Node("Scene Shell", None, [{"type": "SceneShellManager", "Loading": "HUD/Loading Panel"}])


def rotate_y(v, degrees):
    a = math.radians(degrees)
    return (v[0] * math.cos(a) + v[2] * math.sin(a), v[1], -v[0] * math.sin(a) + v[2] * math.cos(a))


def find_marker(obj, name, origin=(0, 0, 0), yaw=0.0):
    """World position and yaw of the named object in a prefab (parents turn only about Y)."""
    p = obj.get("position", [0, 0, 0])
    r = obj.get("rotation", [0, 0, 0])
    local = rotate_y(p, yaw)
    here = (origin[0] + local[0], origin[1] + local[1], origin[2] + local[2])
    here_yaw = yaw + r[1]
    if obj.get("name") == name:
        return here, here_yaw
    for child in obj.get("children", []):
        found = find_marker(child, name, here, here_yaw)
        if found:
            return found
    return None


class SceneParts:
    """What the scene's part modules (book, spells, pause) add to: each one's game_nodes(parts)
    adds children to the HUD canvas or fields to the Setting Manager node, and returns its own
    scene roots and the Game Manager fields it owns. Their TEXTS join the scene's translations."""

    LOCALIZATION = "Localization Manager"

    def __init__(self, house, canvas, setting):
        self.house = house
        self.canvas = canvas
        self.setting = setting
        # Roots outside the HUD whose labels are translated too (the book's page canvas).
        self.translated = []
        # Settings of the house prefab's objects that point into the scene, by path below its
        # root, and the house's labels (object paths) that the translations connect to.
        self.house_overrides = {}
        self.connections = []


# The bake settings of the house's navigation mesh: an agent about the maid's size (0.45 m wide)
# that fits the 0.88 m door openings and the ways onto the stairs beside their newel posts; the
# climb lets it step off the side of a stair ramp's low end (the attic stairwell's floor is
# reached that way), the slope of the ramps is walkable.
NAVIGATION = {"type": "NavMeshSurface", "AgentRadius": 0.2, "AgentHeight": 1.8, "MaxClimb": 0.4, "MaxSlope": 45,
              "CellSize": 0.1, "CellHeight": 0.05, "MinRegionArea": 0.5}
# What moves once the game runs is never an obstacle of the mesh: the enemies (they walk), and each
# pickup (placed in a spawn target when a game starts, it leaves its root).
MOVING_ROOTS = ("Enemies",)
MOVING_CHILDREN_OF = ("Collectables",)


def navigation(scene_roots):
    """The navigation surface of the scene, and what moves left out of its bake."""
    for root in scene_roots:
        name = getattr(root, "name", None)
        if name in MOVING_ROOTS:
            root.components.append({"type": "NavMeshModifier"})
        if name in MOVING_CHILDREN_OF:
            for child in root.children:
                child.components.append({"type": "NavMeshModifier"})
    return Node("Navigation", None, [NAVIGATION])


def localization(roots, table, more_connections=()):
    from build_front_end import localize
    connections = [path for root in roots for path in localize(root, SceneParts.LOCALIZATION, table)]
    connections += list(more_connections)
    return Node(SceneParts.LOCALIZATION, None, [{
        "type": "LocalizationManager",
        "AllLocalizationID": table_entries(list(table.keys()), table),
        "AllLocalizationConnection": connections,
    }])


# The HUD's covering panels, drawn (and hit) in this order over everything else on it: the game's own
# panels, then the ones that stop the game, the loading panel over all of them.
HUD_TOP = ["Book Panel", "Safe Screens", "Game Over Panel", "Pause Panel", "Tutorial", "Fade In", "Loading Panel"]


def layer_hud(canvas):
    for name in HUD_TOP:
        for child in canvas.children:
            if child.name == name:
                canvas.children.remove(child)
                canvas.children.append(child)
                break


def game_scene():
    with open(os.path.join(ROOT, "content", "prefabs", "House.json"), encoding="utf-8") as f:
        house = json.load(f)
    start, yaw = find_marker(house, "Player Start") or ((0, 0, 0), 0.0)
    roots = [shell(), Node("House", None, [])]
    roots[1].prefab = "House"
    canvas = hud(game_manager="Game Manager")
    setting = setting_manager()
    clock = Node("Night Clock", None, [{"type": "ClockSystem", "ClockText": "HUD/Clock"}])
    parts = SceneParts(house, canvas, setting)
    part_roots, manager_fields, table = [], {}, dict(TABLE, **HUD_TEXTS, **tutorial.TEXTS)
    for part in (book, spells, pause, world, maid, queen_of_curses, horror, screen_effects):
        more, fields = part.game_nodes(parts)
        part_roots += more
        manager_fields.update(fields)
        table.update(getattr(part, "TEXTS", {}))
    scene_roots = (roots + [player_rig(start, yaw), canvas, setting, clock, safes.game_safes(canvas)]
                   + game_manager_nodes(house, tutorial="HUD/Tutorial", real_safes=safes.game_manager_fields(),
                                        extra_fields=manager_fields)
                   + part_roots)
    tutorial.book_hint(canvas)
    tutorial.fade_in(canvas)
    tutorial.keep_on_top(canvas)
    # A part may add to nodes that other builders make (the player rig, the enemies) once all exist.
    for part in (book, spells, pause, maid, queen_of_curses, enemies, blood, horror, screen_effects):
        if hasattr(part, "finish"):
            part.finish(scene_roots)
    roots[1].overrides = parts.house_overrides
    layer_hud(canvas)
    return scene_roots + [navigation(scene_roots), localization([canvas] + parts.translated, table, parts.connections)]


def player_room():
    room = Node("Room", None, [])
    floor = room.add(Node("Floor", None, [{"type": "MeshRenderer", "Mesh": "box", "Material": "wood-floor", "WorldUV": True},
                                          {"type": "BoxCollider", "Size": [1, 1, 1]}]))
    floor.position = (0, -0.25, 0)
    floor.scale = (60, 0.5, 60)
    protector = room.add(Node("Fall Protector", None, [{"type": "BoxCollider", "Size": [1, 1, 1], "IsTrigger": True},
                                                       {"type": "PlayerFallingOffProtector"}]))
    protector.position = (0, -20, 0)
    protector.scale = (200, 2, 200)
    pit = room.add(Node("Pit Protector", None, [{"type": "BoxCollider", "Size": [1, 1, 1], "IsTrigger": True},
                                                {"type": "PlayerFallingOffProtector"}]))
    pit.position = (100, 0, 0)
    pit.scale = (4, 4, 4)
    room.add(Node("Render Settings", None, [{"type": "RenderSettings", "AmbientColor": [0.08, 0.08, 0.1, 1],
                                             "Fog": True, "FogMode": "Exponential", "FogDensity": 0.08,
                                             "FogColor": [0.02, 0.02, 0.03, 1]}]))
    return [shell(), room, player_rig((0, 0, 0), 0.0), hud(), setting_manager()]


def write(path, name, roots):
    # Prefab instances carry "prefab" instead of their own content.
    scene = {"name": name, "objects": []}
    for r in roots:
        o = r.to_json()
        if getattr(r, "prefab", None):
            o = {"prefab": r.prefab, "name": r.name}
            if getattr(r, "overrides", None):
                o["overrides"] = r.overrides
        scene["objects"].append(o)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    blood.write_all()
    screen_effects.write_materials()
    spells.write_materials(os.path.join(ROOT, "content"))
    write(os.path.join(ROOT, "content", "scenes", "Game.json"), "Game", game_scene())
    write(os.path.join(ROOT, "tests", "fixtures", "scenes", "PlayerRoom.json"), "PlayerRoom", player_room())


if __name__ == "__main__":
    main()
