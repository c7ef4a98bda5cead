"""The player tools of the Book of Curses' pages (spells, potions, voodoo dolls, the Gate of
Curses), the Gate room's props and the area triggers of the "Game" scene.
Used by build_game.py through game_nodes(parts) and finish(roots).

The tools are inactive children of the player's "PlayerTools" node, so that they follow the
player until their page starts them; the dolls, the poisons and the Gate sequence detach
themselves when they start. The Gate room's interior, the Gate and its effect are scene roots
placed in world coordinates inside the house's "Gate Room" (x 5..10.5, z 10.5..13.5)."""

import json
import math
import os

from ui import Node, image, mesh, rect, stretch

# English key -> the nine other languages (see translations.py), for the texts this part adds.
TEXTS = {}

PLAYER = "Player"
BODY = PLAYER + "/PlayerJoystick"
CAM = BODY + "/PlayerCamera_Joystick"
TOOLS = BODY + "/PlayerTools_Joystick/PlayerTools"
HUD = "HUD"
RED_DOOR = "House/Ground Floor/Doors/Red Door/Door Pivot"
ENEMIES = "Enemies"
ENEMY_NAMES = ("Maid", "Girl Ghost", "Kotil", "Merged Bodies")

ROOM = "The Gate of Curses Room"
GATE = "The Gate of Curses"
GATE_EFFECT = "The Gate of Curses Effect"
ICE = HUD + "/Watch Spell Ice"
EYES = HUD + "/Player Eyes"

# The tools' places below PlayerTools (which sits 0.35 above the body's centre and 0.45 ahead;
# the body's centre is 1.15 above the floor, so y = -1.5 is the floor under the tool).
HAND = (0.0, -0.14, 0.3)
FLOOR = -1.5

# Where the Gate stands (the house's "Gate Spot") and which way it faces: toward the red door.
GATE_SPOT = (9.4, 0.0, 12.0)
GATE_YAW = -90.0


# The Gate's own materials (written into content/materials by build_game.py): additive layers
# that glow past white, so the post passes bloom them.
MATERIALS = {
    "gate-swirl-red": {"Color": [1.0, 0.16, 0.12, 0.9], "Texture": "swirl", "EmissionStrength": 3.0, "Unlit": True,
                       "Additive": True, "DoubleSided": True},
    "gate-swirl-violet": {"Color": [0.55, 0.22, 1.0, 0.8], "Texture": "swirl", "TextureSeed": 3,
                          "EmissionStrength": 2.5, "Unlit": True, "Additive": True, "DoubleSided": True},
    "gate-sigil": {"Color": [1.0, 0.18, 0.14, 0.95], "Texture": "sigil", "EmissionStrength": 2.2, "Unlit": True,
                   "Additive": True, "DoubleSided": True},
    "gate-eye-glow": {"Color": [1.0, 0.3, 0.2, 0.7], "Texture": "particle", "EmissionStrength": 3.0, "Unlit": True,
                      "Additive": True, "DoubleSided": True},
    # The ritual circle painted on the Gate room's floor (a decal): dried blood-dark ink.
    "gate-floor-sigil": {"Color": [0.32, 0.02, 0.02, 0.9], "Texture": "sigil", "Smoothness": 0.3,
                         "Transparent": True},
}


def write_materials(content_dir):
    for name, props in sorted(MATERIALS.items()):
        with open(os.path.join(content_dir, "materials", name + ".json"), "w", encoding="utf-8") as f:
            json.dump(props, f, indent=1, ensure_ascii=False)
            f.write("\n")


class _Layered(Node):
    """A node on a named layer (the Node builder writes no layer)."""

    def __init__(self, *args, layer="Ignore Raycast", **kwargs):
        super().__init__(*args, **kwargs)
        self.layer = layer

    def to_json(self):
        o = super().to_json()
        o["layer"] = self.layer
        return o


def _at(node, pos=None, rotation=None, scale=None):
    if pos is not None:
        node.position = pos
    if rotation is not None:
        node.rotation = rotation
    if scale is not None:
        node.scale = scale
    return node


def _light(name, color, intensity, range_, pos=(0, 0, 0)):
    return _at(Node(name, None, [{"type": "Light", "Type": "Point", "Color": color, "Intensity": intensity,
                                  "Range": range_}]), pos)


