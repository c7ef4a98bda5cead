#!/usr/bin/env python3
"""Writes the front end's scene files: content/scenes/Logo.json and Menu.json (plus the shell of
Story until its own content exists; the Game scene is tools/scenes/build_game.py's). Run from the repository root:
    python3 tools/scenes/build_front_end.py
The scene files are what the game loads; this tool only saves typing them by hand."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui import (ASH, BLOOD, BONE, INK, Node, button, event, fix_slider_paths, image, label, rect, slider, stretch,
                write_scene)
from translations import LANGUAGES, NATIVE_NAMES, english, table_entries

SCENES = os.path.join(os.path.dirname(__file__), "..", "..", "content", "scenes")
MENU = "Menu Manager"
LOC = "Localization"


def switch(path, op):
    return event(path, "ActivationSwitch", op)


def menu_op(op):
    return event(MENU, "MenuManager", op)


def panel(name, size=(1100, 820), active=False, title=None):
    p = Node(name, rect((0.5, 0.5), None, (0, 0), size), [image([0.045, 0.035, 0.04, 0.96], "rounded"),
                                                          {"type": "ActivationSwitch"}], active=active)
    if title:
        p.add(Node("Title", rect((0.5, 1), None, (0, -70), (size[0] - 80, 90)), [label(title, 56, BLOOD, bold=True)]))
    return p


def loading_panel():
    p = Node("Loading Panel", stretch(), [image([0, 0, 0, 1]), {"type": "ActivationSwitch"}], active=False)
    p.add(Node("Text", rect((0.5, 0.5), None, (0, 0), (900, 120)), [label("Loading...", 56, BONE)]))
    return p


def localize(root, manager_path, table=None):
    """Connects every label whose text is a table key; returns the connection paths."""
    from translations import TABLE
    table = TABLE if table is None else table
    paths = []
    for n in root.walk():
        for c in list(n.components):
            if c.get("type") == "Label" and (c["Text"] in table or c.get("Key")):
                key = c.pop("Key", None) or c["Text"]
                c["Text"] = english(key)
                n.components.append({"type": "LocalizationConnection", "localizationManager": manager_path,
                                     "MyText": n.path, "DefaultValue": key})
                paths.append(n.path)
    return paths


def build_menu():
    canvas = Node("Canvas", None, [{"type": "Canvas", "ReferenceResolution": [1920, 1080],
                                    "MatchWidthOrHeight": 0.5}, {"type": "InputReceiver"}])
    canvas.add(Node("Background", stretch(), [image([0.035, 0.025, 0.03, 1])]))
    canvas.add(Node("Glow", rect((0, 0), (1, 0.6), (0, 0), (0, 0), (0.5, 0)),
                    [image([0.35, 0.02, 0.03, 0.55], "gradient")]))
    canvas.add(Node("Title", rect((0, 1), None, (120, -170), (1500, 170), (0, 0.5)),
                    [label("MARROWMERE", 132, BLOOD, "MiddleLeft", bold=True, Wrap=False)]))
    canvas.add(Node("Tagline", rect((0, 1), None, (128, -262), (1100, 60), (0, 0.5)),
                    [label("· · ·", 40, ASH, "MiddleLeft")]))

    main = canvas.add(Node("Main Menu", rect((0, 0.5), None, (120, -90), (560, 760), (0, 0.5))))
    y = 280
    entries = [
        ("Story Button", "Story", [menu_op("PlayStory")]),
        ("Play Button", "Play", [switch("Canvas/Difficulty Panel", "Show")]),
        ("Settings Button", "Settings", [switch("Canvas/Settings Panel", "Show"), menu_op("Setting"),
                                         menu_op("ControlSetting"), menu_op("AudioSetting")]),
        ("Language Button", "Language", [switch("Canvas/Language Panel", "Show")]),
        ("Info Button", "Info", [switch("Canvas/Info Panel", "Show")]),
        ("Exit Button", "Exit", [menu_op("ExitSetting")]),
    ]
    for name, text, events in entries:
        main.add(button(name, text, (280, y), (520, 100), events))
        y -= 120

    # Difficulty choice with the finished marks.
    diff = canvas.add(panel("Difficulty Panel", (1000, 860), title="Choose the night"))
    y = 190
    for mode in ["Easy", "Normal", "Hard", "Deadly"]:
        b = diff.add(button(mode + " Button", None, (0, y), (760, 112), [menu_op("PlayMode" + mode)]))
        b.add(Node("Text", rect((0, 0.5), None, (40, 0), (420, 100), (0, 0.5)), [label(mode, 48, BONE, "MiddleLeft")]))
        done = b.add(Node(mode + " Done", rect((1, 0.5), None, (-30, 0), (300, 100), (1, 0.5)), []))
        done.add(Node("Mark", rect((0, 0.5), None, (0, 0), (60, 80), (0, 0.5)), [label("✔", 48, BLOOD)]))
        done.add(Node("Text", rect((1, 0.5), None, (0, 0), (240, 80), (1, 0.5)),
                      [label("Finished", 34, ASH, "MiddleRight")]))
        y -= 132
    diff.add(button("Back Button", "Back", (0, -350), (360, 86), [switch("Canvas/Difficulty Panel", "Hide")],
                    back=True, font=36))

    # Settings: controls and sound.
    settings = canvas.add(panel("Settings Panel", (1280, 900), title="Settings"))
    settings.add(button("Controls Tab", "Controls", (-220, 290), (400, 80),
                        [switch("Canvas/Settings Panel/Controls Panel", "Show"),
                         switch("Canvas/Settings Panel/Sound Panel", "Hide"), menu_op("ControlSetting")], font=36))
    settings.add(button("Sound Tab", "Sound", (220, 290), (400, 80),
                        [switch("Canvas/Settings Panel/Sound Panel", "Show"),
                         switch("Canvas/Settings Panel/Controls Panel", "Hide"), menu_op("AudioSetting")], font=36))

    controls = settings.add(Node("Controls Panel", rect((0.5, 0.5), None, (0, -40), (1180, 560)),
                                 [{"type": "ActivationSwitch"}]))
    controls.add(Node("Sensitivity Label", rect((0.5, 1), None, (0, -30), (1000, 60)),
                      [label("Look sensitivity", 38, BONE)]))
    controls.add(slider("Sensitivity Slider", (0, 180), (760, 44), value=0.2))
    controls.add(Node("Layout Label", rect((0.5, 1), None, (0, -190), (1000, 60)), [label("Joystick layout", 38, BONE)]))
    for side, x in [("Left", -250), ("Right", 250)]:
        box = controls.add(Node(side + " Side", rect((0.5, 0.5), None, (x, -20), (380, 130)),
                                [image([0.12, 0.09, 0.1, 1], "rounded")]))
        for what in ["Move", "Look"]:
            box.add(Node("Joystick " + what + " " + side, stretch(10), [label(what, 42, BLOOD, bold=True),
                                                                        {"type": "ActivationSwitch"}],
                         active=(what == "Move") == (side == "Left")))
    swap = [switch("Canvas/Settings Panel/Controls Panel/%s Side/Joystick %s %s" % (s, w, s), "Toggle")
            for s in ["Left", "Right"] for w in ["Move", "Look"]]
    controls.add(button("Swap Button", "Swap sides", (0, -140), (420, 80), swap, font=34))
    controls.add(button("Save Button", "Save", (-230, -240), (400, 80), [menu_op("ControlSettingSave")], font=34))
    controls.add(button("Reset Button", "Reset", (230, -240), (400, 80), [menu_op("ControlResetSetting")], font=34))

    sound = settings.add(Node("Sound Panel", rect((0.5, 0.5), None, (0, -40), (1180, 560)),
                              [{"type": "ActivationSwitch"}], active=False))
    y = 210
    for key, name in [("Game", "Game Sound"), ("Music", "Music Sound"), ("Footsteps", "Footsteps Sound"),
                      ("Breath", "Breath Sound")]:
        sound.add(Node(name + " Label", rect((0.5, 0.5), None, (-330, y), (380, 60), (0.5, 0.5)),
                       [label(key, 38, BONE, "MiddleRight")]))
        sound.add(slider(name + " Slider", (170, y), (560, 44)))
        y -= 100
    sound.add(button("Save Button", "Save", (-230, -240), (400, 80), [menu_op("AudioSettingSave")], font=34))
    sound.add(button("Reset Button", "Reset", (230, -240), (400, 80), [menu_op("AudioResetSetting")], font=34))
    settings.add(button("Close Button", "Close", (0, -390), (360, 80),
                        [menu_op("Resume"), switch("Canvas/Settings Panel", "Hide")], back=True, font=34))

    # Languages, each named in itself, with the mark of the chosen one.
    langs = canvas.add(panel("Language Panel", (1200, 900), title="Language"))
    icons = {}
    for i, (lang, native) in enumerate(zip(LANGUAGES, NATIVE_NAMES)):
        col, row = i % 2, i // 2
        b = langs.add(button(lang + " Button", None, (-270 + 540 * col, 230 - row * 118), (500, 100),
                             [event(LOC, "LocalizationManager", lang)]))
        b.add(Node("Text", rect((0, 0.5), None, (40, 0), (380, 90), (0, 0.5)), [label(native, 42, BONE, "MiddleLeft")]))
        icon = b.add(Node(lang + " Select Icon", rect((1, 0.5), None, (-30, 0), (70, 80), (1, 0.5)),
                          [label("✔", 46, BLOOD)], active=(lang == "English")))
        icons[lang + "SelectIcon"] = icon.path
    langs.add(button("Close Button", "Close", (0, -380), (360, 80), [switch("Canvas/Language Panel", "Hide")],
                     back=True, font=34))

    info = canvas.add(panel("Info Panel", (1200, 860), title="Info"))
    info.add(Node("Info Text", rect((0.5, 0.5), None, (0, 110), (1000, 300)),
                  [label("Info text", 36, BONE, "MiddleCenter", Key="Info text")]))
    info.add(button("Website Button", "Website", (-360, -150), (330, 86), [menu_op("Info")], font=32))
    info.add(button("Privacy Button", "Privacy policy", (0, -150), (330, 86), [menu_op("PrivacyPolicy")], font=30))
    info.add(button("Bug Report Button", "Report a bug", (360, -150), (330, 86), [menu_op("BugReport")], font=30))
    info.add(button("Back Button", "Back", (0, -320), (360, 80), [switch("Canvas/Info Panel", "Hide")], back=True,
                    font=34))
    canvas.add(loading_panel())
    fix_slider_paths(canvas)

    connections = localize(canvas, LOC)
    from translations import TABLE
    localization = Node(LOC, None, [{
        "type": "LocalizationManager",
        "AllLanguageSelectIcon": icons,
        "AllLocalizationID": table_entries(list(TABLE.keys())),
        "AllLocalizationConnection": connections,
    }])
    d = "Canvas/Difficulty Panel/"
    s = "Canvas/Settings Panel/"
    c = s + "Controls Panel/"
    manager = Node(MENU, None, [{
        "type": "MenuManager",
        "Loading": "Canvas/Loading Panel",
        "PlayButton": "Canvas/Main Menu/Play Button",
        "StoryButton": "Canvas/Main Menu/Story Button",
        "LanguagePanel": "Canvas/Language Panel",
        "EasyDone": d + "Easy Button/Easy Done",
        "NormalDone": d + "Normal Button/Normal Done",
        "HardDone": d + "Hard Button/Hard Done",
        "DeadlyDone": d + "Deadly Button/Deadly Done",
        "JoystickRotationSensitivitySlider": c + "Sensitivity Slider",
        "JoystickMoveRight": c + "Right Side/Joystick Move Right",
        "JoystickLookRight": c + "Right Side/Joystick Look Right",
        "JoystickMoveLeft": c + "Left Side/Joystick Move Left",
        "JoystickLookLeft": c + "Left Side/Joystick Look Left",
        "GameSoundSlider": s + "Sound Panel/Game Sound Slider",
        "MusicSoundSlider": s + "Sound Panel/Music Sound Slider",
        "FootstepsSoundSlider": s + "Sound Panel/Footsteps Sound Slider",
        "BreathSoundSlider": s + "Sound Panel/Breath Sound Slider",
        "InfoText": "Canvas/Info Panel/Info Text",
    }])
    music = Node("Menu Music", None, [{"type": "AudioSource", "Clip": "menu_ambience", "Loop": True,
                                       "PlayOnAwake": True, "Volume": 0.8, "Group": "Music"}])
    return [manager, localization, music, canvas]


def build_logo():
    canvas = Node("Canvas", None, [{"type": "Canvas", "ReferenceResolution": [1920, 1080],
                                    "MatchWidthOrHeight": 0.5}])
    canvas.add(Node("Background", stretch(), [image([0, 0, 0, 1])]))
    logo = canvas.add(Node("Logo", rect((0.5, 0.5), None, (0, 0), (1400, 700)),
                           [{"type": "ClipPlayer", "Clips": ["Logo"], "DefaultClip": "Logo",
                             "PlayAutomatically": False}]))
    logo.add(Node("Eye", rect((0.5, 0.5), None, (0, 120), (260, 260)), [image([0.62, 0.05, 0.06, 0], "ring")]))
    logo.add(Node("Pupil", rect((0.5, 0.5), None, (0, 120), (70, 70)), [image([0.86, 0.82, 0.74, 0], "circle")]))
    logo.add(Node("Title", rect((0.5, 0.5), None, (0, -120), (1400, 160)),
                  [label("MARROWMERE", 120, [0.86, 0.82, 0.74, 0], bold=True)]))
    logo.add(Node("Sting", None, [{"type": "AudioSource", "Clip": "logo_sting", "PlayOnAwake": True,
                                   "Volume": 0.9, "Group": "Effects"}]))
    canvas.add(loading_panel())
    manager = Node("Logo Manager", None, [{"type": "LogoManager", "MyLogoAnimation": "Canvas/Logo",
                                           "Loading": "Canvas/Loading Panel"}])
    return [manager, canvas]


def build_shell(name, text):
    """A scene whose content comes later: a line of text and the way back to the menu."""
    canvas = Node("Canvas", None, [{"type": "Canvas", "ReferenceResolution": [1920, 1080],
                                    "MatchWidthOrHeight": 0.5}, {"type": "InputReceiver"}])
    canvas.add(Node("Background", stretch(), [image([0.03, 0.02, 0.025, 1])]))
    canvas.add(Node("Text", rect((0.5, 0.5), None, (0, 80), (1400, 200)), [label(text, 48, BONE)]))
    canvas.add(button("Menu Button", "Back", (0, -160), (420, 96),
                      [event("Scene Shell", "SceneShellManager", "ReturnToMenu")], back=True))
    canvas.add(loading_panel())
    manager = Node("Scene Shell", None, [{"type": "SceneShellManager", "Loading": "Canvas/Loading Panel"}])
    return [manager, canvas]


def main():
    write_scene(os.path.join(SCENES, "Menu.json"), "Menu", build_menu())
    write_scene(os.path.join(SCENES, "Logo.json"), "Logo", build_logo())
    write_scene(os.path.join(SCENES, "Story.json"), "Story", build_shell("Story", "The story of the house is told here."))


if __name__ == "__main__":
    main()
