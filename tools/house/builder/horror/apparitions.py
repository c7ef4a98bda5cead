"""The apparitions: the zombie on the ceiling of the upper west corridor, the ghost in the
ground-floor bathroom's mirror and the ceremony in the third bedroom. Each is one root in the
container that holds everything it shows; the zombie and the mirror destroy theirs at the end."""

import math

from ..geometry import part
from ..lights import candle
from ..plan import ROOM
from .kit import area, clip, figure, light, sound, trigger

SMOKE = [0.03, 0.02, 0.03, 1]


def _end_effect(root, pos):
    """What is left for a moment when an apparition goes: a rush of air and a dark puff."""
    end = root.child("End Effect", pos, active=False)
    sound(end, "Rush", "horror/apparition_end", volume=1.0, on_awake=True)
    puff = end.child("Puff")
    for i, (x, y, z, s) in enumerate(((0, 0, 0, 0.35), (0.15, 0.08, 0.05, 0.25), (-0.12, -0.06, 0.08, 0.28))):
        part(puff, "Cloud %d" % (i + 1), [x, y, z], [s, s, s], "house-fabric", mesh="sphere", tint=SMOKE)
    end.comp("ClipPlayer", Clips=[clip("ApparitionVanish", 0.4, [
        ("Puff", "localScale.x", [(0, 0.3), (0.4, 2.2)]), ("Puff", "localScale.y", [(0, 0.3), (0.4, 2.2)]),
        ("Puff", "localScale.z", [(0, 0.3), (0.4, 2.2)]),
    ])], PlayAutomatically=True)
    return end


def _shake(fields, duration, amount):
    fields.update(shakeDuration=duration, shakeAmount=amount, decreaseFactor=1.0)
    return fields


# --- the ceiling zombie -------------------------------------------------------------------------

def ceiling_zombie(holder):
    r = ROOM["Corridor West Up"]
    ceiling = r.y0 + r.height
    root = holder.child("Ceiling Zombie", [3.2, ceiling, 6.75], active=False)
    # The player walking under it, below the ceiling and above the floor.
    trigger(root, [2.2, 2.0, 1.2], (0, -r.height + 1.25, 0))
    # Face down on the ceiling, its head toward the gallery the player comes from.
    z = root.child("Zombie", [0, -0.02, 0], rot=[0, 90, 180], active=False)
    figure(z, "Body", "CeilingZombie", "house-porcelain")
    face = z.child("Face", [0, 0.27, 0.74])
    light(z, "Rot Light", [0, 0.7, 0.7], [0.45, 0.8, 0.4, 1], 0.6, 3.0, flicker=(0.3, 0.7))
    sound(z, "Scream", "horror/zombie_scream", volume=1.0, on_awake=True, active=False, pos=(0, 0.2, 0.7))
    _end_effect(root, [0, -0.4, 0])
    root.comp("CellingZombieHorrorAction", **_shake({
        "ScreamAudioSource": z.path() + "/Scream", "EndEffect": root.path() + "/End Effect", "HeadMesh": z.path(),
        "HeadNeck": face.path(), "MyParent": root.path(), "camTransform": z.path()}, 6.0, 0.05))
    area(holder, "Ceiling Zombie", (0.3, r.y0 + 0.3, 6.2), (5.7, r.y0 + 2.3, 7.3), root)


# --- the cursed mirror --------------------------------------------------------------------------

def cursed_mirror(holder):
    r = ROOM["Bathroom"]
    # The sink's mirror on the west wall, its glass facing east at x 5.1.
    root = holder.child("Cursed Mirror", [5.1, 0.0, 8.7], rot=[0, 90, 0], active=False)
    trigger(root, [1.4, 1.8, 1.3], (0, 1.1, 0.9))
    ghost = root.child("Ghost", active=False)
    head = ghost.child("Head", [0, 1.36, -0.06])
    figure(head, "Face", "GhostHead", "house-porcelain")
    jaw = head.child("Jaw")
    figure(jaw, "Chin", "GhostJaw", "house-porcelain")
    light(ghost, "Cold Light", [0, 1.45, 0.5], [0.55, 0.7, 1.0, 1], 0.0, 2.5)
    sounds = root.child("Sounds", [0, 1.4, 0.1])
    event_sound = sound(sounds, "Breath", "horror/ghost_event", volume=1.0, on_awake=True, active=False)
    scream = sound(sounds, "Scream", "horror/ghost_scream", volume=1.0, on_awake=True, active=False)
    _end_effect(root, [0, 1.35, 0.2])
    # Out of the glass: the head slides forward and lifts, tilting as it comes.
    root.comp("ClipPlayer", Clips=[clip("GhostEmerge", 1.6, [
        ("Ghost/Head", "localPosition.z", [(0, -0.06), (0.3, 0.0), (1.2, 0.2), (1.6, 0.22)]),
        ("Ghost/Head", "localPosition.y", [(0, 1.36), (1.6, 1.41)]),
        ("Ghost/Head", "localEulerAngles.z", [(0, 18), (0.8, -8), (1.6, 0)]),
        ("Ghost/Cold Light", "light.intensity", [(0, 0), (0.6, 1.6), (1.6, 1.3)]),
    ])], PlayAutomatically=False)
    root.comp("CursedGhostMirrorHorrorAction", **_shake({
        "MyAnimation": root.path(), "EndEffect": root.path() + "/End Effect", "ScreamAudioSource": scream.path(),
        "EventAudioSource": event_sound.path(), "HeadMesh": ghost.path(), "HeadNeck": head.path(),
        "HeadJaw": jaw.path(), "MyParent": root.path(), "camTransform": head.path()}, 3.0, 0.012))
    # The floor between the sink, the tub and the toilet.
    area(holder, "Cursed Mirror", (5.65, 0.3, 7.8), (6.75, 2.3, 9.55), root)