def _sound(name, clip, loop=False, volume=1.0, pitch=1.0, spatial=1.0):
    return Node(name, None, [{"type": "AudioSource", "Clip": clip, "Group": "Effects", "Loop": loop,
                              "Volume": volume, "Pitch": pitch, "SpatialBlend": spatial, "MinDistance": 1,
                              "MaxDistance": 12}])


def _tool(name, pos, components, children=(), tag=None, layer=None):
    if layer:
        n = _Layered(name, None, components, active=False, tag=tag, layer=layer)
    else:
        n = Node(name, None, components, active=False, tag=tag)
    n.position = pos
    for c in children:
        n.add(c)
    return n


def _ring(name, radius, count, size, material, tint=None):
    """Small pieces on a circle in the node's XY plane: a ring facing the node's Z."""
    ring = Node(name, None, [])
    for i in range(count):
        a = 2 * math.pi * i / count
        ring.add(mesh("Bead %d" % i, "box", material, (radius * math.cos(a), radius * math.sin(a), 0),
                      (size, size * 0.5, size * 0.5), rotation=(0, 0, math.degrees(a)), tint=tint))
    return ring


def _hypnosis_circle(name, pos, yaw, radius=0.45):
    """A glowing ring, turning slowly, that the camera is drawn to."""
    c = Node(name, None, [{"type": "ClipPlayer", "Clips": ["HypnosisSpin"], "PlayAutomatically": True}])
    _at(c, pos, (0, yaw, 0))
    # A burning sigil and a violet swirl inside it, turned by the clip in opposite senses.
    c.add(mesh("Ring", "quad", "gate-sigil", (0, 0, -0.01), (radius * 2.3, radius * 2.3, 1), rotation=(0, 180, 0)))
    c.add(mesh("Inner Ring", "quad", "gate-swirl-violet", (0, 0, -0.005), (radius * 1.3, radius * 1.3, 1),
               rotation=(0, 180, 0)))
    c.add(mesh("Halo", "quad", "gate-eye-glow", (0, 0, -0.02), (radius * 2.8, radius * 2.8, 1), rotation=(0, 180, 0)))
    # The eye at its heart is what a narrowed view sees last: a slit pupil in a burning iris.
    eye = c.add(Node("Eye", None, []))
    # (The circle's +Z faces the one who looks at it.)
    eye.add(mesh("Socket", "sphere", "gate-void", (0, 0, 0), (radius * 0.5, radius * 0.5, 0.02)))
    eye.add(mesh("Iris Rim", "cylinder", "spell-blood-glow", (0, 0, 0.011), (0.13, 0.002, 0.13), rotation=(90, 0, 0)))
    eye.add(mesh("Iris", "cylinder", "gate-glow", (0, 0, 0.013), (0.1, 0.002, 0.1), rotation=(90, 0, 0)))
    eye.add(mesh("Pupil", "box", "gate-void", (0, 0, 0.016), (0.018, 0.085, 0.004)))
    c.add(_light("Glow", [1.0, 0.15, 0.2, 1], 1.6, 3.5, (0, 0, 0.3)))
    return c


# --- the spells and potions ------------------------------------------------------------------

def portal_eyes():
    eye = Node("Eye", None, [{"type": "PortalEyesSpellAnimation"}])
    eye.add(mesh("Ball", "sphere", "house-porcelain", (0, 0, 0), (0.07, 0.07, 0.07)))
    eye.add(mesh("Iris", "sphere", "spell-violet-glow", (0, 0, 0.027), (0.035, 0.035, 0.02)))
    eye.add(mesh("Pupil", "sphere", "gate-void", (0, 0, 0.035), (0.014, 0.014, 0.008)))
    return _tool("Portal Eyes Spell Tool", (0.16, -0.1, 0.35), [
        {"type": "BoxCollider", "Size": [0.14, 0.14, 0.14], "IsTrigger": True},
        {"type": "ClipPlayer", "Clips": ["PortalEyesSpellRise"], "PlayAutomatically": False},
        {"type": "PortalEyesSpellSystem", "MyHighlight": ENEMIES, "MyBoxCollider": TOOLS + "/Portal Eyes Spell Tool",
         "MyAnimation": TOOLS + "/Portal Eyes Spell Tool"},
    ], [eye, _light("Glow", [0.6, 0.3, 1.0, 1], 1.2, 2.5, (0, 0.05, -0.1))], layer="Ignore Raycast")


