"""The maid's part of the "Game" scene that is not her figure: her brain (MaidSystem) and what it
needs on "Enemies/Maid" (her body and reach, her navigation agent moved by her animation, her
tension sounds, the red haze of her alert, her eyes' target), the curse objects she carries
(inactive under her until she drops one), the curse's countdown ring in the HUD, the container of
the horror events she and the spells put to rest, and what ties the house's hiding places and
loose things to the scene (the maid to call, the objects hidden while the player hides, the way
out of a hiding place). Used by build_game.py through game_nodes(parts) and finish(roots)."""

import os
import runpy
import sys

from ui import BLOOD, Node, event, image, mesh, rect, stretch

HUD = "HUD"
PLAYER = "Player"
BODY = PLAYER + "/PlayerJoystick"
CAM = BODY + "/PlayerCamera_Joystick"
ACTION_PANEL = HUD + "/Player Action/Action Panel"
ENEMIES = "Enemies"
MAID = ENEMIES + "/Maid"
CURSES = MAID + "/Maid Curses"
COUNTDOWN = HUD + "/Maid Curse Countdown"
CURSE_COUNT = 5
# Inside her prefab (tools/characters/maid.py).
EYES = "Hips/Spine/Chest/Neck/Head/Eyes"
VOICE_CLIPS = MAID + "/Voice Clips/"
# The horror events live here (their own part fills it); the maid and the spells rest them by
# switching it off.
HORROR_ACTIONS = "House/Horror Actions"  # the house builds the container of its events

# Which of her recorded lines each animation category speaks.
VOICES = {
    "Idle": ["Lullaby", "Whisper", "Breath"],
    "Walk": ["Where Are You", "Whisper Again", "Giggle"],
    "Chase": ["Where Are You", "Giggle", "Whisper Again"],
    "Run": ["Giggle", "Where Are You"],
    "Attack": ["Scream", "Shriek"],
    "HyperAttack": ["Shriek", "Scream"],
    "HitBack": ["Wail", "Hiss"],
    "TurnRight": ["Breath", "Whisper"],
    "TurnBehind": ["Hiss", "Breath"],
    "TurnLeft": ["Breath", "Whisper Again"],
    "Death": ["Wail"],
}

# While the player hides, the crosshair has nothing to aim.
HIDING_DISABLE = [HUD + "/Crosshair"]
# A curse snuffs out the player's light while it holds.
CURSE_DISABLE = [CAM + "/Lantern", CAM + "/Flashlight"]

BONE = [0.86, 0.82, 0.72, 1]
HAIR = [0.03, 0.028, 0.03, 1]
THREAD = [0.6, 0.04, 0.05, 1]


def countdown():
    """The ring that empties while a curse holds the player (its fill is the time left)."""
    panel = Node("Maid Curse Countdown", rect((0.5, 0.5), None, (0, 190), (230, 230)), [], active=False)
    panel.add(Node("Shade", stretch(), [image([0.02, 0.0, 0.0, 0.55], "circle", RaycastTarget=False)]))
    panel.add(Node("Track", stretch(10), [image([0.3, 0.05, 0.05, 0.45], "ring", RaycastTarget=False)]))
    panel.add(Node("Ring", stretch(10), [image(BLOOD, "ring", Type="Filled", FillMethod="Radial360",
                                               FillOrigin=2, FillClockwise=True, FillAmount=1,
                                               RaycastTarget=False)]))
    # A drop of blood in the middle: the curse's mark.
    panel.add(Node("Mark", rect((0.5, 0.5), None, (0, 0), (56, 56)), [image(BLOOD, "circle", RaycastTarget=False)]))
    return panel


