#!/usr/bin/env python3
"""The four combination safes of the house (blue, green, black, red) as scene-object dicts in the
format of content/prefabs/House.json, with the spawn targets inside each safe and each safe's code
note and the places the note may be put, and the safes' test room tests/fixtures/scenes/Safes.json.

The safes are a scene root of their own ("Safes"), not part of the House prefab: their controllers
reference the dial screens on the HUD, and a prefab's references stay inside the prefab.

Run from the repository root to rewrite the test room: python3 tools/house/safes.py

A safe (front towards its local -Z, standing on its local origin):
  "<Colour> Safe"                   SafeController, SafeItemController
    "Body"/...                      five metal slabs with colliders
    "Door Pivot"                    hinge edge; tag "Safe Box", Animator "SafeDoor", the door's collider
      "Door Leaf", "Handle", "Dial Mount"/"Dial"/"Knob"
    "Spawn Target <Colour> Safe N"  tagged "Object Spawn Target", inside on the floor of the safe
    "Safe Trigger"                  SafeTrigger volume in front, where the player stands to dial
Each note is "<Colour> Safe Code Note" (a paper slip) with "Text" (a WorldLabel), and may be put at
"Safes/Note Targets/Spawn Target <Colour> Safe Note N".
"""

import math
import os
import sys

W, H, D = 0.6, 0.7, 0.55   # outer size of a safe, metres
WALL = 0.04                # thickness of the body's slabs
DOOR_T = 0.04

ROOT = "Safes"

# colour, tint, where it stands (world floor point), the way its front faces (world x, z)
SAFES = [
    ("Blue", [0.22, 0.32, 0.62, 1], (4.58, 0.0, 11.1), (-1, 0)),    # library, against the east wall
    ("Green", [0.2, 0.46, 0.26, 1], (15.58, 0.0, 12.35), (-1, 0)),  # kitchen, east wall by the north corner
    ("Black", [0.08, 0.08, 0.09, 1], (0.42, 3.0, 4.2), (1, 0)),     # master bedroom, west wall
    ("Red", [0.58, 0.08, 0.07, 1], (15.58, 3.0, 1.2), (-1, 0)),     # bedroom 2, east wall by the window
]

# Floor spots, each a few rooms away from its safe, where the setup may put each note.
NOTE_TARGETS = {
    "Blue": [(5.6, 3.01, 1.0), (12.0, 0.01, 5.5)],       # master bedroom's east side; dining room
    "Green": [(1.0, 0.01, 1.0), (1.0, 3.01, 13.0)],       # living room; bedroom 3
    "Black": [(15.5, 0.01, 0.6), (13.0, 3.01, 13.0)],     # dining room; nursery
    "Red": [(4.5, 0.01, 12.9), (13.0, 0.01, 8.3)],        # library's north-east; kitchen
}


def r4(v):
    v = round(float(v), 4)
    return 0.0 if v == 0 else v


def vec(v):
    return [r4(c) for c in v]


def yaw_facing(fx, fz):
    """The yaw that turns a safe's front (local -Z) to face the world direction (fx, fz)."""
    return r4(math.degrees(math.atan2(-fx, -fz)) % 360.0)


