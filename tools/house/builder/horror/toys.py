"""The nursery's possessed toys: the ball that bounces off the toy shelf, the doll on the rocking
chair, the doll "Dolly" on the floor by the cot, the rocking horse and the music box on the
dresser. The toys themselves stand in the room for all to see ("Horror Props"); their events (the
behaviour and its trigger volume) wait in the container until they are armed."""

import math

from ..geometry import part
from ..plan import ROOM
from .kit import area, clip, figure, light, sound, trigger

PORCELAIN = "house-porcelain"  # the figures' colours are their vertices'
WOOD = "house-wood-dark"
GOLD = [1.3, 1.0, 0.45, 1]
Y0 = ROOM["Nursery"].y0
# The nursery's open middle (between the cot, the toys and the rocking chair, which the way in
# from the door crosses): where each toy's area waits for the player.
NURSERY_LO = (11.5, Y0 + 0.3, 8.6)
NURSERY_HI = (14.0, Y0 + 2.3, 11.2)


def _sitting_doll(parent, name, world, yaw, body, head, bowed=0.0):
    """A doll sitting at `world`: its "Head Neck" turns the head."""
    d = parent.child(name, parent.local(world), rot=[0, yaw, 0])
    figure(d, "Body", body, PORCELAIN)
    neck = d.child("Head Neck", [0, 0.285, 0], rot=[bowed, 0, 0] if bowed else None)
    figure(neck, "Head", head, PORCELAIN)
    return d, neck


def _event(holder, name, world, size, center=(0, 0, 0)):
    e = holder.child(name, world, active=False)
    trigger(e, size, center)
    return e


# --- the doll on the rocking chair --------------------------------------------------------------

def doll_toy(props, holder):
    doll, neck = _sitting_doll(props, "Doll Toy", [14.6, Y0 + 0.47, 11.6], 235, "DollBody", "DollHead")
    glow = light(neck, "Eyes Glow", [0, 0.07, 0.09], [1.0, 0.25, 0.2, 1], 0.0, 1.6, active=False)
    voice = sound(doll, "Voice", "horror/doll_voice", volume=0.8, on_awake=True, active=False, pos=(0, 0.35, 0))
    doll.comp("ClipPlayer", Clips=[clip("DollToyWake", 2.2, [
        ("Voice", "active", [(0, 0), (0.05, 1)]),
        ("Head Neck", "localEulerAngles.y", [(0, 0), (0.3, 0), (0.9, 38), (1.4, 30), (2.2, 34)]),
        ("Head Neck", "localEulerAngles.x", [(0, 0), (0.5, 0), (1.0, -16), (2.2, -14)]),
        ("Head Neck", "localEulerAngles.z", [(0, 0), (0.7, 0), (1.2, 22), (2.2, 18)]),
        ("Head Neck/Eyes Glow", "active", [(0, 0), (0.6, 1)]),
        ("Head Neck/Eyes Glow", "light.intensity", [(0.6, 0), (1.4, 0.9), (2.2, 0.7)]),
    ])], PlayAutomatically=False)
    assert voice and glow
    event = _event(holder, "Doll Toy", [14.0, Y0 + 1.1, 11.0], [2.6, 1.8, 2.6])
    event.comp("DollToyHorrorAction", MyAnimation=doll.path(), HeadNeck=neck.path())
    area(holder, "Doll Toy", NURSERY_LO, NURSERY_HI, event)


# --- Dolly, sitting on the floor by the cot -----------------------------------------------------

