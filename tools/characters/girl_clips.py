"""The girl ghost's clips, on her hands and knees: an idle sway with her head hanging, a twitch
that snaps her head over to one side, a crawl (right hand with left knee, then the other pair)
that carries her forward by its own motion, and two attacks in which she rears up onto her knees,
flings her hair back and screams.

Angles in the engine's frame: about X a positive angle swings a hanging limb back and bends the
spine down; about Y it turns to her right; about Z it lifts a right limb outward."""

import math

from clips import Clip, envelope, noise, wave
from shapes import composer

SIDES = (("R", 1.0), ("L", -1.0))


def stance(t):
    return {"Neck": (12, 0, 0), "Head": (10, 0, 6), "Hair1": (0, 0, 0), "Fingers.R": (4, 0, 0),
            "Fingers.L": (4, 0, 0)}


def _pose(name, length, f, loop=True, travel=None):
    clip = Clip(name, length, loop)
    if travel:
        clip.travel(travel)
    return composer(clip, stance, "Hips")(f)


def idle():
    T = 5.0
    def f(t):
        breath = wave(t, T / 3)
        turn = 18 * wave(t, T, 0.1)
        return {"Chest": (2 * breath, 0, 0), "Spine": (1.5 * breath, 0, 0), "Neck": (4 * wave(t, T / 2), turn, 0),
                "Head": (0, 0.6 * turn, 8 * wave(t, T, 0.3)), "Hair1": (0, -0.4 * turn, -5 * wave(t, T, 0.3)),
                "Hair2": (3 * wave(t, T, 0.2), 0, 3 * wave(t, T, 0.4)), "Hips@": (0, 0.006 * breath, 0)}
    return _pose("GirlIdle", T, f)


def twitch():
    T = 3.0
    def f(t):
        snap = envelope(t, [(0, 0), (0.9, 0), (0.97, 1), (2.0, 1), (2.3, 0), (3.0, 0)])
        jerk = math.exp(-((t - 0.97) / 0.04) ** 2)
        out = {"Neck": (6 * snap, 0, -22 * snap), "Head": (-8 * snap, 10 * jerk, -62 * snap + 12 * jerk),
               "Hair1": (0, 0, 40 * snap), "Hair2": (0, 0, 25 * snap), "Chest": (0, 0, 4 * snap)}
        for side, sx in SIDES:
            out["Fingers." + side] = (-18 * max(0.0, wave(t, 0.25, 0.5 if sx > 0 else 0.0)), 0, 0)
        return out
    return _pose("GirlIdleTwitch", T, f)


def crawl():
    T = 1.1
    def f(t):
        p = t / T
        out = {}
        for side, sx in SIDES:
            arm = p if side == "R" else p + 0.5
            leg = p + 0.5 if side == "R" else p  # the opposite knee moves with each hand
            ca, sa = math.cos(2 * math.pi * arm), math.sin(2 * math.pi * arm)
            lift = max(0.0, sa)
            out["UpperArm." + side] = (22 * ca - 8 * lift, 0, 3 * sx)
            out["LowerArm." + side] = (-30 * lift, 0, 0)
            out["Hand." + side] = (28 * lift - 6 * ca, 0, 0)
            out["Fingers." + side] = (12 * lift, 0, 0)
            cl, sl = math.cos(2 * math.pi * leg), math.sin(2 * math.pi * leg)
            out["UpperLeg." + side] = (18 * cl, 0, 0)
            out["LowerLeg." + side] = (-10 * max(0.0, sl), 0, 0)
        sway = wave(t, T)
        out["Hips"] = (0, 7 * sway, 3 * sway)
        out["Spine"] = (2 * wave(t, T / 2), -5 * sway, 0)
        out["Chest"] = (2 * wave(t, T / 2, 0.25), -5 * sway, -3 * sway)
        out["Neck"] = (3 * wave(t, T / 2), 6 * sway, 0)
        out["Head"] = (4 * wave(t, T / 2, 0.1), 4 * sway, 3 * sway)
        out["Hair1"] = (6 * wave(t, T / 2, 0.2), 0, -6 * sway)
        out["Hair2"] = (6 * wave(t, T / 2, 0.3), 0, -8 * sway)
        out["Hair3"] = (8 * wave(t, T / 2, 0.4), 0, -10 * sway)
        out["Hips@"] = (0, 0.015 * wave(t, T / 2), 0)
        return out
    return _pose("GirlCrawl", T, f, travel=0.5)


def _rear(t, rise, shake):
    """Up on her knees, torso upright (the pelvis and spine pitched up some 84 degrees), her face
    lifted to the player, her hair flung back over her head."""
    out = {"Hips": (-38 * rise, 0, 0), "Spine": (-28 * rise, 0, 0), "Chest": (-18 * rise + 4 * shake, 0, 0),
           "Neck": (18 * rise, 0, 0), "Head": (16 * rise + 10 * shake, 12 * noise(t, 4, 18) * rise, 0),
           "Jaw": (30 * rise + 6 * abs(shake), 0, 0),
           "Hair1": (150 * rise, 0, 0), "Hair2": (75 * rise, 0, 0), "Hair3": (35 * rise, 0, 0),
           "Hips@": (0, 0.08 * rise, -0.06 * rise)}
    for side, sx in SIDES:
        out["UpperLeg." + side] = (38 * rise, 0, 0)
    return out


def attack():
    T = 1.6
    def f(t):
        rise = envelope(t, [(0, 0.85), (0.3, 1.0), (1.3, 1.0), (1.6, 0.85)])
        shake = noise(t, 1, 25)
        out = _rear(t, rise, shake)
        for side, sx in SIDES:
            k = 3.0 if sx > 0 else 5.0
            # (with her torso up, a hanging arm already points at the player)
            out["UpperArm." + side] = (-10 * rise + 20 * noise(t, k, 9), 0, sx * (35 * rise + 15 * noise(t, k + 1, 7)))
            out["LowerArm." + side] = (-12 * rise + 15 * noise(t, k + 2, 11), 0, 0)
            out["Fingers." + side] = (-30 * rise, 0, 0)
        return out
    return _pose("GirlAttack", T, f)


def attack_reach():
    T = 1.2
    def f(t):
        rise = envelope(t, [(0, 0.8), (0.25, 1.0), (0.95, 1.0), (1.2, 0.8)])
        shake = noise(t, 7, 30)
        out = _rear(t, rise, shake)
        claw = max(0.0, wave(t, 0.3))
        for side, sx in SIDES:
            out["UpperArm." + side] = (-35 * rise + 8 * shake, 0, sx * 12 * rise)
            out["LowerArm." + side] = (-20 * rise - 20 * claw, 0, 0)
            out["Fingers." + side] = (-40 * claw, 0, 0)
        return out
    return _pose("GirlAttackReach", T, f)


def all_clips():
    return [idle(), twitch(), crawl(), attack(), attack_reach()]
