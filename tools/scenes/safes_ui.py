"""The combination safes' dial screens on the HUD: one panel per safe (three number fields, a
turn button under each, confirm and close), and the object carrying the safes' shared input
flags (SafeInputManager) and their sounds (SafeAudioManager)."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui import ASH, BONE, INK, Node, button, event, image, label, modal, rect, stretch

SCREENS = "Safe Screens"  # under the HUD canvas

# name, generated clip, volume
SOUNDS = [
    ("InteractSound", "click", 0.6),
    ("SafeClick", "clock_tick", 0.7),
    ("LockRattle", "door_creak", 0.8),
    ("BoltUnlock", "click", 0.9),
    ("HandleSpin", "clock_tick", 0.8),
    ("SafeDoorOpen", "door_creak", 0.9),
]

# field, turn button text (the first and third count up, the second down)
FIELDS = [("first", "+"), ("second", "-"), ("third", "+")]


def screens_path(hud="HUD"):
    """Path of the object with SafeInputManager: the action panel's SafeBoxManager."""
    return hud + "/" + SCREENS


def safe_screens(canvas, safes):
    """Adds "Safe Screens" to the HUD canvas node: the shared managers and one hidden dial screen
    per safe. `safes` is a list of (colour name, SafeController object path). Returns a dict
    colour -> the screen's references, to be written into that safe's SafeController."""
    root = canvas.add(Node(SCREENS, stretch(), [
        {"type": "SafeInputManager"},
        {"type": "SafeAudioManager", "mixerGroup": "Effects",
         "sounds": [{"name": n, "clip": c, "volume": v, "volumeVariance": 0.1, "pitch": 1.0, "pitchVariance": 0.1,
                     "loop": False} for n, c, v in SOUNDS]},
    ]))
    refs = {}
    for colour, controller in safes:
        refs[colour] = _screen(root, colour, controller)
    return refs


def _screen(root, colour, controller):
    screen = root.add(Node(colour + " Safe Screen", stretch(), [image([0.0, 0.0, 0.0, 0.72]), modal(0)], active=False))
    box = screen.add(Node("Dial Box", rect((0.5, 0.5), None, (0, 0), (980, 620)), [image([0.08, 0.06, 0.07, 1], "rounded")]))
    box.add(Node("Title", rect((0.5, 1), None, (0, -60), (900, 80)), [label(colour + " safe", 48, BONE, bold=True)]))
    refs = {"safeUI": screen.path}
    for i, (field, text) in enumerate(FIELDS):
        x = -300 + 300 * i
        slot = box.add(Node(field.capitalize() + " Number", rect((0.5, 0.5), None, (x, 60), (220, 170)),
                            [image(INK, "rounded")]))
        # The controller greys the fields that are not being dialled.
        slot.add(Node("Value", stretch(10), [label("0", 96, [1, 1, 1, 1], bold=True, Wrap=False)]))
        turn = box.add(button(field.capitalize() + " Turn", text, (x, -110), (180, 110),
                              [event(controller, "SafeController", "UpKey", i + 1)], font=64))
        refs[field + "NumberUI"] = slot.path + "/Value"
        refs[field + "ArrowUI"] = turn.path
    box.add(button("Confirm", "OK", (200, -250), (300, 90), [event(controller, "SafeController", "AcceptKey")]))
    box.add(button("Close", "Close", (-200, -250), (300, 90), [event(controller, "SafeController", "DisableKey")],
                   back=True, text_color=ASH))
    return refs