def dolly(props, holder):
    doll, neck = _sitting_doll(props, "Dolly", [11.35, Y0, 8.35], 40, "DollyBody", "DollyHead", bowed=28)
    doll.comp("ClipPlayer", Clips=[clip("DollyWake", 1.0, [
        ("Head Neck", "localEulerAngles.x", [(0, 28), (0.35, 20), (0.5, 24), (1.0, -6)]),
        ("Head Neck", "localEulerAngles.z", [(0, 0), (0.4, -12), (0.7, 8), (1.0, 4)]),
    ])], PlayAutomatically=False)
    sounds = doll.child("Sounds", [0, 0.3, 0])
    event_sound = sound(sounds, "Event", "horror/dolly_event", volume=0.9)
    bones = sound(sounds, "Bone Break", "horror/bone_break", volume=1.0)
    event = _event(holder, "Dolly", [11.9, Y0 + 1.1, 8.9], [2.4, 1.8, 2.4])
    event.comp("DollyHorrorAction", MyAnimation=doll.path(), HeadNeck=neck.path(),
               EventAudioSource=event_sound.path(), BoneBreakAudioSource=bones.path())
    area(holder, "Dolly", NURSERY_LO, NURSERY_HI, event)


# --- the rocking horse --------------------------------------------------------------------------

PIVOT = 0.9  # the rockers are an arc about a point this high: turning about it rolls them


def horse(props, holder):
    h = props.child("Rocking Horse", props.local([14.85, Y0, 9.0]), rot=[0, 345, 0])
    rocker = h.child("Rocker", [0, PIVOT, 0])
    body = rocker.child("Horse", [0, -PIVOT, 0])
    coat = [0.92, 0.9, 0.86, 1]
    for sx in (1, -1):
        for k in range(5):
            a = math.radians(-24 + 12 * k)
            cz, cy = PIVOT * math.sin(a), PIVOT - PIVOT * math.cos(a) + 0.02
            part(body, "Rocker %s %d" % ("L" if sx < 0 else "R", k + 1), [0.17 * sx, cy, cz], [0.04, 0.04, 0.2],
                 WOOD, rot=[-math.degrees(a), 0, 0])
        for z in (-0.22, 0.22):
            part(body, "Leg %s %d" % ("L" if sx < 0 else "R", 1 if z < 0 else 2), [0.1 * sx, 0.22, z],
                 [0.045, 0.36, 0.045], WOOD, mesh="cylinder", rot=[20 if z > 0 else -20, 0, -10 * sx], tint=coat)
    part(body, "Stretcher", [0, 0.05, 0], [0.34, 0.03, 0.05], WOOD)
    part(body, "Body", [0, 0.47, 0], [0.22, 0.62, 0.24], "house-linen", mesh="capsule", rot=[90, 0, 0], tint=coat)
    part(body, "Saddle", [0, 0.59, -0.04], [0.24, 0.04, 0.2], "house-fabric", tint=[0.6, 0.08, 0.08, 1])
    part(body, "Neck", [0, 0.65, 0.24], [0.12, 0.3, 0.14], "house-linen", mesh="capsule", rot=[35, 0, 0], tint=coat)
    part(body, "Head", [0, 0.8, 0.34], [0.11, 0.24, 0.12], "house-linen", mesh="capsule", rot=[70, 0, 0], tint=coat)
    part(body, "Mane", [0, 0.76, 0.2], [0.04, 0.3, 0.12], "house-fabric", rot=[35, 0, 0], tint=[0.12, 0.08, 0.06, 1])
    part(body, "Tail", [0, 0.48, -0.36], [0.05, 0.26, 0.05], "house-fabric", mesh="cone", rot=[-150, 0, 0],
         tint=[0.12, 0.08, 0.06, 1])
    for sx in (1, -1):
        part(body, "Ear %s" % ("L" if sx < 0 else "R"), [0.035 * sx, 0.9, 0.3], [0.03, 0.07, 0.03], "house-linen",
             mesh="cone", tint=coat)
        part(body, "Eye %s" % ("L" if sx < 0 else "R"), [0.055 * sx, 0.84, 0.38], [0.02, 0.025, 0.025],
             "house-ember", mesh="sphere")
    h.comp("ClipPlayer", Clips=[clip("HorseRock", 3.6, [
        ("Rocker", "localEulerAngles.x", [(0, 0), (0.45, 13), (1.35, -13), (2.25, 11), (3.15, -8), (3.6, 0)]),
    ])], PlayAutomatically=False)
    creak = sound(h, "Move Sound", "horror/horse_creak", volume=0.9, pos=(0, 0.4, 0))
    event = _event(holder, "Rocking Horse", [14.5, Y0 + 1.1, 9.4], [2.4, 1.8, 2.4])
    event.comp("HorseToyHorrorAction", MyAnimation=h.path(), HorseMoveSound=creak.path())
    area(holder, "Rocking Horse", NURSERY_LO, NURSERY_HI, event)