def curse(index):
    """A bundle of black hair and bone bound with red thread, lying where the maid dropped it."""
    path = CURSES + "/Maid Curse %d" % index
    n = Node("Maid Curse %d" % index, None, [
        {"type": "BoxCollider", "Size": [0.24, 0.09, 0.1], "Center": [0, 0.045, 0]},
        {"type": "Rigidbody", "Mass": 0.3, "Drag": 0.5, "AngularDrag": 1.0},
    ], active=False, tag="Maid Curse")
    n.position = (0, 0.4, 0.3 * (index - (CURSE_COUNT + 1) / 2))
    n.add(mesh("Hair", "capsule", "house-fabric", (0, 0.045, 0), (0.08, 0.11, 0.08), rotation=(0, 0, 90), tint=HAIR))
    n.add(mesh("Strands", "cone", "house-fabric", (0.14, 0.04, 0.0), (0.07, 0.12, 0.05), rotation=(0, 0, -90),
               tint=HAIR))
    n.add(mesh("Bone 1", "cylinder", "house-porcelain", (0.0, 0.08, 0.015), (0.018, 0.26, 0.018),
               rotation=(0, 20, 90), tint=BONE))
    n.add(mesh("Bone 2", "cylinder", "house-porcelain", (-0.02, 0.075, -0.02), (0.014, 0.2, 0.014),
               rotation=(0, -35, 90), tint=BONE))
    n.add(mesh("Knuckle", "sphere", "house-porcelain", (-0.12, 0.06, 0.0), (0.04, 0.035, 0.035), tint=BONE))
    for i, x in enumerate((-0.06, 0.0, 0.06)):
        n.add(mesh("Thread %d" % (i + 1), "cylinder", "house-fabric", (x, 0.045, 0), (0.09, 0.012, 0.09),
                   rotation=(0, 0, 90), tint=THREAD))
    effect = n.add(Node("Effect", None, [], active=False))
    # A red haze round it and a wisp rising from it.
    effect.add(mesh("Haze", "sphere", "curse-haze", (0, 0.04, 0), (0.6, 0.1, 0.6)))
    effect.add(mesh("Wisp", "cone", "curse-haze", (0, 0.3, 0), (0.12, 0.5, 0.12), rotation=(180, 0, 0)))
    light = effect.add(Node("Light", None, [{"type": "Light", "Type": "Point", "Color": [1.0, 0.12, 0.08, 1],
                                            "Intensity": 1.4, "Range": 2.5}]))
    light.position = (0, 0.25, 0)
    sounds = n.add(Node("Sounds", None, []))
    sounds.add(Node("Curse Hum", None, [{"type": "AudioSource", "Clip": "curse_hum", "Group": "Effects", "Loop": True,
                                         "PlayOnAwake": True, "Volume": 0.7, "SpatialBlend": 1.0,
                                         "MinDistance": 0.5, "MaxDistance": 4.0}]))
    sounds.add(Node("Curse Break", None, [{"type": "AudioSource", "Clip": "curse_break", "Group": "Effects",
                                           "Volume": 1.0, "SpatialBlend": 1.0, "MaxDistance": 15.0}]))
    n.components.append({
        "type": "MaidCurseSystem",
        "MyPlayerManager": PLAYER,
        "MyMaidSystem": MAID,
        "PlayerDisableObjects": CURSE_DISABLE,
        "CurseBreakSound": path + "/Sounds/Curse Break",
        "CurseSound": path + "/Sounds/Curse Hum",
        "CurseBreakTimerUI": COUNTDOWN + "/Ring",
        "CurseEffect": path + "/Effect",
        "MyCollider": path,
        "MyRigidbody": path,
    })
    return n


def _walk(obj, path=""):
    here = obj["name"] if not path else path + "/" + obj["name"]
    yield here, obj
    for child in obj.get("children", []):
        yield from _walk(child, here)


def house_overrides(house, house_root="House"):
    """The house prefab's settings that point into the scene, by path below the prefab's root,
    and the paths of its labels for the translations."""
    overrides, labels = {}, []

    def set_fields(path, component, fields):
        overrides.setdefault(path, {}).setdefault("components", {})[component] = fields

    for child in house.get("children", []):
        for path, obj in _walk(child):
            types = {c["type"] for c in obj.get("components", [])}
            if "DropSystem" in types:
                set_fields(path, "DropSystem", {"MyMaidSystem": MAID})
            for hiding in ("Wardrobe_Interaction", "Bed_Interaction"):
                if hiding in types:
                    set_fields(path, hiding, {"DisableObjects": HIDING_DISABLE})
            if obj["name"] == "Leave Button" and "Button" in types:
                set_fields(path, "Button", {"OnClick": [event(ACTION_PANEL, "PlayerActionConnection",
                                                              "PlayerActionActivate")]})
            if "LocalizationConnection" in types:
                set_fields(path, "LocalizationConnection", {"localizationManager": "Localization Manager"})
                labels.append(house_root + "/" + path)
    return overrides, labels


def game_nodes(parts):
    """Adds the countdown ring to the HUD and the house's overrides."""
    for i, c in enumerate(parts.canvas.children):
        if c.name == "Game Over Panel":
            ring = countdown()
            parts.canvas.children.insert(i, ring)
            ring._reparent(parts.canvas.path)
            break
    overrides, labels = house_overrides(parts.house)
    parts.house_overrides.update(overrides)
    parts.connections += labels
    return [], {}


def character_categories():
    """Her animation categories and their names, as the figure's tool made her state machine."""
    here = os.path.join(os.path.dirname(__file__), "..", "characters")
    if here not in sys.path:
        sys.path.append(here)
    # The figure's tool shares this file's name, so it is run from its path, not imported.
    character = runpy.run_path(os.path.join(here, "maid.py"))
    return [(category, [n for n, _ in entries]) for category, entries in character["CATEGORIES"]]


