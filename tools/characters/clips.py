"""Bone clips authored as functions of time, sampled into the engine's clip format: each bone's
rotation away from its bind pose (Euler degrees, Z-X-Y as the engine applies them) and optional
offset from its bind position, at a fixed sample rate; root motion as straight curves."""

import math

from qmath import euler, qnormalize

RATE = 30


def wave(t, period, phase=0.0):
    """sin over a cycle: 0 at t = phase * period, 1 a quarter later."""
    return math.sin(2.0 * math.pi * (t / period - phase))


def smooth(x):
    x = max(0.0, min(1.0, x))
    return x * x * (3.0 - 2.0 * x)


def envelope(t, keys):
    """Piecewise smooth between (time, value) keys; holds the ends."""
    if t <= keys[0][0]:
        return keys[0][1]
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t <= t1:
            return v0 + (v1 - v0) * smooth((t - t0) / (t1 - t0) if t1 > t0 else 1.0)
    return keys[-1][1]


def noise(t, seed, speed=1.0):
    """A smooth, deterministic wobble in -1..1 (sum of incommensurate sines)."""
    return (math.sin(t * speed * 1.7 + seed * 12.9898) * 0.5 + math.sin(t * speed * 2.9 + seed * 78.233) * 0.3 +
            math.sin(t * speed * 5.3 + seed * 37.719) * 0.2)


class Clip:
    def __init__(self, name, length, loop):
        self.name = name
        self.length = length
        self.loop = loop
        self.rotations = {}  # bone -> f(t) -> (x, y, z) degrees
        self.offsets = {}    # bone -> f(t) -> (dx, dy, dz) metres from the bind position
        self.curves = []

    def rotate(self, bone, f):
        self.rotations[bone] = f
        return self

    def offset(self, bone, f):
        self.offsets[bone] = f
        return self

    def travel(self, speed):
        """Walking forward at `speed` m/s for the whole clip."""
        end = speed * self.length
        self.curves.append({"property": "rootMotion.z",
                            "keys": [[0, 0, speed, speed], [round(self.length, 4), round(end, 4), speed, speed]]})
        return self

    def travel_keys(self, keys):
        """Forward displacement (metres) at times, eased between keys."""
        self.curves.append({"property": "rootMotion.z", "keys": [[round(t, 4), round(v, 4)] for t, v in keys]})
        return self

    def turn(self, degrees, start, end):
        """Turns the body `degrees` (positive: to her right) between two times, eased."""
        self.curves.append({"property": "rootMotion.yaw", "keys": [[round(start, 4), 0], [round(end, 4), degrees]]})
        return self

    def to_json(self, skeleton):
        count = int(round(self.length * RATE)) + 1
        times = [i / RATE for i in range(count)]
        bones = []
        for b in skeleton.bones:
            entry = {"path": skeleton.path(b.name)}
            if b.name in self.rotations:
                f = self.rotations[b.name]
                flat = []
                prev = None
                for t in times:
                    q = qnormalize(euler(*f(t)))
                    if prev is not None and sum(a * c for a, c in zip(prev, q)) < 0:
                        q = tuple(-c for c in q)  # keep neighbours in one hemisphere
                    prev = q
                    flat.extend(round(c, 4) for c in q)
                if all(flat[i] == flat[i % 4] for i in range(len(flat))):
                    flat = flat[:4]  # held still: one sample says it
                entry["rotation"] = flat
            if b.name in self.offsets:
                base = skeleton.local_position(b.name)
                f = self.offsets[b.name]
                flat = []
                for t in times:
                    d = f(t)
                    flat.extend(round(base[i] + d[i], 4) for i in range(3))
                if all(flat[i] == flat[i % 3] for i in range(len(flat))):
                    flat = flat[:3]
                entry["position"] = flat
            if len(entry) > 1:
                bones.append(entry)
        clip = {"name": self.name, "length": round(self.length, 4), "loop": self.loop, "sampleRate": RATE}
        if self.curves:
            clip["curves"] = self.curves
        clip["bones"] = bones
        return clip