def _bottle(tint):
    b = Node("Bottle", None, [])
    b.add(mesh("Body", "cylinder", "glass", (0, 0.07, 0), (0.08, 0.14, 0.08), tint=tint))
    b.add(mesh("Liquid", "cylinder", "house-bulb", (0, 0.05, 0), (0.065, 0.09, 0.065), tint=tint))
    b.add(mesh("Neck", "cylinder", "glass", (0, 0.165, 0), (0.03, 0.05, 0.03), tint=tint))
    b.add(mesh("Cork", "cylinder", "house-wood-dark", (0, 0.2, 0), (0.032, 0.025, 0.032), tint=[0.6, 0.45, 0.3, 1]))
    return b


def ghost_poison():
    path = TOOLS + "/Ghost Poison Tool"
    mist = Node("Mist", None, [], active=False)
    mist.position = (0, FLOOR + 0.14, 0.25)
    for i, (x, z, s) in enumerate(((0, 0, 0.9), (0.35, 0.2, 0.6), (-0.3, 0.25, 0.7), (0.1, -0.35, 0.55))):
        mist.add(mesh("Cloud %d" % i, "sphere", "spell-mist", (x, 0.1 * i, z), (s, s * 0.45, s)))
    mist.add(_light("Glow", [0.35, 1.0, 0.5, 1], 1.4, 4.0, (0, 0.4, 0)))
    spill = mesh("Spill", "cylinder", "spell-mist", (0, FLOOR + 0.01, 0.25), (0.01, 0.01, 0.01))
    return _tool("Ghost Poison Tool", (0.1, -0.2, 0.3), [
        # Solid once the poison has been used: the maid touches it and ends it early.
        {"type": "SphereCollider", "Radius": 0.12, "Center": [0, FLOOR + 0.12, 0.25], "IsTrigger": True},
        {"type": "CapsuleCollider", "Radius": 0.1, "Height": 0.6, "Center": [0, FLOOR + 0.3, 0.25], "IsTrigger": True},
        {"type": "ClipPlayer", "Clips": ["GhostPoisonUse"], "PlayAutomatically": False},
        {"type": "GhostPoisonSystem", "MyAnimation": path, "MyEffect": path + "/Mist",
         "MySphereCollider": path, "MyCapsuleCollider": path},
    ], [_bottle([0.35, 0.9, 0.45, 0.7]), spill, mist], tag="Ghost Poison")


def cross_shield():
    shield = Node("Shield", None, [])
    shield.position = (0, 0.02, 0.05)
    shield.add(mesh("Upright", "box", "spell-gold", (0, 0, 0), (0.03, 0.22, 0.02)))
    shield.add(mesh("Beam", "box", "spell-gold", (0, 0.04, 0), (0.14, 0.03, 0.02)))
    shield.add(mesh("Halo", "cylinder", "spell-holy-light", (0, 0.02, 0.02), (0.32, 0.004, 0.32), rotation=(90, 0, 0)))
    shield.add(_light("Glow", [1.0, 0.85, 0.45, 1], 1.5, 5.0, (0, 0.05, -0.2)))
    return _tool("Cross Shield Spell Tool", HAND, [
        {"type": "SphereCollider", "Radius": 1.0, "Center": [0, -0.6, -0.3], "IsTrigger": True},
        {"type": "CrossShieldSpellSystem", "MyEffect": TOOLS + "/Cross Shield Spell Tool/Shield"},
    ], [shield], tag="Cross Shield Spell", layer="Ignore Raycast")


def watch_spell():
    watch = Node("Watch", None, [])
    watch.rotation = (-70, 0, 0)
    watch.add(mesh("Case", "cylinder", "spell-gold", (0, 0, 0), (0.1, 0.02, 0.1)))
    watch.add(mesh("Face", "cylinder", "spell-ice-glow", (0, 0.011, 0), (0.085, 0.002, 0.085)))
    watch.add(mesh("Hour Hand", "box", "gate-void", (0, 0.013, 0.012), (0.005, 0.002, 0.025)))
    watch.add(mesh("Minute Hand", "box", "gate-void", (0.012, 0.013, 0), (0.036, 0.002, 0.004)))
    watch.add(mesh("Crown", "cylinder", "spell-gold", (0, 0, 0.058), (0.02, 0.012, 0.02), rotation=(90, 0, 0)))
    watch.add(_light("Frost Light", [0.55, 0.8, 1.0, 1], 1.1, 3.0, (0, 0.1, 0)))
    return _tool("Watch Spell Tool", HAND, [
        {"type": "WatchSpellSystem", "MyClockSystem": "Night Clock", "MyEffect": TOOLS + "/Watch Spell Tool/Watch",
         "WatchSpellIceUI": ICE},
    ], [watch])


