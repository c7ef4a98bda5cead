"""The horror events' part of the "Game" scene: the scheduler ("Horror Actions Manager", which
arms the house's event areas by the night clock), the subtitles of the telephone's call in the
HUD, the call's timeline (content/timelines/TelephoneCall.json, timed to its recorded lines), and
what points at the house's "Horror Actions" container: the maid and the spells that switch it off.
Used by build_game.py through game_nodes(parts) and finish(roots)."""

import json
import os
import sys

from telephone_call import LINES, voice_file
from translations import LANGUAGES
from maid import _walk
from spells import _insert_before
from ui import WHITE, Node, image, label, rect, stretch

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "house"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "story"))
from builder.horror import TELEPHONE_CALL  # noqa: E402
from build_story import ogg_seconds  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
CONTENT = os.path.join(ROOT, "content")
HOUSE = "House"
CONTAINER = HOUSE + "/Horror Actions"
CLOCK = "Night Clock"
SUBTITLES = "HUD/Subtitles"

PLAYER = "Player"  # carries the PlayerManager

# Which spells rest the horror events while they last (their HorrorActions field).
SPELLS = ("PortalEyesSpellSystem", "GhostPoisonSystem", "WatchSpellSystem")
# The events that lock the look through a player manager of their own.
LOOK_LOCKERS = ("DollToyHorrorAction", "DollyHorrorAction", "OuijaBoardHorrorAction",
                "CursedGhostMirrorHorrorAction", "CeremonyHorrorAction")


def r3(v):
    return round(float(v), 3)


# --- the call's timeline ------------------------------------------------------------------------

ANSWER_PAUSE = 1.2  # the line is silent a moment after the handset is lifted
GAP = 1.0


def _recorded(language, index):
    path = os.path.join(CONTENT, "sounds", voice_file(language, index) + ".ogg")
    if not os.path.exists(path):
        raise SystemExit("%s is missing: run tools/sounds/horror_sounds.py" % path)
    return ogg_seconds(path)


def call_timeline():
    """Each line as long as its longest recording, a second of the line's silence between."""
    lengths = [max(_recorded(lang, i) for lang in LANGUAGES) for i in range(len(LINES))]
    starts, t = [], ANSWER_PAUSE
    for n in lengths:
        starts.append(r3(t))
        t += n + GAP
    duration = r3(t - GAP + 1.0)
    voices, subtitles = [], []
    for i, line in enumerate(LINES):
        v = {"name": "Line %d" % (i + 1), "start": starts[i], "duration": r3(lengths[i] + 0.2)}
        for lang in LANGUAGES:
            v[lang + "Sound"] = voice_file(lang, i)
        voices.append(v)
        s = {"name": "Line %d" % (i + 1), "start": starts[i], "duration": r3(lengths[i] + 0.4), "easeIn": 0.2,
             "easeOut": 0.3}
        for lang in LANGUAGES:
            s[lang + "Value"] = line[lang]
        subtitles.append(s)
    return {"name": TELEPHONE_CALL, "duration": duration, "tracks": [
        {"type": "Voice", "name": "Voice", "clips": voices},
        {"type": "Subtitle", "name": "Subtitles", "clips": subtitles},
    ]}


def write_timeline():
    path = os.path.join(CONTENT, "timelines", TELEPHONE_CALL + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(call_timeline(), f, ensure_ascii=False, indent=1)
        f.write("\n")


# --- the scene ----------------------------------------------------------------------------------

def subtitles():
    """The line spoken on the telephone, low over the view, on a background that fades with it."""
    panel = Node("Subtitles", rect((0.5, 0), None, (0, 230), (1500, 150)),
                 [image([0, 0, 0, 0], "rounded", RaycastTarget=False),
                  {"type": "SubtitleBackground", "SubtitleText": SUBTITLES + "/Text"}])
    panel.add(Node("Text", stretch(24), [label("", 42, WHITE, RaycastTarget=False)]))
    return panel


def _house_objects(house):
    """(path below the house's root, object) of every object in the house prefab."""
    for child in house.get("children", []):
        yield from _walk(child)


def areas(house):
    """The scene paths of the house's event areas, in the prefab's order."""
    return [HOUSE + "/" + path for path, obj in _house_objects(house)
            if any(c["type"] == "HorrorActionArea" for c in obj.get("components", []))]


def house_fields(house):
    """The events' settings that point into the scene: {path below the house root: {component: fields}}."""
    out = {}
    for path, obj in _house_objects(house):
        for c in obj.get("components", []):
            if c["type"] in LOOK_LOCKERS:
                out.setdefault(path, {})[c["type"]] = {"MyPlayerManager": PLAYER}
            if c["type"] == "TimelinePlayer" and any(d["type"] == "TelephoneHorrorAction" for d in obj["components"]):
                # The call's own bindings, as scene paths, and its subtitles in the HUD.
                bindings = [{"Track": b["Track"], "Object": HOUSE + "/" + b["Object"]} for b in c["Bindings"]]
                out.setdefault(path, {})["TimelinePlayer"] = {
                    "Bindings": bindings + [{"Track": "Subtitles", "Object": SUBTITLES + "/Text"}]}
    return out


def manager(house):
    return Node("Horror Actions Manager", None, [{
        "type": "HorrorActionsManager", "MyClockSystem": CLOCK, "HorrorActions": areas(house)}])


def game_nodes(parts):
    """Adds the subtitles to the HUD and the events' scene settings to the house; returns the
    scheduler's root."""
    # Over the view, under the game-over panel, the tutorial and the loading panel.
    _insert_before(parts.canvas, subtitles(), "Game Over Panel")
    for path, components in house_fields(parts.house).items():
        mine = parts.house_overrides.setdefault(path, {}).setdefault("components", {})
        for component, fields in components.items():
            mine.setdefault(component, {}).update(fields)
    write_timeline()
    return [manager(parts.house)], {}


def finish(roots):
    """The maid and the spells switch the house's container of events."""
    for root in roots:
        if not isinstance(root, Node):
            continue
        for n in root.walk():
            for c in n.components:
                if c.get("type") in SPELLS or c.get("type") == "MaidSystem":
                    c["HorrorActions"] = CONTAINER