# --- the music box on the dresser ---------------------------------------------------------------

def music_box(props, holder):
    # On the dresser against the west wall (its top at 0.85), facing into the room.
    m = props.child("Music Box", props.local([10.8, Y0 + 0.85, 12.25]), rot=[0, 90, 0])
    lacquer = [0.55, 0.22, 0.26, 1]
    part(m, "Case", [0, 0.045, 0], [0.2, 0.09, 0.13], WOOD, tint=lacquer)
    part(m, "Inlay", [0, 0.045, 0.066], [0.16, 0.05, 0.004], "house-metal", tint=GOLD)
    part(m, "Key", [0.105, 0.05, 0], [0.01, 0.04, 0.03], "house-metal")
    lid = m.child("Lid Pivot", [0, 0.09, -0.065])
    part(lid, "Lid", [0, 0.008, 0.065], [0.2, 0.016, 0.13], WOOD, tint=lacquer)
    part(lid, "Mirror", [0, -0.001, 0.065], [0.17, 0.002, 0.1], "house-glass", tint=[1.3, 1.3, 1.4, 1])
    spin = m.child("Dancer Spin", [0, 0.09, 0.0])
    dancer = spin.child("Dancer", [0, 0, 0], active=False)
    part(dancer, "Pedestal", [0, 0.004, 0], [0.03, 0.008, 0.03], "house-metal", mesh="cylinder", tint=GOLD)
    part(dancer, "Legs", [0, 0.025, 0], [0.006, 0.035, 0.006], "house-porcelain", mesh="cylinder")
    part(dancer, "Tutu", [0, 0.045, 0], [0.05, 0.012, 0.05], "house-linen", mesh="cone", tint=[1.0, 0.8, 0.85, 1])
    part(dancer, "Bodice", [0, 0.06, 0], [0.012, 0.025, 0.01], "house-porcelain", mesh="capsule")
    part(dancer, "Head", [0, 0.08, 0], [0.012, 0.013, 0.012], "house-porcelain", mesh="sphere")
    part(dancer, "Arms", [0, 0.074, 0], [0.04, 0.004, 0.004], "house-porcelain", rot=[0, 0, 12])
    light(m, "Glow", [0, 0.16, 0.05], [1.0, 0.75, 0.45, 1], 0.0, 1.8, active=False)
    m.comp("ClipPlayer", Clips=[clip("MusicBoxPlay", 3.6, [
        ("Lid Pivot", "localEulerAngles.x", [(0, -85), (3.6, -85)]),
        ("Dancer Spin/Dancer", "active", [(0, 1)]),
        ("Dancer Spin", "localEulerAngles.y", [(0, 0), (3.6, 360)]),
        ("Dancer Spin", "localPosition.y", [(0, 0.09), (1.8, 0.1), (3.6, 0.09)]),
        ("Glow", "active", [(0, 1)]),
        ("Glow", "light.intensity", [(0, 0.5), (0.9, 0.65), (1.8, 0.45), (2.7, 0.6), (3.6, 0.5)]),
    ], loop=True)], PlayAutomatically=False)
    tune = sound(m, "Tune", "horror/music_box", volume=0.8, loop=True, pos=(0, 0.05, 0))
    event = _event(holder, "Music Box", [11.8, Y0 + 1.1, 12.2], [2.2, 1.8, 2.4])
    event.comp("MusicBoxHorrorAction", HorrorActionAnimation=m.path(), HorrorActionSound=tune.path())
    area(holder, "Music Box", NURSERY_LO, NURSERY_HI, event)


