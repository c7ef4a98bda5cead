#!/usr/bin/env python3
"""The "Game" scene's playthrough objects: the Game Manager with its spawn-target lists, the
night's collectables (built from procedural meshes, each named with the word the pick-up table
looks for), the four safes with their code notes, and the four enemies that wait behind the
starter door. Also writes the playthrough test scene tests/fixtures/scenes/PlaythroughHouse.json
(the real house prefab, these nodes and the player rig).
Run from the repository root: python3 tools/scenes/playthrough.py"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui import Node, mesh
import enemies as enemy_parts  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")

TOOL_TAG = "Book of Curses Tool"
SPAWN_TAG = "Object Spawn Target"
DOORS = "Ground Floor/Doors"
SAFE_COLOURS = (("Blue", [0.25, 0.35, 0.8, 1]), ("Green", [0.25, 0.6, 0.3, 1]),
                ("Black", [0.12, 0.12, 0.13, 1]), ("Red", [0.7, 0.12, 0.1, 1]))


# --- reading the house prefab ----------------------------------------------------------------

def _rotate_y(v, degrees):
    a = math.radians(degrees)
    return (v[0] * math.cos(a) + v[2] * math.sin(a), v[1], -v[0] * math.sin(a) + v[2] * math.cos(a))


def _walk(obj, path="", origin=(0, 0, 0), yaw=0.0):
    """(path under the prefab root, object, world position, world yaw); parents turn only about Y."""
    p = obj.get("position", [0, 0, 0])
    local = _rotate_y(p, yaw)
    here = (origin[0] + local[0], origin[1] + local[1], origin[2] + local[2])
    here_yaw = yaw + obj.get("rotation", [0, 0, 0])[1]
    yield path, obj, here, here_yaw
    for child in obj.get("children", []):
        yield from _walk(child, (path + "/" if path else "") + child["name"], here, here_yaw)


def spawn_targets(house):
    """The house's spawn targets as (path under the prefab, world position, inside furniture)."""
    out = []
    for path, obj, pos, _ in _walk(house):
        if obj.get("tag") == SPAWN_TAG:
            inside = any(c.get("type") == "SpawnTargetConnection" for c in obj.get("components", []))
            out.append((path, pos, inside))
    return out


def marker(house, path):
    for p, _, pos, yaw in _walk(house):
        if p == path:
            return pos, yaw
    raise KeyError("the house has no '%s'" % path)


# --- models ----------------------------------------------------------------------------------

_part = mesh


# Outlined while the crosshair rests on it (PickupHighlightSystem): what a tap would take.
AIM_OUTLINE = {"type": "OutlineHighlight", "Color": [1.0, 0.86, 0.6, 0.9], "Width": 3.0, "FillAlpha": 0.06}


def glint(height):
    """Now and then a small star of light catches on the thing: something here is worth a look."""
    g = Node("Glint", None, [{
        "type": "ParticleSystem", "Capacity": 2, "Rate": 0, "BurstCount": 1, "BurstInterval": 2.7,
        "LifetimeMin": 0.45, "LifetimeMax": 0.6, "Shape": "Sphere", "ShapeSize": [0.05, 0, 0], "SpeedMin": 0,
        "SpeedMax": 0, "SizeStart": 0.07, "SizeEnd": 0.0, "SizeJitter": 0.3, "ColorStart": [1.0, 0.95, 0.85, 0.0],
        "ColorMid": [1.0, 0.95, 0.85, 1.0], "ColorEnd": [1.0, 0.9, 0.75, 0.0], "Intensity": 3.0, "Spin": 90,
        "Texture": "glint"}])
    g.position = (0, height * 0.8, 0)
    return g


def _item(name, size, parts, tag=TOOL_TAG, extra=()):
    """A collectable: its collider on the root (base at y = 0), the look in its children, its glint
    and the outline the aim switches on."""
    collider = {"type": "BoxCollider", "Size": list(size), "Center": [0, size[1] / 2, 0]}
    n = Node(name, None, [collider, dict(AIM_OUTLINE), *extra], tag=tag)
    for p in parts:
        n.add(p)
    n.add(glint(size[1]))
    return n


