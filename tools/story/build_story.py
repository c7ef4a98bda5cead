#!/usr/bin/env python3
"""Builds the story scene: the camera's walk through the house at dusk, told by the recorded voice
with subtitles in the ten languages, over music, skippable, back to the menu at its end.

    python3 tools/story/build_story.py        # from the repository root

Writes content/scenes/Story.json, content/timelines/Story.json, the clips it plays
(content/animations/Story*.json) and the dusk glass of the windows (content/materials/story-*.json).
The timeline is laid out from the lengths of the recordings in content/sounds/story/ (made by
tools/story/record_voice.py), so run this again after recording."""

import json
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "scenes"))

from story_text import LINES  # noqa: E402
from translations import LANGUAGES, TABLE, table_entries  # noqa: E402
from ui import BLOOD, BONE, WHITE, Node, button, event, image, label, mesh, rect, stretch  # noqa: E402
from build_front_end import loading_panel, localize, panel  # noqa: E402
import pause  # noqa: E402
import spells  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")

MANAGER = "Story Manager"
LOC = "Localization"
TIMELINE = "Story Timeline"
SET = "Story Set"
RIG = SET + "/Camera Rig"
AUDIO = "Story Audio"
SKIP = "Canvas/Skip Button"

TEXTS = {
    "Skip": ["跳过", "Passer", "Überspringen", "Salta", "スキップ", "건너뛰기", "Pular", "Пропустить", "Saltar"],
}
for key in ("Paused", "Resume", "Menu"):
    TEXTS[key] = pause.TEXTS[key]

# --- the recordings --------------------------------------------------------------------------


def ogg_seconds(path):
    """Length of an Ogg Vorbis file: the last page's granule position over the sample rate."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"OggS":
        raise SystemExit("%s: not an Ogg file" % path)
    segments = data[26]
    packet = data[27 + segments:]
    if packet[:7] != b"\x01vorbis":
        raise SystemExit("%s: not Vorbis" % path)
    rate = struct.unpack_from("<I", packet, 12)[0]
    last = data.rfind(b"OggS")
    granule = struct.unpack_from("<q", data, last + 6)[0]
    return granule / float(rate)


def voice_file(language, index):
    return "story/%s/%02d" % (language.lower(), index + 1)


def line_lengths():
    lengths = []
    for i in range(len(LINES)):
        seconds = []
        for lang in LANGUAGES:
            path = os.path.join(CONTENT, "sounds", voice_file(lang, i) + ".ogg")
            if not os.path.exists(path):
                raise SystemExit("%s is missing: run tools/story/record_voice.py" % path)
            seconds.append(ogg_seconds(path))
        lengths.append(max(seconds))
    return lengths


# --- the time line ---------------------------------------------------------------------------

LEAD_IN = 2.5   # the fade-in from black, then the first line
GAP = 1.2       # silence between two lines
END_HOLD = 4.5  # after the last line: the fade to black and the title


def layout():
    lengths = line_lengths()
    starts, t = [], LEAD_IN
    for n in lengths:
        starts.append(round(t, 3))
        t += n + GAP
    duration = round(t - GAP + END_HOLD, 3)
    return starts, [round(n, 3) for n in lengths], duration


def r3(v):
    return round(float(v), 3)


def curve(keys):
    """[(t, v)] with smooth (Catmull-Rom) slopes, flat at both ends: the camera glides through its
    keys instead of stopping at each."""
    out = []
    for i, (t, v) in enumerate(keys):
        if 0 < i < len(keys) - 1:
            (t0, v0), (t1, v1) = keys[i - 1], keys[i + 1]
            slope = (v1 - v0) / (t1 - t0)
        else:
            slope = 0.0
        out.append([r3(t), r3(v), r3(slope), r3(slope)])
    return out


def step_curve(keys):
    """[(t, v)] held until the next key (lights, alpha cuts)."""
    return [[r3(t), r3(v)] for t, v in keys]


def camera_clip(name, poses):
    """poses: [(t, (x, y, z), yaw, pitch)] in seconds from the clip's start, world units and degrees."""
    curves = []
    for axis, i in (("x", 0), ("y", 1), ("z", 2)):
        curves.append({"path": "", "property": "localPosition." + axis,
                       "keys": curve([(t, p[i]) for t, p, _, _ in poses])})
    curves.append({"path": "", "property": "localEulerAngles.y", "keys": curve([(t, yaw) for t, _, yaw, _ in poses])})
    curves.append({"path": "", "property": "localEulerAngles.x", "keys": curve([(t, pitch) for t, _, _, pitch in poses])})
    return {"name": name, "length": r3(poses[-1][0]), "loop": False, "curves": curves}