def health_poison():
    path = TOOLS + "/Health Poison Tool"
    bottle = _bottle([0.85, 0.1, 0.12, 0.8])
    bottle.add(_light("Glow", [1.0, 0.2, 0.2, 1], 0.8, 1.5, (0, 0.1, 0)))
    return _tool("Health Poison Tool", (0.12, -0.22, 0.3), [
        {"type": "BoxCollider", "Size": [0.1, 0.24, 0.1], "Center": [0, 0.12, 0], "IsTrigger": True},
        {"type": "ClipPlayer", "Clips": ["HealthPoisonUse"], "PlayAutomatically": False},
        {"type": "AudioSource", "Clip": "pickup_chime", "Group": "Effects", "Volume": 0.9},
        {"type": "HealthPoisonSystem", "MyAnimation": path, "MySound": path, "MyBoxCollider": path},
    ], [bottle])


def john_wake_up():
    aura = Node("Aura", None, [])
    aura.add(mesh("Orb", "sphere", "spell-ice-glow", (0, 0, 0), (0.06, 0.06, 0.06)))
    aura.add(mesh("Haze", "sphere", "spell-holy-light", (0, 0, 0), (0.22, 0.22, 0.22), tint=[0.6, 0.8, 1.0, 1]))
    aura.add(_light("Glow", [0.6, 0.8, 1.0, 1], 1.6, 6.0, (0, 0.1, -0.1)))
    return _tool("John Wake Up Tool", (0.0, 0.12, 0.35), [
        {"type": "SphereCollider", "Radius": 1.0, "Center": [0, -0.8, -0.4], "IsTrigger": True},
        {"type": "JohnWakeUpSystem", "MyEffect": TOOLS + "/John Wake Up Tool/Aura"},
    ], [aura], tag="John Wake Up", layer="Ignore Raycast")


# --- the voodoo dolls ------------------------------------------------------------------------

def _doll(name, tint):
    d = Node(name, None, [])
    d.add(mesh("Body", "capsule", "house-fabric", (0, 0.14, 0), (0.09, 0.12, 0.075), tint=tint))
    d.add(mesh("Head", "sphere", "house-fabric", (0, 0.29, 0), (0.1, 0.1, 0.09), tint=tint))
    d.add(mesh("Arms", "capsule", "house-fabric", (0, 0.2, 0), (0.21, 0.035, 0.035), tint=tint))
    d.add(mesh("Pin", "cylinder", "house-metal", (0.015, 0.16, -0.045), (0.006, 0.08, 0.006), rotation=(70, 0, 0)))
    d.add(mesh("Eye L", "sphere", "gate-glow", (-0.022, 0.3, -0.043), (0.014, 0.014, 0.01)))
    d.add(mesh("Eye R", "sphere", "gate-glow", (0.022, 0.3, -0.043), (0.014, 0.014, 0.01)))
    return d


def _burst(colour, material):
    e = Node("Effect", None, [], active=False)
    e.add(mesh("Flare", "sphere", material, (0, 0.3, 0), (0.7, 0.9, 0.7)))
    e.add(_light("Flash", colour, 2.5, 4.0, (0, 0.5, 0)))
    return e


def _candles(count, radius):
    out = []
    for i in range(count):
        a = 2 * math.pi * i / count
        c = Node("Candle %d" % i, None, [])
        c.position = (radius * math.cos(a), 0, radius * math.sin(a))
        c.add(mesh("Wax", "cylinder", "house-wax", (0, 0.05, 0), (0.04, 0.1, 0.04), tint=[0.12, 0.11, 0.11, 1]))
        c.add(mesh("Flame", "cone", "house-flame", (0, 0.125, 0), (0.015, 0.035, 0.015)))
        out.append(c)
    return out


