"""The player's action panel (the aim's selection icon and the one action button) and the
interaction test room tests/fixtures/scenes/InteractionRoom.json.
Run from the repository root to rewrite the room: python3 tools/scenes/actions.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui import BONE, INK, Node, event, image, label, rect, stretch

HUD = "HUD"
ACTIONS = HUD + "/Player Action"       # PlayerManager.PlayerJoystickPlayerAction: off while hidden
PANEL = ACTIONS + "/Action Panel"      # shown by the aim while something is selected
SOUNDS = HUD + "/Action Sounds"        # outside the panel, so a sound outlives the panel's hiding

# name, field, short text, ring colour: one icon shows what a tap would do.
ICONS = [
    ("Hand Icon", "HandIcon", "Take", [0.86, 0.82, 0.74, 1]),
    ("Door Icon", "DoorIcon", "Door", [0.80, 0.62, 0.40, 1]),
    ("Light Switch Icon", "LightSwitchIcon", "Light", [1.00, 0.86, 0.45, 1]),
    ("Wardrobe Icon", "WardrobeIcon", "Hide", [0.55, 0.70, 0.85, 1]),
    ("Bed Icon", "BedIcon", "Hide", [0.60, 0.55, 0.85, 1]),
    ("Heal Icon", "HealIcon", "Heal", [0.45, 0.85, 0.45, 1]),
    ("Curtain Icon", "CurtainIcon", "Curtain", [0.85, 0.45, 0.50, 1]),
]

# field, object name, generated clip
SOUND_LIST = [
    ("OpenDoor", "Open Door", "door_creak"),
    ("CloseDoor", "Close Door", "door_creak"),
    ("OpenDrawer", "Open Drawer", "click"),
    ("CloseDrawer", "Close Drawer", "click"),
    ("ClickLightSwitch", "Click Light Switch", "click"),
    ("WardrobeGo", "Wardrobe Go", "door_creak"),
    ("WardrobeBack", "Wardrobe Back", "door_creak"),
    ("BedGo", "Bed Go", "footstep_wood_2"),
    ("BedBack", "Bed Back", "footstep_wood_4"),
    ("Healing", "Healing", "pickup_chime"),
    ("OpenCurtain", "Open Curtain", "footstep_wood_1"),
    ("CloseCurtain", "Close Curtain", "footstep_wood_1"),
]


def _icon(name, text, colour):
    icon = Node(name, stretch(), [], active=False)
    icon.add(Node("Ring", stretch(14), [image(colour, "ring", RaycastTarget=False)]))
    # The word's box fits inside the ring's hole (radius about 60 of the panel's 180), so a long
    # word ("Nehmen", "Vorhang") shrinks instead of running over the ring.
    icon.add(Node("Text", rect((0.5, 0.5), None, (0, 0), (104, 48)),
                  [label(text, 34, colour, bold=True, Wrap=False, BestFit=True, BestFitMinSize=12, RaycastTarget=False)]))
    return icon


def action_panel(canvas, game_manager=None, safe_box_manager=None):
    """Adds "Player Action" (the aim and the action panel) and the action sounds to the HUD
    canvas; returns the "Player Action" node. `game_manager` is the path of the GameManager's
    object, `safe_box_manager` that of the safe screen's SafeInputManager (none yet)."""
    actions = canvas.add(Node("Player Action", stretch(), []))
    # Right-hand thumb, left of the lantern button and above the crouch button.
    panel = actions.add(Node("Action Panel", rect((1, 0), None, (-370, 330), (180, 180)), [
        image([0.08, 0.06, 0.07, 0.6], "circle"),
        {"type": "Button", "NormalColor": [1, 1, 1, 1], "HighlightedColor": [1.2, 1.1, 1.0, 1],
         "PressedColor": [0.7, 0.6, 0.55, 1], "DisabledColor": [0.5, 0.5, 0.5, 0.6],
         "OnClick": [event(PANEL, "PlayerActionConnection", "PlayerActionActivate")]},
    ], active=False))
    for name, _, text, colour in ICONS:
        panel.add(_icon(name, text, colour))

    sounds = canvas.add(Node("Action Sounds", None, []))
    for _, obj, clip in SOUND_LIST:
        sounds.add(Node(obj, None, [{"type": "AudioSource", "Clip": clip, "Group": "Effects", "Loop": False,
                                     "Volume": 0.8}]))

    connection = {"type": "PlayerActionConnection", "MyGameManager": game_manager,
                  "SafeBoxManager": safe_box_manager}
    for name, field, _, _ in ICONS:
        connection[field] = PANEL + "/" + name
    for field, obj, _ in SOUND_LIST:
        connection[field] = SOUNDS + "/" + obj
    panel.components.append(connection)
    actions.components.append({"type": "PlayerActionSystem", "MyPlayerManager": "Player", "PlayerAction": PANEL,
                               "Crosshair": HUD + "/Crosshair"})
    actions.components.append({"type": "PickupHighlightSystem"})
    return actions


# --- the interaction test room ---------------------------------------------------------------

EYE = 1.75  # camera height of the player standing at the origin