def shots(starts, duration):
    """The camera's four shots, cut at the silences between lines: the hall and the living room
    (lines 1-3), the corridor and the library with the Book (4-5), the red door opening onto the
    Gate (6-7), the hall at midnight (8)."""
    cut1 = starts[3] - GAP / 2
    cut2 = starts[5] - GAP / 2
    cut3 = starts[7] - GAP / 2
    d1, d2, d3, d4 = cut1, cut2 - cut1, cut3 - cut2, duration - cut3

    def at(fraction, length):
        return fraction * length

    hall = [(0.0, (7.2, 1.62, 0.55), 0.0, 2.0),
            (at(0.22, d1), (7.3, 1.6, 1.9), -4.0, 1.0),
            (at(0.42, d1), (7.35, 1.58, 2.95), -40.0, 0.0),
            (at(0.55, d1), (7.0, 1.58, 3.0), -88.0, 2.0),
            (at(0.72, d1), (5.8, 1.58, 3.0), -92.0, 4.0),
            (at(0.88, d1), (4.6, 1.55, 3.1), -110.0, 6.0),
            (d1, (4.1, 1.52, 3.2), -122.0, 8.0)]
    library = [(0.0, (5.2, 1.6, 6.75), -90.0, 0.0),
               (at(0.18, d2), (3.4, 1.6, 6.8), -75.0, 0.0),
               (at(0.34, d2), (2.55, 1.6, 7.0), -10.0, 2.0),
               (at(0.5, d2), (2.3, 1.58, 8.1), -12.0, 4.0),
               (at(0.68, d2), (1.6, 1.55, 9.3), -8.0, 8.0),
               (at(0.86, d2), (1.45, 1.5, 10.5), -6.0, 14.0),
               (d2, (1.38, 1.48, 11.1), -6.0, 20.0)]
    gate = [(0.0, (2.4, 1.6, 11.8), 90.0, 2.0),
            (at(0.2, d3), (3.0, 1.6, 11.85), 90.0, 1.0),
            (at(0.38, d3), (4.2, 1.6, 11.95), 90.0, 0.0),
            (at(0.55, d3), (5.4, 1.6, 12.0), 90.0, -2.0),
            (at(0.78, d3), (6.5, 1.58, 12.0), 92.0, -3.0),
            (d3, (7.3, 1.55, 12.0), 88.0, -4.0)]
    midnight = [(0.0, (7.2, 1.62, 1.2), 0.0, 0.0),
                (at(0.5, d4), (7.2, 1.6, 2.2), -6.0, 0.0),
                (d4, (7.15, 1.6, 3.0), -18.0, 2.0)]
    clips = [camera_clip("StoryShot%d" % (i + 1), p) for i, p in enumerate((hall, library, gate, midnight))]
    times = [(0.0, d1), (cut1, d2), (cut2, d3), (cut3, d4)]
    return clips, times, (cut1, cut2, cut3)