def voodoo_whisper():
    path = TOOLS + "/Voodoo Whisper Curse Tool"
    base = Node("Doll", None, [])
    base.position = (0, 0, 0)
    base.add(_doll("Figure", [0.55, 0.42, 0.28, 1]))
    for c in _candles(5, 0.3):
        base.add(c)
    base.add(mesh("Jar", "cylinder", "glass", (0.18, 0.07, 0.1), (0.1, 0.14, 0.1)))
    burst_sound = _sound("Burst Sound", "stinger", volume=0.7)
    return _tool("Voodoo Whisper Curse Tool", (0, FLOOR, 0.3), [
        {"type": "BoxCollider", "Size": [3, 2.2, 3], "Center": [0, 1.1, 0], "IsTrigger": True},
        {"type": "AudioSource", "Clip": "breath_scared", "Group": "Effects", "Loop": True, "Volume": 0.45,
         "Pitch": 0.7, "SpatialBlend": 1.0, "MinDistance": 1, "MaxDistance": 6},
        {"type": "VoodooWhisperCurseSystem", "Effect": path + "/Effect", "MyAudio": path,
         "MyEffectAudio": path + "/Burst Sound"},
    ], [base, _burst([0.6, 0.3, 1.0, 1], "spell-violet-glow"), burst_sound, _light("Candle Light", [1.0, 0.6, 0.3, 1], 0.8, 2.5, (0, 0.4, 0))],
        layer="Ignore Raycast")


def voodoo_breaker():
    path = TOOLS + "/Voodoo Curse Breaker Tool"
    doll = _doll("Doll", [0.35, 0.3, 0.25, 1])
    props = Node("Props", None, [])
    props.add(mesh("Mirror", "box", "house-metal", (0.0, 0.17, 0.2), (0.26, 0.34, 0.02), tint=[0.75, 0.62, 0.3, 1]))
    props.add(mesh("Glass", "quad", "house-glass", (0.0, 0.17, 0.189), (0.22, 0.3, 1), tint=[0.7, 0.75, 0.8, 1]))
    props.add(mesh("Box", "box", "house-wood-dark", (-0.22, 0.04, 0.05), (0.15, 0.08, 0.11)))
    for c in _candles(3, 0.28):
        props.add(c)
    return _tool("Voodoo Curse Breaker Tool", (0, FLOOR, 0.3), [
        {"type": "BoxCollider", "Size": [3, 2.2, 3], "Center": [0, 1.1, 0], "IsTrigger": True},
        {"type": "AudioSource", "Clip": "heartbeat", "Group": "Effects", "Loop": True, "Volume": 0.6,
         "SpatialBlend": 1.0, "MinDistance": 1, "MaxDistance": 6},
        {"type": "ClipPlayer", "Clips": ["VoodooDollWake"], "PlayAutomatically": False},
        # TheQueenOfCurses_Ghost: set by the Queen's part (queen.py) once she is in the scene.
        {"type": "VoodooCurseBreakerSystem", "MyAnimation": path, "Effect": path + "/Effect", "MyAudio": path},
    ], [doll, props, _burst([0.7, 0.9, 1.0, 1], "spell-ice-glow")], layer="Ignore Raycast")


# --- the Gate of Curses ----------------------------------------------------------------------

def _world(local, origin=GATE_SPOT, yaw=GATE_YAW):
    a = math.radians(yaw)
    x = local[0] * math.cos(a) + local[2] * math.sin(a)
    z = -local[0] * math.sin(a) + local[2] * math.cos(a)
    return (origin[0] + x, origin[1] + local[1], origin[2] + z)


def gate_tool():
    return _tool("The Gate of Curses Tool", (0, 0, 0), [{
        "type": "TheGateOfCursesSystem",
        "Effect": GATE_EFFECT,
        "MyPlayerManager": PLAYER,
        "TheGateOfCursesRoom": ROOM,
        "HypnosisCircle": ROOM + "/Hypnosis Circle",
        "MyRedDoor": RED_DOOR,
        "PlayerEyes": EYES,
        "PlayerDisableObjects": [HUD + "/Joystick UI", HUD + "/Player Action", CAM + "/Lantern", CAM + "/Flashlight"],
        "EnemiesObjects": [ENEMIES + "/" + n for n in ENEMY_NAMES],
        "DisableObjects": [EYES, ROOM + "/Hypnosis Circle"],
        "TheGateOfCurses_Sound": GATE + "/Gate Sound",
        "TheGateOfCursesActive_Sound": GATE + "/Gate Active Sound",
        "TheGateOfCurses": GATE,
        "TheGateOfCurses_PlayerTargetPosition": GATE + "/Player Target Position",
        "TheGateOfCurses_HypnosisCircle": GATE + "/Hypnosis Circle",
    }])


