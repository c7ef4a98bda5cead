"""The merged bodies' writhing: every arm gropes on its own rhythm (the ones on the floor drag and
claw, the raised ones reach and twitch), the heads turn and loll, the legs kick weakly, and the
whole heap heaves as if breathing with several chests. Two loops the body switches between."""

import math

from clips import Clip, noise, wave
from merged_body import ARMS, LEGS, SUNK_HEAD, TORSOS
from shapes import composer


def stance(t):
    return {}


def _pose(name, length, f):
    return composer(Clip(name, length, True), stance, "Mass")(f)


def writhe(name="MergedWrithe", T=3.0, fury=1.0):
    def f(t):
        out = {"Mass": (3 * fury * wave(t, T / 2), 4 * fury * wave(t, T, 0.2), 3 * fury * wave(t, T, 0.6)),
               "Mass@": (0, 0.02 * fury * wave(t, T / 3), 0)}
        for i, (torso, head, _, _) in enumerate(TORSOS):
            out[torso] = (10 * fury * wave(t, T, 0.3 * i) + 4 * noise(t, 20 + i, 2), 15 * fury * wave(t, T, 0.5 * i), 0)
            out[head] = (12 * noise(t, 30 + i, 3 * fury), 35 * fury * wave(t, T, 0.15 + 0.4 * i),
                         20 * noise(t, 40 + i, 2.5 * fury))
        out[SUNK_HEAD[0]] = (0, 25 * fury * wave(t, T, 0.7), 15 * noise(t, 50, 3))
        for i, (limb, az, el, reach) in enumerate(ARMS):
            phase = (i * 0.37) % 1.0
            grope = wave(t, T / (1 + i % 3), phase)
            twitch = noise(t, 60 + i, 6 * fury)
            lift = 25 if el > 20 else 12
            out[limb + ".Upper"] = (-lift * fury * grope + 6 * twitch, 18 * fury * wave(t, T, phase + 0.25), 8 * twitch)
            out[limb + ".Lower"] = (-30 * fury * max(0.0, grope) - 10, 0, 10 * twitch)
            out[limb + ".Hand"] = (25 * fury * wave(t, T / 2, phase) + 10 * twitch, 0, 0)
        for i, (limb, az, el, reach) in enumerate(LEGS):
            kick = max(0.0, wave(t, T, 0.2 + 0.3 * i)) ** 3
            out[limb + ".Upper"] = (-15 * fury * kick, 0, 6 * noise(t, 80 + i, 2))
            out[limb + ".Lower"] = (30 * fury * kick, 0, 0)
        return out
    return _pose(name, T, f)


def all_clips():
    return [writhe(), writhe("MergedFrenzy", 1.4, 1.8)]