def _box(name, centre, size, tag=None, trigger=False, extra=()):
    n = Node(name, None, [{"type": "BoxCollider", "Size": [1, 1, 1], "IsTrigger": trigger}, *extra], tag=tag)
    n.position = centre
    n.scale = size
    return n


def book_button(canvas, events=()):
    """The Book of Curses button (top right, hidden until the game shows it) with its badge, the
    number of pages that can be activated now. `events` open the book."""
    book = canvas.add(Node("Book Button", rect((1, 1), None, (-200, -80), (120, 120)), [
        image([0.32, 0.07, 0.06, 0.9], "rounded"),
        {"type": "Button", "NormalColor": [1, 1, 1, 1], "HighlightedColor": [1.2, 1.05, 1.0, 1],
         "PressedColor": [0.7, 0.6, 0.55, 1], "DisabledColor": [0.5, 0.5, 0.5, 0.6], "OnClick": list(events)},
    ], active=False))
    # A closed book drawn with plain shapes: cover, pages' edge and a clasp.
    book.add(Node("Cover", rect((0.5, 0.5), None, (-4, 0), (64, 80)),
                  [image([0.12, 0.03, 0.03, 1], "rounded", RaycastTarget=False)]))
    book.add(Node("Pages", rect((0.5, 0.5), None, (30, 0), (10, 72)),
                  [image([0.86, 0.82, 0.74, 1], "white", RaycastTarget=False)]))
    book.add(Node("Clasp", rect((0.5, 0.5), None, (-4, 0), (22, 22)),
                  [image([0.62, 0.05, 0.06, 1], "circle", RaycastTarget=False)]))
    badge = book.add(Node("Badge", rect((1, 1), None, (0, 0), (50, 50)),
                          [image([0.62, 0.05, 0.06, 1], "circle", RaycastTarget=False)], active=False))
    badge.add(Node("Count", stretch(), [label("0", 28, BONE, RaycastTarget=False)]))
    return book


def interaction_room():
    from player import hud, player_rig, setting_manager

    canvas = hud()
    # Until player.py builds the panel itself, put it in place of the empty node.
    for i, child in enumerate(canvas.children):
        if child.name == "Player Action" and not child.components:
            canvas.children.pop(i)
            action_panel(canvas)
            canvas.children.insert(i, canvas.children.pop(-2))
            break
    for node in canvas.walk():
        for c in node.components:
            if c.get("type") == "PlayerActionConnection":
                c["MyGameManager"] = "Game Manager"
    book_button(canvas)

    room = Node("Room", None, [])
    floor = room.add(_box("Floor", (0, -0.25, 0), (60, 0.5, 60)))
    floor.components.append({"type": "MeshRenderer", "Mesh": "box", "Material": "wood-floor", "WorldUV": True})
    # Each target in its own direction from the eye; near faces at the distances the names say.
    room.add(_box("Door 2.3", (0, EYE, 2.35), (1.0, 2.0, 0.1), tag="Door",
                  extra=[{"type": "Door_Interaction", "rotateAngle": 90, "speed": 2}]))
    room.add(_box("Door 2.5", (2.55, EYE, 0), (0.1, 2.0, 1.0), tag="Door"))
    outline = {"type": "OutlineHighlight"}  # what the game's pickups carry for the aim
    room.add(_box("Heal Bottle", (0, EYE, -1.5), (0.3, 0.3, 0.3), tag="Heal",
                         extra=[{"type": "HealConnection", "HealAmount": 50}, dict(outline)]))
    room.add(_box("Portal Eyes Spell 1", (-1.5, EYE, 0), (0.3, 0.3, 0.3), tag="Book of Curses Tool",
                  extra=[dict(outline)]))
    # A room-sized trigger area tagged like a door stands between the eye and a listed item.
    room.add(_box("Area Trigger", (1.0, EYE, 1.0), (0.8, 0.8, 0.8), tag="Door", trigger=True))
    room.add(_box("Jar Box", (1.6, EYE, 1.6), (0.3, 0.3, 0.3), tag="Book of Curses Tool"))
    room.add(_box("Maid", (-4.24, EYE, 4.24), (0.5, 1.8, 0.5), tag="Maid"))

    manager = Node("Game Manager", None, [{
        "type": "GameManager", "BookOfCursesButton": HUD + "/Book Button",
        "BookOfCursesNotification": HUD + "/Book Button/Badge",
        "BookOfCursesTextNotification": HUD + "/Book Button/Badge/Count"}])
    shell = Node("Scene Shell", None, [{"type": "SceneShellManager", "Loading": "HUD/Loading Panel"}])
    # Facing the door out of reach: nothing is selected at start.
    return [shell, room, player_rig((0, 0, 0), 90.0), canvas, setting_manager(), manager]


def main():
    from ui import write_scene

    root = os.path.join(os.path.dirname(__file__), "..", "..")
    write_scene(os.path.join(root, "tests", "fixtures", "scenes", "InteractionRoom.json"), "InteractionRoom",
                interaction_room())


if __name__ == "__main__":
    main()