def gate_room():
    """The interior shown behind the red door from 3 s: a ritual circle of candles on a red runner,
    the paintings of the Gate on the walls and the first hypnosis circle."""
    room = Node(ROOM, None, [], active=False)
    centre = (7.4, 0.0, 12.0)
    room.add(mesh("Runner", "box", "gate-carpet", (7.2, 0.006, 12.0), (4.0, 0.012, 0.9)))
    circle = room.add(Node("Ritual Circle", None, []))
    circle.position = centre
    # Painted on the floor and the runner (a decal projected onto what lies under it).
    circle.add(_at(Node("Sigil", None, [{"type": "Decal", "Material": "gate-floor-sigil", "MaxAngle": 40}]),
                   (0, 0.1, 0), scale=(2.5, 0.5, 2.5)))
    for c in _candles(9, 1.25):
        circle.add(c)
    circle.add(_light("Candle Glow", [1.0, 0.35, 0.2, 1], 1.4, 4.5, (0, 0.5, 0)))
    for i, (x, z, yaw) in enumerate(((6.2, 10.6, 0), (8.6, 10.6, 0), (6.2, 13.4, 180), (8.6, 13.4, 180))):
        p = room.add(Node("Gate Painting %d" % (i + 1), None, []))
        p.position = (x, 1.55, z)
        p.rotation = (0, yaw + 180, 0)
        p.add(mesh("Frame", "box", "house-wood-dark", (0, 0, 0.0), (0.5, 0.62, 0.03), tint=[0.45, 0.32, 0.16, 1]))
        p.add(mesh("Canvas", "quad", "house-paper", (0, 0, -0.017), (0.42, 0.54, 1), tint=[0.5, 0.06, 0.05, 1]))
        p.add(mesh("Gate", "quad", "gate-void", (0, -0.03, -0.018), (0.15, 0.3, 1)))
    room.add(_hypnosis_circle("Hypnosis Circle", (7.4, 1.6, 12.0), -90))
    return room


def gate_effect():
    """The room's unrest from 3 s on: a red glow and motes hanging over the Gate's spot."""
    e = Node(GATE_EFFECT, None, [], active=False)
    e.add(_light("Red Glow", [1.0, 0.1, 0.15, 1], 2.0, 6.0, (9.0, 1.4, 12.0)))
    for i in range(10):
        a = 2 * math.pi * i / 10
        side = 1 if i % 2 else -1  # along the side walls, out of the way of the view
        e.add(mesh("Mote %d" % i, "sphere", "gate-glow",
                   (6.0 + 0.4 * i + 0.2 * math.cos(a * 3), 0.5 + 0.2 * i, 12.0 + side * (1.05 + 0.2 * math.sin(a))),
                   (0.03, 0.03, 0.03)))
    return e