def doors_clip(starts, cuts, duration, house):
    """The doors on the camera's way open by themselves: the living room's as the camera turns to
    it, the library's stands open, the red door swings when its line begins."""
    def pivot(name):
        path = "Ground Floor/Doors/%s/Door Pivot" % name
        node = find_path(house, path)
        closed = (node.get("rotation") or [0, 0, 0])[1]
        return path, closed

    living, living_closed = pivot("Door Hall-Living Room")
    library, library_closed = pivot("Door Corridor West-Library")
    red, red_closed = pivot("Red Door")
    open_living = cuts[0] * 0.42
    open_red = starts[5] + 0.3
    return {"name": "StoryDoors", "length": r3(duration), "loop": False, "curves": [
        {"path": living, "property": "localEulerAngles.y",
         "keys": curve([(0, living_closed), (open_living, living_closed), (open_living + 2.6, living_closed + 88)])},
        {"path": library, "property": "localEulerAngles.y", "keys": step_curve([(0, library_closed + 85)])},
        {"path": red, "property": "localEulerAngles.y",
         "keys": curve([(0, red_closed), (open_red, red_closed), (open_red + 3.2, red_closed + 92)])},
    ]}, (open_living, open_red)


def screen_clip(cuts, duration):
    """Dips to black at the cuts, and at the end the fade to black with the title over it."""
    dip = [(0.0, 0.0)]
    for c in cuts:
        dip += [(c - 0.45, 0.0), (c - 0.05, 1.0), (c + 0.1, 1.0), (c + 0.75, 0.0)]
    dip += [(duration - 3.8, 0.0), (duration - 2.2, 1.0), (duration, 1.0)]
    title = [(0.0, 0.0), (duration - 2.9, 0.0), (duration - 1.6, 1.0), (duration, 1.0)]
    return {"name": "StoryScreen", "length": r3(duration), "loop": False, "curves": [
        {"path": "Dip", "property": "color.a", "keys": [[r3(t), r3(v)] for t, v in dip]},
        {"path": "Title", "property": "color.a", "keys": [[r3(t), r3(v)] for t, v in title]},
    ]}


def timeline(starts, lengths, duration, shot_times, door_times):
    camera = [{"name": "Shot %d" % (i + 1), "start": r3(s), "duration": r3(d), "Clip": "StoryShot%d" % (i + 1)}
              for i, (s, d) in enumerate(shot_times)]
    voices, subtitles = [], []
    for i, line in enumerate(LINES):
        v = {"name": "Line %d" % (i + 1), "start": starts[i], "duration": r3(lengths[i] + 0.2)}
        for lang in LANGUAGES:
            v[lang + "Sound"] = voice_file(lang, i)
        voices.append(v)
        s = {"name": "Line %d" % (i + 1), "start": starts[i], "duration": r3(lengths[i] + 0.5),
             "easeIn": 0.25, "easeOut": 0.35}
        for lang in LANGUAGES:
            s[lang + "Value"] = line[lang]
        subtitles.append(s)
    open_living, open_red = door_times
    sounds = [{"name": "Living room door", "start": r3(open_living), "duration": 2.4, "Sound": "door_creak", "Volume": 0.7},
              {"name": "Red door", "start": r3(open_red), "duration": 2.4, "Sound": "door_creak", "Volume": 0.9},
              {"name": "The Gate", "start": r3(open_red + 2.6), "duration": 3.0, "Sound": "stinger", "Volume": 0.8}]
    return {"name": "Story", "duration": duration, "tracks": [
        {"type": "Animation", "name": "Camera", "clips": camera},
        {"type": "Animation", "name": "Doors", "clips": [{"start": 0, "duration": duration, "Clip": "StoryDoors"}]},
        {"type": "Animation", "name": "Screen", "clips": [{"start": 0, "duration": duration, "Clip": "StoryScreen"}]},
        {"type": "Voice", "name": "Voice", "clips": voices},
        {"type": "Subtitle", "name": "Subtitles", "clips": subtitles},
        {"type": "Audio", "name": "Music", "clips": [{"start": 0, "duration": duration, "easeIn": 3.0, "easeOut": 3.0,
                                                       "Sound": "drone", "Loop": True, "Volume": 0.75}]},
        {"type": "Audio", "name": "Sounds", "clips": sounds},
    ]}


# --- the house at dusk -----------------------------------------------------------------------