def candle(name, height, radius, tint):
    return _item(name, (radius * 2.4, height + 0.06, radius * 2.4), [
        _part("Wax", "cylinder", "house-wax", (0, height / 2, 0), (radius * 2, height, radius * 2), tint=tint),
        _part("Wick", "cylinder", "house-wood-dark", (0, height + 0.008, 0), (0.004, 0.016, 0.004),
              tint=[0.1, 0.1, 0.1, 1]),
        _part("Flame", "cone", "house-flame", (0, height + 0.035, 0), (radius * 0.7, 0.04, radius * 0.7)),
    ])


def painting(index):
    # Leans upright on its base; the picture faces -Z (the quad's front).
    w, h = 0.42, 0.54
    return _item("The Gate of Curses Painting %d" % index, (w + 0.04, h + 0.04, 0.05), [
        _part("Frame", "box", "house-wood-dark", (0, h / 2 + 0.02, 0), (w + 0.04, h + 0.04, 0.03),
              tint=[0.45, 0.32, 0.16, 1]),
        _part("Canvas", "quad", "house-paper", (0, h / 2 + 0.02, -0.016), (w - 0.04, h - 0.04, 1),
              tint=[0.45 + 0.02 * index, 0.06, 0.05, 1]),
        _part("Gate", "quad", "house-paper", (0, h / 2 + 0.0, -0.017), (0.14, 0.26, 1), tint=[0.05, 0.02, 0.02, 1]),
    ])


def bottle(name, tint):
    return _item(name, (0.09, 0.22, 0.09), [
        _part("Body", "cylinder", "glass", (0, 0.07, 0), (0.08, 0.14, 0.08), tint=tint),
        _part("Liquid", "cylinder", "house-bulb", (0, 0.05, 0), (0.065, 0.09, 0.065), tint=tint),
        _part("Neck", "cylinder", "glass", (0, 0.165, 0), (0.03, 0.05, 0.03), tint=tint),
        _part("Cork", "cylinder", "house-wood-dark", (0, 0.2, 0), (0.032, 0.025, 0.032), tint=[0.6, 0.45, 0.3, 1]),
    ])