def gate():
    """The Gate, shown from 17 s: a dark stone arch around a glowing portal, its circle, its
    sounds, the point the player is carried to, and the trigger that ends the night."""
    g = Node(GATE, None, [], active=False)
    g.position = GATE_SPOT
    g.rotation = (0, GATE_YAW, 0)
    for side in (-1, 1):
        g.add(mesh("Pillar %s" % ("Left" if side < 0 else "Right"), "box", "gate-stone", (0.85 * side, 1.3, 0),
                   (0.36, 2.6, 0.42)))
        g.add(mesh("Horn %s" % ("Left" if side < 0 else "Right"), "cone", "gate-stone", (0.85 * side, 2.95, 0),
                   (0.2, 0.5, 0.2), rotation=(0, 0, -18 * side)))
    g.add(mesh("Lintel", "box", "gate-stone", (0, 2.62, 0), (2.1, 0.34, 0.46)))
    g.add(mesh("Step", "box", "gate-stone", (0, 0.06, 0.05), (2.2, 0.12, 0.8)))
    g.add(mesh("Void", "box", "gate-void", (0, 1.25, 0.05), (1.34, 2.3, 0.05)))
    # The portal: a dark core under swirling layers that turn at their own speeds, stretched to the
    # arch; motes drifting out of it; a glow that beats with the Gate's hum.
    portal = g.add(_at(Node("Portal", None, []), (0, 1.25, 0.1), (0, 180, 0), (1.2, 2.2, 1)))
    portal.add(mesh("Core", "quad", "gate-void", (0, 0.05, 0.0), (0.6, 0.6, 1)))
    for name, material, size, depth, speed in (("Swirl Outer", "gate-swirl-red", 1.05, -0.004, 38),
                                              ("Swirl Inner", "gate-swirl-violet", 0.8, -0.008, -65),
                                              ("Swirl Eye", "gate-swirl-red", 0.45, -0.012, 110)):
        layer = portal.add(mesh(name, "quad", material, (0, 0, depth), (size, size, 1)))
        layer.components.append({"type": "SpinSystem", "DegreesPerSecond": [0, 0, speed]})
    motes = g.add(_at(Node("Motes", None, [{
        "type": "ParticleSystem", "Capacity": 80, "Rate": 22, "LifetimeMin": 2.0, "LifetimeMax": 3.5,
        "Shape": "Box", "ShapeSize": [1.1, 2.1, 0.1], "Direction": [0, 0, 1], "Spread": 70, "SpeedMin": 0.05,
        "SpeedMax": 0.25, "Gravity": [0, 0.12, 0], "Drag": 0.4, "SizeStart": 0.05, "SizeEnd": 0.01,
        "ColorStart": [0.7, 0.3, 1.0, 0.0], "ColorMid": [1.0, 0.25, 0.2, 1.0], "ColorEnd": [1.0, 0.1, 0.05, 0.0],
        "Intensity": 4.0, "Texture": "spark", "Space": "World"}]), (0, 1.25, 0.15)))
    motes.name = "Motes"
    light = g.add(_light("Portal Light", [1.0, 0.12, 0.25, 1], 2.0, 6.5, (0, 1.4, 0.8)))
    light.components.append({"type": "SoundPulseSystem", "MyAudio": GATE + "/Gate Sound", "MyLight": light.path,
                             "BaseIntensity": 1.6, "PulseIntensity": 3.0, "FrequencyLow": 30, "FrequencyHigh": 300,
                             "Gain": 40, "Smoothing": 10})
    g.add(_hypnosis_circle("Hypnosis Circle", (0, 1.6, 0.16), 0, radius=0.42))
    target = g.add(Node("Player Target Position", None, []))
    target.position = (0, 1.15, 1.8)
    target.rotation = (0, 180, 0)
    g.add(_sound("Gate Sound", "gate_hum", loop=True, volume=0.9))
    g.add(_sound("Gate Active Sound", "gate_open", volume=1.0))
    g.add(_at(Node("Gate Trigger", None, [
        # From the portal back to the wall behind it: who walks through the Gate stays inside.
        {"type": "BoxCollider", "Size": [1.3, 2.2, 1.6], "Center": [0, 1.1, 0], "IsTrigger": True},
        {"type": "AreaCollisionSwitchLevelSystem", "TargetTag": "Player", "LevelName": "End",
         "Loading": HUD + "/Loading Panel", "TimerEnd": 2.0},
    ]), (0, 0, -0.3)))
    return g


def red_door_areas():
    """Where the player must stand to start the last page, and the four areas that must be free
    of enemies meanwhile."""
    def area(name, tag, pos, size):
        return _at(Node(name, None, [{"type": "BoxCollider", "Size": list(size), "IsTrigger": True},
                                     {"type": "AreaCollisionAlertSystem", "TargetTag": tag}]), pos)
    areas = Node("Red Door Areas", None, [])
    areas.add(area("Red Door Area", "Player", (3.9, 1.1, 12.0), (1.8, 2.2, 2.6)))
    for i, tag in enumerate(("Maid", "Loli", "Enemy", "Maid Curse")):
        areas.add(area("Red Door Evils Area %d" % (i + 1), tag, (5.5, 1.2, 12.0), (7.0, 2.4, 5.0)))
    return areas


