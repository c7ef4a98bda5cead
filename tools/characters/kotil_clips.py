"""Kotil's four body animations (the controller's "Animation 1" to "Animation 4"), each a loop it
keeps up for as long as it is out. Every pose builds on its stance: hunched forward over the hole,
head craned, arms hanging to the floor with the claws spread.

Angles in the engine's frame: about X a positive angle bends forward and swings a hanging limb
back; about Y it turns to its right; about Z it lifts a right arm outward."""

import math

from clips import Clip, envelope, noise, wave
from shapes import composer

SIDES = (("R", 1.0), ("L", -1.0))


def stance(t):
    return {
        "Spine": (14, 0, 0), "Chest": (12, 0, 0), "Neck": (-8, 0, 0), "Head": (-18, 0, 8), "Jaw": (20, 0, 0),
        "Tail1": (-10, 0, 0), "Tail2": (6, 0, 0),
        "UpperArm.R": (-10, 0, 8), "UpperArm.L": (-10, 0, -8), "LowerArm.R": (-14, 0, 0), "LowerArm.L": (-14, 0, 0),
        "Fingers.R": (-20, 0, -10), "Fingers.L": (-20, 0, 10),
    }


def pose(name, length, f):
    return composer(Clip(name, length, True), stance, "Hips")(f)


def reach():
    """Lunges at whoever is near, both arms thrown forward, claws opening and snapping shut."""
    T = 2.4
    def f(t):
        lunge = envelope(t, [(0, 0), (0.5, 1), (1.3, 1), (1.9, 0), (2.4, 0)])
        snap = max(0.0, wave(t, 0.4))
        out = {"Spine": (14 * lunge, 0, 0), "Chest": (10 * lunge, 6 * noise(t, 1, 3), 0),
               "Neck": (18 * lunge, 0, 0), "Head": (-22 * lunge, 8 * noise(t, 2, 6), 6 * noise(t, 3, 5)),
               "Jaw": (20 * lunge + 10 * snap, 0, 0), "Hips@": (0, 0.05 * lunge, 0.1 * lunge)}
        for side, sx in SIDES:
            out["UpperArm." + side] = (-95 * lunge + 8 * noise(t, 4 + sx, 4), 0, sx * (18 - 10 * lunge))
            out["LowerArm." + side] = (-20 * lunge + 10 * snap, 0, 0)
            out["Hand." + side] = (-10 * lunge, 0, 0)
            out["Fingers." + side] = (-30 * snap * lunge + 10, 0, sx * (-14 + 20 * snap))
        return out
    return pose("KotilReach", T, f)


def writhe():
    """Twists from side to side as if the hole still held it, arms flailing, head rolling."""
    T = 2.0
    def f(t):
        sway = wave(t, T)
        out = {"Hips": (0, 25 * sway, 8 * wave(t, T, 0.25)), "Spine": (6, 18 * sway, -10 * sway),
               "Chest": (4 + 6 * wave(t, T / 2), 14 * sway, -12 * sway),
               "Neck": (10 * wave(t, T / 2, 0.1), -20 * sway, 18 * wave(t, T, 0.4)),
               "Head": (-10 + 14 * noise(t, 5, 7), -24 * sway + 10 * noise(t, 6, 9), 26 * wave(t, T, 0.35)),
               "Jaw": (16 + 14 * max(0.0, noise(t, 7, 5)), 0, 0), "Tail1": (0, -20 * sway, 0)}
        for side, sx in SIDES:
            k = 0.0 if side == "R" else 0.5
            out["UpperArm." + side] = (-40 - 45 * wave(t, T, k) + 15 * noise(t, 8 + sx, 6), 0,
                                       sx * (40 + 30 * wave(t, T / 2, k)))
            out["LowerArm." + side] = (-50 - 30 * wave(t, T, k + 0.2), 0, 0)
            out["Fingers." + side] = (-20 + 25 * noise(t, 10 + sx, 9), 0, sx * 10)
        return out
    return pose("KotilWrithe", T, f)


def claw():
    """Drags itself at the floor: one arm up and down onto the boards, then the other."""
    T = 1.6
    def f(t):
        out = {"Spine": (30, 0, 0), "Chest": (16, 0, 0), "Neck": (-20, 0, 0), "Head": (-26, 0, 0),
               "Jaw": (14 + 8 * wave(t, T / 2), 0, 0), "Hips@": (0, -0.06, 0.05)}
        for side, sx, start in (("R", 1.0, 0.0), ("L", -1.0, 0.5)):
            u = (t / T - start) % 1.0
            up = envelope(u, [(0, 0), (0.25, 1), (0.42, 1), (0.5, 0), (1.0, 0)])
            out["UpperArm." + side] = (-70 - 70 * up, 0, sx * (12 + 10 * up))
            out["LowerArm." + side] = (-30 * up - 10, 0, 0)
            out["Hand." + side] = (30 * up - 10, 0, 0)
            out["Fingers." + side] = (-40 + 30 * up, 0, -sx * 10)
        lean = wave(t, T, 0.125)
        out["Chest"] = (16, 10 * lean, -6 * lean)
        out["Head"] = (-26, -12 * lean, 6 * lean)
        return out
    return pose("KotilClaw", T, f)


def scream():
    """Arches back with its arms spread wide, the jaw hanging open, the head shaking."""
    T = 2.2
    def f(t):
        arch = envelope(t, [(0, 0.2), (0.6, 1), (1.6, 1), (2.2, 0.2)])
        shake = noise(t, 12, 30)
        out = {"Spine": (-22 * arch, 0, 0), "Chest": (-18 * arch, 0, 0), "Neck": (-14 * arch, 0, 0),
               "Head": (-30 * arch + 6 * shake, 10 * shake, 8 * noise(t, 13, 24)), "Jaw": (18 + 32 * arch, 0, 0),
               "Tail1": (10 * arch, 0, 0), "Hips@": (0, 0.08 * arch, -0.04 * arch)}
        for side, sx in SIDES:
            out["UpperArm." + side] = (-30 * arch, 0, sx * (30 + 70 * arch + 6 * shake))
            out["LowerArm." + side] = (-25 * arch, 0, 0)
            out["Fingers." + side] = (-35 * arch, 0, sx * 20 * arch)
        return out
    return pose("KotilScream", T, f)


BODY_CLIPS = [("Animation 1", reach), ("Animation 2", writhe), ("Animation 3", claw), ("Animation 4", scream)]


def all_clips():
    return [make() for _, make in BODY_CLIPS]