def tension(name, clip, pitch=1.0):
    """A tension sound: heard in the head, not from her, silent until she rises it."""
    return Node(name, None, [{"type": "AudioSource", "Clip": clip, "Group": "Effects", "Loop": True, "Volume": 0.0,
                              "Pitch": pitch, "SpatialBlend": 0.0, "Priority": 32}])


def attack_haze():
    """What shows her alert: a red glow about her that stains the walls and the floor, and a low
    haze at her feet that thickens toward her (layers of a faint mist)."""
    haze = Node("Attack Haze", None, [], active=False)
    glow = haze.add(Node("Glow", None, [{"type": "Light", "Type": "Point", "Color": [1.0, 0.08, 0.05, 1],
                                         "Intensity": 1.6, "Range": 3.2}]))
    glow.position = (0, 1.95, -0.3)  # above and behind her head, out of the way of the player's strikes
    under = haze.add(Node("Under Glow", None, [{"type": "Light", "Type": "Point", "Color": [0.9, 0.02, 0.02, 1],
                                               "Intensity": 1.0, "Range": 1.8}]))
    under.position = (0, 0.15, 0)
    for i, (size, height) in enumerate(((1.6, 0.16), (1.15, 0.22), (0.75, 0.3))):
        haze.add(mesh("Mist %d" % (i + 1), "sphere", "maid-haze", (0, 0.05, 0), (size, height, size)))
    return haze


def brain(maid, curses):
    """Her MaidSystem's settings, and the objects it reaches for."""
    fields = {"type": "MaidSystem", "PlayerLookSpeed": 5, "MaidCurse": curses,
              "MaidAnimator": MAID, "MaidNavMeshAgent": MAID,
              "MaidAnimationSoundSystem": MAID + "/Voice", "FootstepSound": MAID + "/Footsteps",
              "MaidAttackRaiseSound": [MAID + "/Tension/Strings", MAID + "/Tension/Heart"],
              "MaidAttackParticle": MAID + "/Attack Haze", "LoliLocation": "House/Markers/Loli Location",
              "HorrorActions": HORROR_ACTIONS, "MaidSensorDetect": MAID + "/" + EYES}
    for category, names in character_categories():
        fields["MaidAnimation_" + category] = names
        fields["MaidAnimationSound_" + category] = [VOICE_CLIPS + v for v in VOICES[category]]
    return fields


def finish(roots):
    """The maid's brain, body, navigation and curses on the maid's object, once "Enemies" exists;
    the spells' links to the horror events and to her eyes."""
    by_name = {r.name: r for r in roots if isinstance(r, Node)}
    maid = next(c for c in by_name[ENEMIES].children if c.name == "Maid")
    # Carried at her back, away from where the player's strikes land (PlayerAttackEffect sticks its
    # mark to the nearest of her objects).
    holder = maid.add(Node("Maid Curses", None, []))
    holder.position = (0, 0.6, -0.9)
    for i in range(1, CURSE_COUNT + 1):
        holder.add(curse(i))
    sounds = maid.add(Node("Tension", None, []))
    sounds.add(tension("Strings", "hunted_tension"))
    sounds.add(tension("Heart", "heartbeat", pitch=1.75))  # a heart racing at about 108 a minute
    maid.add(attack_haze())
    maid.components += [
        # Her body: the doors' triggers and the player's aim meet it; the player cannot walk through her.
        {"type": "CapsuleCollider", "Radius": 0.25, "Height": 1.75, "Center": [0, 0.875, 0]},
        # Her reach, in front of her: what the player touches here she claws.
        {"type": "BoxCollider", "IsTrigger": True, "Size": [0.8, 1.6, 0.9], "Center": [0, 0.95, 0.65]},
        # Moved by her animation (walk 1.2 m/s, chase 2.0, run 3.3); the agent only knows the way.
        {"type": "NavMeshAgent", "Speed": 2.0, "AngularSpeed": 360, "Acceleration": 12, "StoppingDistance": 0.3,
         "UpdateRotation": False},
        {"type": "ArtificialIntelligenceSystem", "MyNavMeshAgent": MAID},
        brain(maid, [c.path for c in holder.children]),
    ]
    maid.child_settings[EYES] = {"MaidCameraSensor": {"MyPlayer": BODY}}
    # The spells that rest the horror events while they hold, and the poison that shuts her eyes.
    for node in by_name[PLAYER].walk():
        for c in node.components:
            if c["type"] in ("PortalEyesSpellSystem", "GhostPoisonSystem", "WatchSpellSystem"):
                c["HorrorActions"] = HORROR_ACTIONS
            if c["type"] == "GhostPoisonSystem":
                c["MaidCameraSensor"] = MAID + "/" + EYES