# Window glass lit by the sky outside: the sunset in the west, dusk elsewhere, night to the east.
DUSK_GLASS = {
    "story-dusk-glass-west": {"Color": [0.3, 0.12, 0.08, 1], "Texture": "white", "Smoothness": 0.9,
                              "EmissionColor": [0.85, 0.36, 0.16, 1]},
    "story-dusk-glass": {"Color": [0.18, 0.09, 0.12, 1], "Texture": "white", "Smoothness": 0.9,
                         "EmissionColor": [0.42, 0.17, 0.22, 1]},
    "story-dusk-glass-east": {"Color": [0.06, 0.06, 0.12, 1], "Texture": "white", "Smoothness": 0.9,
                              "EmissionColor": [0.12, 0.1, 0.24, 1]},
}


def find_path(node, path):
    for part in path.split("/"):
        node = next((c for c in node.get("children", []) if c["name"] == part), None)
        if node is None:
            raise SystemExit("House prefab: no '%s'" % path)
    return node


def world(node_path, house):
    """World position and yaw of a prefab object by path (parents turn only about Y)."""
    node, pos, yaw = house, [0.0, 0.0, 0.0], 0.0
    for part in node_path.split("/"):
        node = next(c for c in node.get("children", []) if c["name"] == part)
        p = node.get("position", [0, 0, 0])
        a = math.radians(yaw)
        pos = [pos[0] + p[0] * math.cos(a) + p[2] * math.sin(a), pos[1] + p[1],
               pos[2] - p[0] * math.sin(a) + p[2] * math.cos(a)]
        yaw += (node.get("rotation") or [0, 0, 0])[1]
    return pos, yaw


def window_overrides(house):
    """Every window pane of the house gets the glass of the sky it looks at."""
    overrides = {}

    def walk(node, path, pos):
        p = node.get("position", [0, 0, 0])
        here = [pos[0] + p[0], pos[1] + p[1], pos[2] + p[2]]
        if node["name"] == "Window Pane":
            x, z = here[0], here[2]
            glass = "story-dusk-glass-west" if x < 0.5 else "story-dusk-glass-east" if x > 15.5 else "story-dusk-glass"
            overrides[path] = {"components": {"MeshRenderer": {"Material": glass}}}
        for c in node.get("children", []):
            walk(c, (path + "/" if path else "") + c["name"], here)

    for c in house.get("children", []):
        walk(c, c["name"], [0.0, 0.0, 0.0])
    return overrides


def point_light(name, pos, color, intensity, rng):
    n = Node(name, None, [{"type": "Light", "Type": "Point", "Color": color, "Intensity": intensity, "Range": rng}])
    n.position = tuple(r3(v) for v in pos)
    return n


def strip(node, names):
    node.children = [c for c in node.children if c.name not in names]
    for c in node.children:
        strip(c, names)
    return node