def collectables():
    """Every collectable node, by the GameManager field it goes into."""
    c = {}
    c["PortalEyesSpell"] = _item("Portal Eyes Spell", (0.12, 0.16, 0.12), [
        _part("Stand", "cylinder", "house-metal", (0, 0.02, 0), (0.1, 0.04, 0.1)),
        _part("Eye", "sphere", "house-porcelain", (0, 0.1, 0), (0.09, 0.09, 0.09)),
        _part("Iris", "sphere", "house-bulb", (0, 0.1, -0.035), (0.04, 0.04, 0.03), tint=[0.3, 0.1, 0.6, 1]),
    ])
    c["GhostPoison"] = bottle("Ghost Poison", [0.35, 0.9, 0.45, 0.7])
    c["CrossShieldSpell"] = _item("Cross Shield Spell", (0.12, 0.2, 0.04), [
        _part("Upright", "box", "house-metal", (0, 0.1, 0), (0.025, 0.2, 0.02), tint=[0.8, 0.7, 0.35, 1]),
        _part("Beam", "box", "house-metal", (0, 0.13, 0), (0.12, 0.025, 0.02), tint=[0.8, 0.7, 0.35, 1]),
    ])
    c["WatchSpell"] = _item("Watch Spell", (0.1, 0.03, 0.12), [
        _part("Case", "cylinder", "house-metal", (0, 0.01, 0), (0.08, 0.02, 0.08), tint=[0.85, 0.72, 0.3, 1]),
        _part("Face", "cylinder", "house-porcelain", (0, 0.021, 0), (0.068, 0.002, 0.068)),
        _part("Ring", "cylinder", "house-metal", (0, 0.01, 0.05), (0.02, 0.01, 0.02), tint=[0.85, 0.72, 0.3, 1]),
    ])
    c["HealthPoison"] = bottle("Health Poison", [0.85, 0.1, 0.12, 0.8])
    c["Matches"] = _item("Matches", (0.08, 0.03, 0.05), [
        _part("Case", "box", "house-paper", (0, 0.0075, 0), (0.07, 0.015, 0.045), tint=[0.7, 0.2, 0.15, 1]),
        *[_part("Stick %d" % i, "box", "house-wood-raw", (0.0, 0.018, -0.012 + 0.012 * i), (0.05, 0.004, 0.004),
                rotation=(0, 8 * i, 0)) for i in range(3)],
        *[_part("Head %d" % i, "sphere", "house-ember", (0.026, 0.018, -0.012 + 0.012 * i), (0.008, 0.008, 0.008))
          for i in range(3)],
    ])
    # Pages 6 and 8 each burn one black candle.
    c["BlackCandle"] = [candle("Black Candle %d" % i, 0.22, 0.028, [0.12, 0.11, 0.11, 1]) for i in (1, 2)]
    c["BigWhiteCandle"] = [candle("Big White Candle", 0.3, 0.045, None)]
    c["MiniWhiteCandle"] = [candle("Mini White Candle %d" % i, 0.09, 0.018, None) for i in (1, 2, 3)]
    c["Box"] = _item("Box", (0.16, 0.11, 0.12), [
        _part("Chest", "box", "house-wood-dark", (0, 0.04, 0), (0.15, 0.08, 0.11)),
        _part("Lid", "box", "house-wood-dark", (0, 0.09, 0), (0.16, 0.02, 0.12), tint=[0.7, 0.55, 0.45, 1]),
        _part("Clasp", "box", "house-metal", (0, 0.06, -0.057), (0.02, 0.03, 0.006)),
    ])
    c["Jar"] = _item("Jar", (0.11, 0.17, 0.11), [
        _part("Glass", "cylinder", "glass", (0, 0.07, 0), (0.1, 0.14, 0.1)),
        _part("Contents", "sphere", "house-fabric", (0, 0.05, 0), (0.07, 0.06, 0.07), tint=[0.3, 0.25, 0.15, 1]),
        _part("Lid", "cylinder", "house-metal", (0, 0.15, 0), (0.105, 0.02, 0.105)),
    ])
    c["VoodooDoll"] = [_item("Voodoo Doll %d" % i, (0.14, 0.24, 0.06), [
        _part("Body", "capsule", "house-fabric", (0, 0.09, 0), (0.06, 0.08, 0.05), tint=tint),
        _part("Head", "sphere", "house-fabric", (0, 0.19, 0), (0.07, 0.07, 0.06), tint=tint),
        _part("Arms", "capsule", "house-fabric", (0, 0.13, 0), (0.14, 0.025, 0.025), tint=tint),
        _part("Pin", "cylinder", "house-metal", (0.01, 0.1, -0.03), (0.004, 0.05, 0.004), rotation=(70, 0, 0)),
    ]) for i, tint in ((1, [0.55, 0.42, 0.28, 1]), (2, [0.35, 0.3, 0.25, 1]))]
    c["Mirror"] = _item("Mirror", (0.26, 0.34, 0.04), [
        _part("Frame", "box", "house-metal", (0, 0.17, 0), (0.26, 0.34, 0.02), tint=[0.75, 0.62, 0.3, 1]),
        _part("Glass", "quad", "house-glass", (0, 0.17, -0.011), (0.22, 0.3, 1), tint=[0.7, 0.75, 0.8, 1]),
    ])
    c["Needle"] = _item("Needle", (0.1, 0.02, 0.02), [
        _part("Shaft", "cylinder", "house-metal", (0, 0.004, 0), (0.003, 0.09, 0.003), rotation=(0, 0, 90)),
        _part("Eye", "sphere", "house-metal", (-0.045, 0.004, 0), (0.006, 0.006, 0.006)),
    ])
    c["GateOfCursesPaintings"] = [painting(i) for i in range(1, 9)]
    c["HealObjects"] = [_item("Heal Herb Bundle %d" % i, (0.12, 0.1, 0.12), [
        _part("Herbs", "sphere", "house-fabric", (0, 0.05, 0), (0.11, 0.08, 0.11), tint=[0.25, 0.55, 0.2, 1]),
        _part("String", "cylinder", "house-linen", (0, 0.05, 0), (0.115, 0.01, 0.115)),
    ], tag="Heal", extra=[{"type": "HealConnection", "HealAmount": 25}]) for i in (1, 2, 3, 4)]
    return c