# --- the interface ---------------------------------------------------------------------------

def ice_overlay():
    ice = Node("Watch Spell Ice", stretch(), [image([0.55, 0.8, 1.0, 0.16], RaycastTarget=False)], active=False)
    frost = [0.82, 0.94, 1.0, 0.85]
    ice.add(Node("Frost Bottom", rect((0, 0), (1, 0), (0, 0), (0, 300), (0.5, 0)),
                 [image(frost, "gradient", RaycastTarget=False)]))
    top = ice.add(Node("Frost Top", rect((0, 1), (1, 1), (0, -150), (0, 300), (0.5, 0.5)),
                       [image(frost, "gradient", RaycastTarget=False)]))
    top.rotation = (0, 0, 180)
    for i, (ax, ay, size) in enumerate(((0, 0, 520), (1, 0, 460), (0, 1, 480), (1, 1, 540))):
        ice.add(Node("Frost Corner %d" % (i + 1), rect((ax, ay), None, (0, 0), (size, size)),
                     [image([0.9, 0.97, 1.0, 0.55], "circle", RaycastTarget=False)]))
    return ice


def player_eyes():
    eyes = Node("Player Eyes", stretch(), [{"type": "ClipPlayer", "Clips": ["PlayerEyesOpen"], "PlayAutomatically": False}],
                active=False)
    black = [0.0, 0.0, 0.0, 1.0]
    eyes.add(Node("Top Lid", rect((0, 1), (1, 1), (0, 0), (0, 570), (0.5, 1)), [image(black, RaycastTarget=False)]))
    eyes.add(Node("Bottom Lid", rect((0, 0), (1, 0), (0, 0), (0, 570), (0.5, 0)), [image(black, RaycastTarget=False)]))
    return eyes


def _insert_before(parent, node, name):
    for i, c in enumerate(parent.children):
        if c.name == name:
            parent.children.insert(i, node)
            node._reparent(parent.path)
            return node
    return parent.add(node)


# --- assembly --------------------------------------------------------------------------------

TOOL_ORDER = ("Unused Tool", "Portal Eyes Spell Tool", "Ghost Poison Tool", "Cross Shield Spell Tool",
              "Watch Spell Tool", "Health Poison Tool", "Voodoo Whisper Curse Tool", "Voodoo Curse Breaker Tool",
              "The Gate of Curses Tool")


def tools():
    return [Node("Unused Tool", None, [], active=False), portal_eyes(), ghost_poison(), cross_shield(),
            watch_spell(), health_poison(), voodoo_whisper(), voodoo_breaker(), gate_tool(), john_wake_up()]


def game_nodes(parts):
    """Adds to parts.canvas / parts.setting; returns (scene roots, Game Manager fields)."""
    # Over the view but under the game-over panel, the tutorial and the loading panel.
    _insert_before(parts.canvas, ice_overlay(), "Game Over Panel")
    _insert_before(parts.canvas, player_eyes(), "Game Over Panel")
    parts.setting.components[0]["MyJohnWakeUpSystem"] = TOOLS + "/John Wake Up Tool"
    fields = {
        "PlayerTools": [TOOLS + "/" + name for name in TOOL_ORDER],
        "RedDoor": RED_DOOR,
        "RedDoorArea": "Red Door Areas/Red Door Area",
    }
    for i in range(1, 5):
        fields["RedDoorEvilsArea%d" % i] = "Red Door Areas/Red Door Evils Area %d" % i
    return [gate_room(), gate_effect(), gate(), red_door_areas()], fields


def finish(roots):
    """Called once every root of the scene exists: puts the tools under the player's PlayerTools
    node and the Portal Eyes highlight on the enemies."""
    by_name = {r.name: r for r in roots if isinstance(r, Node)}
    holder = _child(by_name[PLAYER], "PlayerJoystick/PlayerTools_Joystick/PlayerTools")
    for t in tools():
        holder.add(t)
    by_name[ENEMIES].components.append({"type": "OutlineHighlight", "enabled": False, "Color": [1.0, 0.22, 0.08, 1],
                                        "Width": 5, "FillAlpha": 0.18})


def _child(node, path):
    for name in path.split("/"):
        node = next(c for c in node.children if c.name == name)
    return node