def node(name, pos=(0, 0, 0), rot=None, scale=None, tag=None, components=None, children=None, active=True):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if any(abs(c) > 1e-9 for c in pos):
        o["position"] = vec(pos)
    if rot and any(abs(c) > 1e-9 for c in rot):
        o["rotation"] = vec(rot)
    if scale is not None:
        o["scale"] = vec(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def slab(name, center, size, material="house-metal", tint=None, collider=True):
    comps = [{"type": "MeshRenderer", "Mesh": "box", "Material": material}]
    if tint is not None:
        comps[0]["Tint"] = vec(tint)
    if collider:
        comps.append({"type": "BoxCollider", "Size": [1, 1, 1]})
    return node(name, center, scale=size, components=comps)


def safe(colour, tint, position, yaw, path, screen, screens, opened=(), trigger=None):
    """One safe. `path` is where its root will sit in the scene, `screen` the references of its
    dial screen (safes_ui.safe_screens) and `screens` the path of the SafeInputManager.
    `trigger` overrides the centre and size of the volume in front (a safe raised on a stand)."""
    name = colour + " Safe"
    body = node("Body", (0, 0, 0), children=[
        slab("Back", (0, H / 2, D / 2 - WALL / 2), (W, H, WALL), tint=tint),
        slab("Left", (-W / 2 + WALL / 2, H / 2, 0), (WALL, H, D), tint=tint),
        slab("Right", (W / 2 - WALL / 2, H / 2, 0), (WALL, H, D), tint=tint),
        slab("Top", (0, H - WALL / 2, 0), (W, WALL, D), tint=tint),
        slab("Bottom", (0, WALL / 2, 0), (W, WALL, D), tint=tint),
    ])
    # The door hangs on its left edge (seen from the front) and swings outwards by +105 degrees.
    leaf_w, leaf_h = W - 0.02, H - 0.02
    pivot = node("Door Pivot", (-W / 2 + 0.01, H / 2, -D / 2 + DOOR_T), tag="Safe Box", components=[
        {"type": "Animator", "Controller": "SafeDoor"},
        {"type": "BoxCollider", "Center": vec((leaf_w / 2, 0, -DOOR_T / 2)), "Size": vec((leaf_w, leaf_h, DOOR_T))},
    ], children=[
        slab("Door Leaf", (leaf_w / 2, 0, -DOOR_T / 2), (leaf_w, leaf_h, DOOR_T), tint=tint, collider=False),
        node("Handle", (leaf_w * 0.78, -0.05, -DOOR_T - 0.02), children=[
            slab("Grip", (0, 0, 0), (0.14, 0.025, 0.025), collider=False),
        ]),
        # The dial turns about its own z, which the mount lines up with the door's outward normal.
        node("Dial Mount", (leaf_w * 0.45, 0.1, -DOOR_T - 0.005), rot=(90, 0, 0), children=[
            node("Dial", rot=(90, 0, 0), children=[
                node("Knob", rot=(90, 0, 0), scale=(0.13, 0.02, 0.13), components=[
                    {"type": "MeshRenderer", "Mesh": "cylinder", "Material": "house-metal", "Tint": [0.75, 0.72, 0.6, 1]}]),
                slab("Mark", (0, 0.05, -0.012), (0.012, 0.03, 0.006), tint=[0.9, 0.1, 0.05, 1], collider=False),
            ]),
        ]),
    ])
    targets = [node("Spawn Target %s Safe %d" % (colour, i + 1), (x, WALL + 0.005, 0.03), tag="Object Spawn Target")
               for i, x in enumerate((-0.13, 0.13))]
    centre, size = trigger or ((0, 1.1, -D / 2 - 0.6), (1.3, 2.2, 1.2))
    volume = node("Safe Trigger", centre, components=[
        {"type": "BoxCollider", "Size": vec(size), "IsTrigger": True},
        {"type": "SafeTrigger", "_safeItemController": path},
    ])
    controller = {"type": "SafeController", "SafeBoxManager": screens, "safeModel": path + "/Door Pivot",
                  "safeDial": path + "/Door Pivot/Dial Mount/Dial", "safeAnimationName": "SafeDoorOpen",
                  "beforeAnimationStart": 1.0, "beforeOpenDoor": 0.5, "isTriggerInteraction": False,
                  "safeOpened": list(opened)}
    controller.update(screen)
    return node(name, position, rot=(0, yaw, 0), components=[
        controller, {"type": "SafeItemController", "_safeController": path},
    ], children=[body, pivot] + targets + [volume])


def note(colour, position):
    """A code slip lying flat; the setup writes the code into its WorldLabel and moves it."""
    return node(colour + " Safe Code Note", position, children=[
        slab("Paper", (0, 0.002, 0), (0.16, 0.004, 0.11), material="house-paper", collider=False),
        node("Text", (0, 0.0045, 0), rot=(90, 0, 0), components=[
            {"type": "WorldLabel", "Text": "0-0-0", "FontSize": 72, "Size": [0.15, 0.1], "Color": [0.12, 0.05, 0.04, 1],
             "Bold": True}]),
    ])


def controller_path(colour, root=ROOT):
    return root + "/" + colour + " Safe"


def safes_root(screens_by_colour, screens, root=ROOT, safes=SAFES, opened=None, trigger=None):
    """The "Safes" scene root: the safes, their notes (at their first place) and the note places.
    `screens_by_colour` comes from safes_ui.safe_screens; `opened` maps a colour to extra
    safeOpened handlers."""
    children = []
    for colour, tint, pos, facing in safes:
        children.append(safe(colour, tint, pos, yaw_facing(*facing), controller_path(colour, root),
                             screens_by_colour[colour], screens, (opened or {}).get(colour, ()), trigger))
    for colour, _, _, _ in safes:
        children.append(note(colour, NOTE_TARGETS[colour][0]))
    places = []
    for colour, _, _, _ in safes:
        for i, p in enumerate(NOTE_TARGETS[colour]):
            places.append(node("Spawn Target %s Safe Note %d" % (colour, i + 1), p, tag="Object Spawn Target"))
    children.append(node("Note Targets", children=places))
    return node(root, children=children)


def game_manager_fields(root=ROOT, safes=SAFES):
    """The GameManager settings these safes answer for: each colour's controller object, note and
    note text, the note places, and the spawn targets inside the safes."""
    fields = {"ObjectSpawnTarget_Safe": []}
    for colour, _, _, _ in safes:
        path = controller_path(colour, root)
        note_path = root + "/" + colour + " Safe Code Note"
        fields[colour + "SafeBoxController"] = path
        fields[colour + "SafeBoxPassword"] = note_path
        fields[colour + "SafeBoxPasswordText"] = note_path + "/Text"
        fields["ObjectSpawnTarget_%sSafeBoxPassword" % colour] = [
            root + "/Note Targets/Spawn Target %s Safe Note %d" % (colour, i + 1) for i in range(len(NOTE_TARGETS[colour]))]
        fields["ObjectSpawnTarget_Safe"] += [path + "/Spawn Target %s Safe %d" % (colour, i + 1) for i in range(2)]
    return fields


class Raw:
    """Lets a ready dict stand among tools/scenes Node roots (anything with to_json)."""

    def __init__(self, obj):
        self.obj = obj

    def to_json(self):
        return self.obj


def game_safes(canvas, hud="HUD"):
    """For the "Game" scene: adds the dial screens to the HUD canvas node and returns the "Safes"
    root (a Raw). Also points the action panel's SafeBoxManager at the screens' input flags."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
    from safes_ui import safe_screens, screens_path

    refs = safe_screens(canvas, [(c, controller_path(c)) for c, _, _, _ in SAFES])
    for n in canvas.walk():
        for c in n.components:
            if c.get("type") == "PlayerActionConnection":
                c["SafeBoxManager"] = screens_path(hud)
    return Raw(safes_root(refs, screens_path(hud)))


# --- the test room -------------------------------------------------------------------------------

# Raised so that its door sits at the standing eye (1.75 m) of a player at the origin looking +Z.
FIXTURE_SAFES = [
    ("Blue", [0.22, 0.32, 0.62, 1], (0.0, 1.4, 1.5), (0, -1)),
    ("Red", [0.58, 0.08, 0.07, 1], (8.0, 1.4, 1.5), (0, -1)),
]


def fixture_scene():
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
    from player import hud, player_rig, setting_manager
    from safes_ui import safe_screens, screens_path

    canvas = hud()
    refs = safe_screens(canvas, [(c, controller_path(c)) for c, _, _, _ in FIXTURE_SAFES])
    for n in canvas.walk():
        for c in n.components:
            if c.get("type") == "PlayerActionConnection":
                c["SafeBoxManager"] = screens_path()
    floor = node("Floor", (0, -0.25, 0), scale=(40, 0.5, 40), components=[
        {"type": "MeshRenderer", "Mesh": "box", "Material": "wood-floor", "WorldUV": True},
        {"type": "BoxCollider", "Size": [1, 1, 1]}])
    stands = [slab("Stand " + c, (p[0], 0.7, p[2]), (0.7, 1.4, 0.65), material="house-wood-dark")
              for c, _, p, _ in FIXTURE_SAFES]
    # The designers' handler of the blue safe: a chime when it opens.
    chime = node("Opened Chime", components=[{"type": "AudioSource", "Clip": "pickup_chime", "Group": "Effects"}])
    opened = {"Blue": [{"Target": "Room/Opened Chime", "Component": "AudioSource", "Method": "Play"}]}
    safes = safes_root(refs, screens_path(), safes=FIXTURE_SAFES, opened=opened,
                       trigger=((0, -0.4, -1.5), (1.6, 3.0, 1.8)))
    # Something to find behind the blue door, as the setup would place it.
    blue = safes["children"][0]
    for t in blue["children"]:
        if t["name"] == "Spawn Target Blue Safe 1":
            t["children"] = [node("Portal Eyes Spell", (0, 0.06, 0), scale=(0.1, 0.1, 0.1), tag="Book of Curses Tool",
                                  components=[{"type": "BoxCollider", "Size": [1, 1, 1]}])]
    room = node("Room", children=[floor] + stands + [chime])
    shell = node("Scene Shell", components=[{"type": "SceneShellManager", "Loading": "HUD/Loading Panel"}])
    return [Raw(shell), Raw(room), player_rig((0, 0, 0), 0.0), canvas, setting_manager(), Raw(safes)]


def main():
    import json

    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    scene = {"name": "Safes", "objects": [r.to_json() for r in fixture_scene()]}
    path = os.path.join(root, "tests", "fixtures", "scenes", "Safes.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