def safe_node(colour, tint, pos, yaw):
    """A safe stand-in: a steel box with its spawn target inside. The controller behaviour joins
    it when the safes are in the game (with_controller)."""
    n = Node("%s Safe" % colour, None, [{"type": "BoxCollider", "Size": [0.5, 0.5, 0.45], "Center": [0, 0.25, 0]}],
             tag="Safe Box")
    n.position = pos
    n.rotation = (0, yaw, 0)
    n.add(_part("Body", "box", "house-metal", (0, 0.25, 0), (0.5, 0.5, 0.45), tint=tint))
    n.add(_part("Dial", "cylinder", "house-metal", (0, 0.3, -0.23), (0.08, 0.02, 0.08), rotation=(90, 0, 0)))
    inside = n.add(Node("Spawn Target", None, [], tag=SPAWN_TAG))
    inside.position = (0, 0.06, 0)
    return n


def note_node(colour):
    """A code note: a sheet of paper with its text label (the three numbers are written at start)."""
    n = Node("%s Safe Code Note" % colour, None, [])
    n.add(_part("Paper", "plane", "house-paper", (0, 0.002, 0), (0.12, 1, 0.16)))
    # Text in the world, lying on the paper (a quad faces its -Z; turned to face up).
    text = n.add(Node("Code", None, [{"type": "WorldLabel", "Text": "0-0-0", "Size": [0.11, 0.15], "FontSize": 90,
                                      "Bold": True}]))
    text.position = (0, 0.004, 0)
    text.rotation = (90, 0, 0)
    return n


class PrefabNode(Node):
    """An instance of a prefab (content/prefabs) with its own name, tag, active flag and place;
    `settings` for the components of its root ({"Type": {field: value}}) and `child_settings` for
    those of objects inside it ({path below the root: {"Type": {field: value}}})."""

    def __init__(self, name, prefab, active=True, tag=None, position=None, settings=None, child_settings=None):
        super().__init__(name, None, [], active=active, tag=tag)
        self.prefab = prefab
        self.position = position
        self.settings = settings or {}
        self.child_settings = child_settings or {}

    def to_json(self):
        o = {"prefab": self.prefab}
        o.update(super().to_json())
        overrides = {}
        if self.settings:
            overrides["."] = {"components": self.settings}
        for path, components in self.child_settings.items():
            overrides[path] = {"components": components}
        if overrides:
            o["overrides"] = overrides
        return o


# --- the Game Manager and its lists ----------------------------------------------------------