def story_set(house):
    root = Node(SET, None, [])
    rig = root.add(Node("Camera Rig", None, []))
    rig.position = (7.2, 1.62, 0.55)
    rig.add(Node("Camera", None, [
        {"type": "Camera", "FieldOfView": 58, "NearClip": 0.05, "FarClip": 45, "BackgroundColor": [0.05, 0.03, 0.05, 1]},
        {"type": "AudioListener"}], tag="MainCamera"))
    sun = root.add(Node("Dusk Light", None, [{"type": "Light", "Type": "Directional", "Color": [1.0, 0.5, 0.32, 1],
                                              "Intensity": 0.55}]))
    sun.rotation = (10, 90, 0)  # low, from the west
    # A candle left burning on the hall table, embers in the living room, the study's candle.
    table, _ = world("Ground Floor/Hall/Furniture/Console Table", house)
    root.add(point_light("Hall Candle", (table[0] + 0.3, 1.2, table[2] + 0.4), [1.0, 0.6, 0.32, 1], 1.3, 6.5))
    clock, _ = world("Ground Floor/Hall/Furniture/Grandfather Clock", house)
    root.add(point_light("Clock Candle", (clock[0] + 0.5, 1.0, clock[2] - 0.6), [1.0, 0.55, 0.3, 1], 0.9, 4.5))
    fire, _ = world("Ground Floor/Living Room/Furniture/Fireplace", house)
    root.add(point_light("Embers", (fire[0] + 0.6, 0.4, fire[2]), [1.0, 0.35, 0.12, 1], 0.9, 4.5))
    spot, yaw = world("Ground Floor/Library/Furniture/Lectern/Book Spot", house)
    candle, _ = world("Ground Floor/Library/Furniture/Lectern/Candle", house)
    root.add(point_light("Study Candle", (candle[0], candle[1] + 0.25, candle[2]), [1.0, 0.55, 0.25, 1], 1.0, 4.0))
    book = root.add(Node("The Book", None, []))
    book.position = tuple(r3(v) for v in spot)
    book.rotation = (0, r3(yaw), 0)
    book.add(mesh("Cover", "box", "book-cover", (0, 0.03, 0), (0.34, 0.06, 0.44)))
    book.add(mesh("Pages", "box", "book-paper-edge", (0, 0.032, 0.005), (0.32, 0.05, 0.42)))
    root.add(mesh("Study Candle Wax", "cylinder", "house-wax", (candle[0], candle[1] + 0.06, candle[2]), (0.05, 0.12, 0.05)))
    root.add(mesh("Study Candle Flame", "cone", "house-flame", (candle[0], candle[1] + 0.15, candle[2]), (0.025, 0.05, 0.025)))
    # Behind the red door: the Gate, its ritual circle and the red glow, as in the game.
    room = strip(spells.gate_room(), {"Hypnosis Circle"})
    room.active = True
    root.add(room)
    glow = spells.gate_effect()
    glow.active = True
    root.add(glow)
    gate = strip(spells.gate(), {"Hypnosis Circle", "Gate Trigger", "Player Target Position", "Gate Active Sound"})
    gate.active = True
    for c in gate.children:
        if c.name == "Gate Sound":
            c.components[0]["PlayOnAwake"] = True
            c.components[0]["Volume"] = 0.6
    root.add(gate)
    # The game's Gate names its parts from the scene's root; here it stands inside the set.
    for n in gate.walk():
        for c in n.components:
            for key, value in c.items():
                if isinstance(value, str) and value.startswith(spells.GATE + "/"):
                    c[key] = SET + "/" + value
    return root


def story_audio():
    audio = Node(AUDIO, None, [])
    audio.add(Node("Voice", None, [{"type": "AudioSource", "Group": "Effects", "Volume": 1.0, "Priority": 0}]))
    audio.add(Node("Music", None, [{"type": "AudioSource", "Group": "Music", "Volume": 0.8, "Loop": True}]))
    audio.add(Node("Sounds", None, [{"type": "AudioSource", "Group": "Effects", "Volume": 1.0}]))
    return audio


# --- the screen ------------------------------------------------------------------------------

def story_canvas(duration):
    canvas = Node("Canvas", None, [{"type": "Canvas", "ReferenceResolution": [1920, 1080], "MatchWidthOrHeight": 0.5},
                                   {"type": "InputReceiver"}])
    canvas.add(Node("Dip", stretch(), [image([0, 0, 0, 0], RaycastTarget=False)]))
    canvas.add(Node("Title", rect((0.5, 0.5), None, (0, 40), (1600, 200)),
                    [label("MARROWMERE", 136, [BLOOD[0], BLOOD[1], BLOOD[2], 0], bold=True, Wrap=False,
                           RaycastTarget=False)]))
    subtitles = canvas.add(Node("Subtitles", rect((0.5, 0), None, (0, 165), (1640, 190)),
                                [image([0, 0, 0, 0], "rounded", RaycastTarget=False),
                                 {"type": "SubtitleBackground", "SubtitleText": "Canvas/Subtitles/Text"}]))
    subtitles.add(Node("Text", stretch(28), [label("", 46, WHITE, RaycastTarget=False)]))
    skip = canvas.add(button("Skip Button", "Skip", (-280, -80), (240, 86), [event(SKIP, "ClickToChangeLevelSystem", "Clicked")],
                             anchor=(1, 1), font=36, color=(0.08, 0.06, 0.07, 0.6)))
    skip.components.append({"type": "ClickToChangeLevelSystem", "LevelName": "Menu", "SetAutoChange": True,
                            "AutoChangeTime": r3(duration + 0.5), "Loading": "Canvas/Loading Panel"})
    pause_button = canvas.add(button("Pause Button", "II", (-90, -80), (90, 90),
                                     [event("Canvas/Pause Panel", "ActivationSwitch", "Show"),
                                      event(MANAGER, "StoryManager", "Setting")],
                                     anchor=(1, 1), font=34, color=(0.08, 0.06, 0.07, 0.55), back=True))
    pause_button.components[0]["Sprite"] = "circle"
    paused = canvas.add(panel("Pause Panel", (900, 560), title="Paused"))
    paused.add(button("Resume Button", "Resume", (0, 20), (520, 100),
                      [event("Canvas/Pause Panel", "ActivationSwitch", "Hide"), event(MANAGER, "StoryManager", "Resume")],
                      back=True))
    paused.add(button("Menu Button", "Menu", (0, -130), (520, 100), [event(MANAGER, "StoryManager", "ExitSetting")]))
    canvas.add(Node("Fade", stretch(), [image([0, 0, 0, 1], RaycastTarget=False), {"type": "Starter"}]))
    canvas.add(loading_panel())
    return canvas