# --- the ceremony -------------------------------------------------------------------------------

CIRCLE = (1.7, 9.7)   # x, z of the circle's centre in the third bedroom
LIFT_SCALE = 0.5      # Anna hangs below a half-size frame: her lift of 2 there is 1 m in the room
ANNA_HEIGHT = 1.7     # her start above the floor, in that frame (0.85 m)
ANNA_SCALE = 1.7      # her size in that frame: 0.85 of the figure, a girl of 1.23 m


def chalk_lines(parent, material, tint, ring=0.8, star=0.68, width=0.02):
    """A chalked circle with a five-pointed star in it: flat strokes on the floor, the circle drawn
    by hand in sixteen."""
    sides = 16
    for i in range(sides):
        a = 2 * math.pi * (i + 0.5) / sides
        part(parent, "Ring %d" % (i + 1), [ring * math.sin(a), 0, ring * math.cos(a)],
             [2 * ring * math.tan(math.pi / sides) + 0.01, 0.002, width], material, rot=[0, math.degrees(a), 0],
             tint=tint)
    points = [(star * math.sin(math.radians(a)), star * math.cos(math.radians(a))) for a in range(0, 720, 144)]
    for i, ((x0, z0), (x1, z1)) in enumerate(zip(points, points[1:])):
        length = math.hypot(x1 - x0, z1 - z0)
        part(parent, "Star %d" % (i + 1), [(x0 + x1) / 2, 0, (z0 + z1) / 2], [length, 0.002, width], material,
             rot=[0, math.degrees(math.atan2(x1 - x0, z1 - z0)) + 90, 0], tint=tint)


def ceremony_circle(room):
    """The chalk circle and its candles, there from the start for those who look."""
    props = room.node.group("Horror Props", [room.cx, room.y0, room.cz])
    c = props.child("Ceremony Circle", props.local([CIRCLE[0], room.y0, CIRCLE[1]]))
    chalk_lines(c.child("Chalk", [0, 0.003, 0]), "house-linen", [0.95, 0.93, 0.9, 1])
    candles = []
    for i in range(5):
        a = math.radians(90 + 72 * i)
        candles.append(candle(c, "Candle %d" % (i + 1), [0.78 * math.cos(a), 0.0, 0.78 * math.sin(a)], lit=False,
                              light=False, height=0.12 + 0.03 * (i % 2), tint=[0.25, 0.1, 0.1, 1]))
    return c, candles


def ceremony(holder):
    r = ROOM["Bedroom 3"]
    circle, candles = ceremony_circle(r)
    root = holder.child("Ceremony", [CIRCLE[0], r.y0, CIRCLE[1]], active=False)
    # Its own volume watches the circle for Anna's body; the room's presence is a separate area.
    trigger(root, [1.6, 0.3, 1.6], (0, 0.15, 0))
    # The room's open floor round the circle, clear of its furniture (see kit.area).
    lo, hi = (0.6, r.y0 + 0.3, 8.0), (3.0, r.y0 + 2.3, 11.4)
    presence = root.child("Presence", [(lo[i] + hi[i]) / 2 - root.pos[i] for i in range(3)])
    trigger(presence, [hi[i] - lo[i] for i in range(3)])
    presence.comp("AreaCollisionAlertSystem", TargetTag="Player")
    lift = root.child("Anna Lift", scale=[LIFT_SCALE] * 3)
    # Face up, her head toward the door: her forward axis points at the ceiling, so the lift raises her.
    anna = lift.child("Anna", [0, ANNA_HEIGHT, 0], rot=[-90, 0, 0], scale=[ANNA_SCALE] * 3, active=False)
    anna.comp("BoxCollider", Size=[0.42, 1.45, 0.26])
    anna.comp("Rigidbody", Mass=35.0, Drag=0.1, AngularDrag=0.5)
    figure(anna, "Body", "AnnaBody", "house-porcelain", pos=(0, -0.72, 0))
    effects = root.child("Effects", active=False)
    # The chalk burns red while the ceremony lasts.
    chalk_lines(effects.child("Glow", [0, 0.006, 0]), "house-ember", None)
    for c in candles:
        x, z = c.pos[0], c.pos[2]
        height = c.children[0].scale[1]
        part(effects, c.name + " Flame", [x, height + 0.025, z], [0.022, 0.045, 0.022], "house-flame", mesh="cone")
    light(effects, "Red Light", [0, 0.4, 0], [1.0, 0.12, 0.06, 1], 2.2, 4.5, flicker=(1.6, 2.6))
    zoom = root.child("Head Zooming", [0, 1.5, 0])
    sounds = root.child("Sounds", [0, 1.2, 0])
    chant = sound(sounds, "Chant", "horror/ceremony_chant", volume=0.85, loop=True, max_distance=16.0)
    event_sound = sound(sounds, "Event", "horror/ceremony_event", volume=1.0)
    hit = sound(sounds, "Hit", "horror/body_hit", volume=1.0, pos=(0, -1.0, 0))
    scream = sound(sounds, "Scream", "horror/anna_scream", volume=1.0)
    root.comp("CeremonyHorrorAction", ActionAreaCollision=presence.path(), CeremonyAudioSource=chant.path(),
              EventAudioSource=event_sound.path(), HitAudioSource=hit.path(), ScreamAudioSource=scream.path(),
              HeadZooming=zoom.path(), AnnaHorror=anna.path(), CeremonyEffects=effects.path(),
              AnnaHorrorRigidbody=anna.path())
    assert circle
    area(holder, "Ceremony", lo, hi, root)


def build_apparitions(holder):
    ceiling_zombie(holder)
    cursed_mirror(holder)
    ceremony(holder)