def game_manager_nodes(house, house_root="House", hud="HUD", with_safe_controllers=False,
                       book_button=None, badge=None, badge_text=None, tutorial=None,
                       resume_button=None, pause_button=None, book_back_button=None, real_safes=None,
                       extra_fields=None):
    """Scene roots: "Game Manager", "Collectables", "Safes", "Enemies" (and "Tutorial" when no
    tutorial path is given). `house` is the loaded House prefab; `house_root` the name of its
    instance in the scene. Optional paths are set on the manager only when given."""
    targets = spawn_targets(house)
    full = lambda p: house_root + "/" + p

    # Four floor-level targets in plain sight become the safes' places; they leave every list.
    floor = [t for t in targets if not t[2] and t[1][1] < 0.05]
    safe_spots = [floor[int(i * (len(floor) - 1) / 3)] for i in range(4)]
    taken = {t[0] for t in safe_spots}
    free = [t for t in targets if t[0] not in taken]
    visible = [t for t in free if not t[2]]
    hidden = [t for t in free if t[2]]

    safes = Node("Safes", None, [])
    safe_targets = []
    for (colour, tint), (path, pos, _) in zip(SAFE_COLOURS, safe_spots):
        s = safes.add(safe_node(colour, tint, pos, 0.0))
        if with_safe_controllers:
            s.components.append({"type": "SafeController"})
        safe_targets.append(s.path + "/Spawn Target")

    items = Node("Collectables", None, [])
    made = collectables()
    fields = {}
    for key, value in made.items():
        if isinstance(value, list):
            fields[key] = [items.add(v).path for v in value]
        else:
            fields[key] = items.add(value).path
    # Each collectable starts at the manager's feet; the setup moves it to its target.

    notes = {}
    for colour, _ in SAFE_COLOURS:
        n = items.add(note_node(colour))
        notes[colour] = n.path

    spawn, spawn_yaw = marker(house, "Ground Floor/Enemy Room/Enemy Spawn")
    enemies = Node("Enemies", None, [])
    maid = enemies.add(PrefabNode("Maid", "Maid", active=False, tag="Maid", position=spawn))
    loli = enemies.add(PrefabNode("Girl Ghost", "GirlGhost", active=False, tag="Loli",
                                  position=(spawn[0] + 0.5, spawn[1], spawn[2]),
                                  child_settings=enemy_parts.loli_child_settings()))
    kotil = enemies.add(PrefabNode("Kotil", "Kotil", active=False, tag="Enemy", position=(spawn[0] - 0.5, spawn[1], spawn[2]),
                                   settings=enemy_parts.kotil_settings(house, house_root)))
    merged = enemies.add(PrefabNode("Merged Bodies", "MergedBodies", active=False, tag="Enemy",
                                    position=(spawn[0], spawn[1], spawn[2] + 0.5),
                                    settings=enemy_parts.merged_settings(house, house_root)))

    roots = []
    if tutorial is None:
        roots.append(Node("Tutorial", None, [], active=False))
        tutorial = "Tutorial"

    # Safe spots go to the safe list; hidden targets hold the potion; the notes share out the rest.
    colour_lists = {c: [] for c, _ in SAFE_COLOURS}
    for i, t in enumerate(visible):
        colour_lists[SAFE_COLOURS[i % 4][0]].append(full(t[0]))

    manager = {
        "type": "GameManager",
        "Tutorial": tutorial,
        "StarterDoor": full(DOORS + "/Starter Door"),
        "NormalDoor": full(DOORS + "/Normal Door"),
        "MyMiad": maid.path, "MyLoli": loli.path, "MyKotil": kotil.path, "MergedBodies": merged.path,
        "ObjectSpawnTarget": [full(t[0]) for t in free],
        "ObjectSpawnTarget_Visible": [full(t[0]) for t in visible],
        "ObjectSpawnTarget_Safe": safe_targets,
        "ObjectSpawnTarget_HealthPoison": [full(t[0]) for t in hidden] or [full(t[0]) for t in visible],
    }
    manager.update(fields)
    for colour, _ in SAFE_COLOURS:
        manager["%sSafeBoxController" % colour] = "Safes/%s Safe" % colour
        manager["%sSafeBoxPassword" % colour] = notes[colour]
        manager["%sSafeBoxPasswordText" % colour] = notes[colour] + "/Code"
        manager["ObjectSpawnTarget_%sSafeBoxPassword" % colour] = colour_lists[colour]
    if real_safes is not None:
        # The house's real safes (tools/house/safes.py) answer for the safe fields: no stand-ins.
        manager.update(real_safes)
        manager["ObjectSpawnTarget"] = [full(t[0]) for t in targets]
        manager["ObjectSpawnTarget_Visible"] = [full(t[0]) for t in targets if not t[2]]
        items.children = [c for c in items.children if not c.name.endswith("Safe Code Note")]
    for key, path in (("BookOfCursesButton", book_button), ("BookOfCursesNotification", badge),
                      ("BookOfCursesTextNotification", badge_text), ("ResumeButton", resume_button),
                      ("PauseButton", pause_button), ("BookOfCursesBackButton", book_back_button)):
        if path:
            manager[key] = path
    # Fields the scene's other parts own (the book, the tools, the pause panel).
    manager.update(extra_fields or {})
    roots.append(Node("Game Manager", None, [manager]))
    if real_safes is not None:
        return roots + [items, enemies]
    return roots + [items, safes, enemies]


def load_house():
    with open(os.path.join(ROOT, "content", "prefabs", "House.json"), encoding="utf-8") as f:
        return json.load(f)


def playthrough_house():
    """The test scene: the real house, the player at its start and the playthrough nodes."""
    from player import hud, player_rig, setting_manager

    house = load_house()
    start, yaw = marker(house, "Markers/Player Start")
    inst = Node("House", None, [])
    inst.prefab = "House"
    shell = Node("Scene Shell", None, [{"type": "SceneShellManager", "Loading": "HUD/Loading Panel"}])
    return [shell, inst, player_rig(start, yaw), hud(), setting_manager()] + game_manager_nodes(house)


def write(path, name, roots):
    scene = {"name": name, "objects": []}
    for r in roots:
        o = {"prefab": r.prefab, "name": r.name} if getattr(r, "prefab", None) else r.to_json()
        scene["objects"].append(o)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    # Named "Game" so that the manager runs its whole setup in the tests.
    write(os.path.join(ROOT, "tests", "fixtures", "scenes", "PlaythroughHouse.json"), "Game", playthrough_house())


if __name__ == "__main__":
    main()