# --- writing ---------------------------------------------------------------------------------

def write_json(path, data, indent=1):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=indent)
        f.write("\n")


def main():
    with open(os.path.join(CONTENT, "prefabs", "House.json"), encoding="utf-8") as f:
        house = json.load(f)
    starts, lengths, duration = layout()
    camera_clips, shot_times, cuts = shots(starts, duration)
    doors, door_times = doors_clip(starts, cuts, duration, house)
    for clip in camera_clips + [doors, screen_clip(cuts, duration)]:
        write_json(os.path.join(CONTENT, "animations", clip["name"] + ".json"), clip)
    for name, material in DUSK_GLASS.items():
        write_json(os.path.join(CONTENT, "materials", name + ".json"), material)
    write_json(os.path.join(CONTENT, "timelines", "Story.json"), timeline(starts, lengths, duration, shot_times, door_times))

    canvas = story_canvas(duration)
    table = dict(TABLE)
    table.update(TEXTS)
    connections = localize(canvas, LOC, table)
    keys = [k for k in list(TEXTS) + ["Loading..."] if k in table]
    localization = Node(LOC, None, [{"type": "LocalizationManager", "AllLocalizationID": table_entries(keys, table),
                                     "AllLocalizationConnection": connections}])
    manager = Node(MANAGER, None, [{"type": "StoryManager", "Loading": "Canvas/Loading Panel",
                                    "ResumeButton": "Canvas/Pause Panel/Resume Button",
                                    "PauseButton": "Canvas/Pause Button"}])
    director = Node(TIMELINE, None, [{
        "type": "TimelinePlayer", "Timeline": "Story", "PlayOnAwake": True, "WrapMode": "Hold",
        "TimeUpdateMode": "GameTime",
        "Bindings": [{"Track": "Camera", "Object": RIG}, {"Track": "Doors", "Object": "House"},
                     {"Track": "Screen", "Object": "Canvas"}, {"Track": "Voice", "Object": AUDIO + "/Voice"},
                     {"Track": "Subtitles", "Object": "Canvas/Subtitles/Text"},
                     {"Track": "Music", "Object": AUDIO + "/Music"}, {"Track": "Sounds", "Object": AUDIO + "/Sounds"}],
    }])
    settings = Node("Render Settings", None, [{"type": "RenderSettings", "AmbientColor": [0.2, 0.15, 0.22, 1],
                                               "Fog": True, "FogMode": "Exponential", "FogDensity": 0.055,
                                               "FogColor": [0.09, 0.05, 0.07, 1]}])
    objects = [manager.to_json(), localization.to_json(), settings.to_json(),
               {"prefab": "House", "name": "House", "overrides": window_overrides(house)},
               story_set(house).to_json(), story_audio().to_json(), director.to_json(), canvas.to_json()]
    write_json(os.path.join(CONTENT, "scenes", "Story.json"), {"name": "Story", "objects": objects})
    print("Story: %d lines, %.1f s" % (len(LINES), duration))


if __name__ == "__main__":
    main()
