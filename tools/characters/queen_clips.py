"""The Queen's ghost: she floats, rising and sinking slowly, her gown and hair stirring; now and
then she lifts one long hand and beckons. Her stance: head high, tilted, arms held a little away
from her sides as if over a crowd."""

from clips import Clip, envelope, noise, wave
from shapes import composer

SIDES = (("R", 1.0), ("L", -1.0))


def stance(t):
    return {"Spine": (-3, 0, 0), "Chest": (-2, 0, 0), "Neck": (4, 0, 0), "Head": (-6, 0, -9), "Jaw": (4, 0, 0),
            "UpperArm.R": (-8, 0, 12), "UpperArm.L": (-8, 0, -12), "LowerArm.R": (-20, 0, 0),
            "LowerArm.L": (-20, 0, 0), "Fingers.R": (0, 0, -12), "Fingers.L": (0, 0, 12),
            "Hair1": (-4, 0, 0), "Gown1": (0, 0, 0)}


def _pose(name, length, f):
    return composer(Clip(name, length, True), stance, "Hips")(f)


def float_():
    T = 4.0
    def f(t):
        out = {"Hips@": (0, 0.06 * wave(t, T), 0), "Gown1": (4 * wave(t, T, 0.2), 0, 3 * wave(t, T / 2)),
               "Gown2": (6 * wave(t, T, 0.35), 0, 5 * wave(t, T / 2, 0.2)), "Hair1": (-4 + 3 * wave(t, T), 0, 0),
               "Hair2": (4 * wave(t, T, 0.3), 0, 3 * wave(t, T / 2)), "Hair3": (5 * wave(t, T, 0.45), 0, 0),
               "Head": (0, 6 * wave(t, T, 0.1), 4 * noise(t, 1, 0.8)), "Chest": (1.5 * wave(t, T / 2), 0, 0)}
        for side, sx in SIDES:
            out["UpperArm." + side] = (3 * wave(t, T, 0.25), 0, 4 * sx * wave(t, T, 0.1))
            out["Fingers." + side] = (8 * wave(t, T / 2, 0.3 if sx > 0 else 0.8), 0, 0)
        return out
    return _pose("QueenFloat", T, f)


def beckon():
    T = 3.2
    def f(t):
        lift = envelope(t, [(0, 0), (0.7, 1), (2.5, 1), (3.2, 0)])
        curl = max(0.0, wave(t, 0.8)) * lift
        out = {"Hips@": (0, 0.04 * wave(t, T), 0), "Head": (6 * lift, 0, -8 * lift), "Neck": (6 * lift, 0, 0),
               "Jaw": (4 + 10 * lift, 0, 0), "UpperArm.R": (-70 * lift, 0, -8 * lift),
               "LowerArm.R": (-25 * lift, 0, 0), "Hand.R": (-20 * lift + 30 * curl, 0, 0),
               "Fingers.R": (60 * curl, 0, 0), "Gown2": (5 * wave(t, T), 0, 0), "Hair2": (4 * wave(t, T, 0.3), 0, 0)}
        return out
    return _pose("QueenBeckon", T, f)


def all_clips():
    return [float_(), beckon()]