# --- the ball -----------------------------------------------------------------------------------

BALL_R = 0.08


def _bounce_path():
    """The ball rolling off the toy shelf's top, bouncing over the floor and rolling to a stop:
    (time, distance along its way, height) every 1/30 s, from a small simulation."""
    rate, g, keep, drag = 30.0, 9.81, 0.56, 0.45
    s, y, vs, vy, t = 0.0, 1.1 + BALL_R, 0.75, 0.0, 0.0
    top_edge = 0.2  # metres of shelf top before the edge
    out = [(0.0, s, y)]
    while t < 4.4:
        dt = 1.0 / rate
        t += dt
        s += vs * dt
        floor = 1.1 + BALL_R if s < top_edge else BALL_R
        if y > floor or vy > 0:
            vy -= g * dt
            y += vy * dt
        if y <= floor:
            y = floor
            vy = -vy * keep if abs(vy) > 0.4 else 0.0
        if y <= BALL_R + 1e-6 and vy == 0.0:
            vs = max(0.0, vs - drag * dt)
        out.append((t, s, y))
    return out


def ball(holder):
    # From the middle of the toy shelf's top, north into the room, toward the rug.
    start = (14.8, Y0, 7.7)
    heading = -25.0  # degrees from +Z toward +X
    hx, hz = math.sin(math.radians(heading)), math.cos(math.radians(heading))
    b = holder.child("Ball Toy", [start[0], start[1] + 1.1 + BALL_R, start[2]], rot=[0, heading, 0], active=False)
    b.comp("SphereCollider", Radius=BALL_R + 0.03, IsTrigger=True)
    # The roll is a turn about the way's crosswise axis: a pure Z turn of "Spin" under a quarter
    # turn (a clip sets one Euler channel at a time, which only a lone Y or Z turn survives whole).
    spin = b.child("Ball", rot=[0, 90, 0]).child("Spin")
    part(spin, "Rubber", [0, 0, 0], [2 * BALL_R] * 3, "house-linen", mesh="sphere", tint=[0.75, 0.12, 0.1, 1])
    part(spin, "Stripe", [0, 0, 0], [2 * BALL_R + 0.004, 0.035, 2 * BALL_R + 0.004], "house-linen", mesh="cylinder",
         rot=[0, 0, 90], tint=[0.95, 0.9, 0.3, 1])
    part(spin, "Star", [0, 0, 0], [0.05, 2 * BALL_R + 0.006, 0.05], "house-linen", mesh="cylinder",
         tint=[0.15, 0.25, 0.7, 1])
    path = _bounce_path()
    keys_x = [(t, start[0] + s * hx) for t, s, y in path]
    keys_y = [(t, start[1] + y) for t, s, y in path]
    keys_z = [(t, start[2] + s * hz) for t, s, y in path]
    keys_spin = [(t, -math.degrees(s / BALL_R)) for t, s, y in path]
    b.comp("ClipPlayer", Clips=[clip("BallToyBounce", path[-1][0], [
        ("", "localPosition.x", keys_x), ("", "localPosition.y", keys_y), ("", "localPosition.z", keys_z),
        ("Ball/Spin", "localEulerAngles.z", keys_spin),
    ])], PlayAutomatically=True)
    b.comp("AudioSource", Clip="horror/ball_bounce", Group="Effects", Volume=0.9, SpatialBlend=1.0, MinDistance=1.0,
           MaxDistance=14.0)
    b.comp("BallToyHorrorAction", MyAudioSource=b.path())
    area(holder, "Ball Toy", NURSERY_LO, NURSERY_HI, b)


def build_toys(holder):
    props = ROOM["Nursery"].node.group("Horror Props", [ROOM["Nursery"].cx, Y0, ROOM["Nursery"].cz])
    ball(holder)
    doll_toy(props, holder)
    dolly(props, holder)
    horse(props, holder)
    music_box(props, holder)
