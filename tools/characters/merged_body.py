"""The merged bodies' skeleton and figure: a heap of pale flesh in which several bodies have run
together. Two torsos grow out of it, each with its head, and a third face sinks into its side;
six arms reach out of the mass in every direction (some up, some clawing along the floor), and
three legs stick out of it bent the wrong way. The skin is mottled and bruised, with red seams
where one body ends and the next begins."""

import math

from meshgen import Builder, auto_weights, rigid
from qmath import add, normalize, scale, sub
from shapes import blob_noise, clamp01, hash01, mix, polyline, solid, tube
from skeleton import Skeleton

SKIN = "merged-skin"
MATERIALS = [SKIN]

MASS_C = (0.0, 0.42, 0.0)
MASS_R = (0.56, 0.4, 0.5)

# Each arm: (name, azimuth degrees (0 = +z, 90 = +x), elevation degrees, reach)
ARMS = [("Arm1", 25, 45, 0.8), ("Arm2", 95, 8, 0.85), ("Arm3", 150, 60, 0.75), ("Arm4", 210, 5, 0.9),
        ("Arm5", 270, 35, 0.8), ("Arm6", 330, -5, 0.85), ("Arm7", 60, 15, 0.7), ("Arm8", 300, 65, 0.7)]
LEGS = [("Leg1", 120, -10, 0.8), ("Leg2", 240, 20, 0.75), ("Leg3", 185, -15, 0.8)]
TORSOS = [("Torso1", "Head1", (0.05, 0.72, 0.12), (0.08, 1.12, 0.26)),
          ("Torso2", "Head2", (-0.22, 0.62, -0.14), (-0.5, 0.9, -0.26))]
SUNK_HEAD = ("Head3", (0.42, 0.5, -0.2))


def _dir(azimuth, elevation):
    a, e = math.radians(azimuth), math.radians(elevation)
    return (math.sin(a) * math.cos(e), math.sin(e), math.cos(a) * math.cos(e))


def _surface(d):
    """Where a direction from the mass's centre leaves its ellipsoid."""
    k = 1.0 / math.sqrt(sum((d[i] / MASS_R[i]) ** 2 for i in range(3)))
    return add(MASS_C, scale(d, 0.85 * k))


def limb_points(azimuth, elevation, reach):
    """Shoulder (on the mass), elbow and wrist of a limb growing out in that direction; the
    elbow bends it back toward the floor."""
    d = _dir(azimuth, elevation)
    base = _surface(d)
    elbow = add(base, scale(d, reach * 0.5))
    elbow = (elbow[0], max(0.14, elbow[1] + 0.18), elbow[2])
    out = normalize((d[0], 0.0, d[2]))
    wrist = add(elbow, scale(out, reach * 0.45))
    wrist = (wrist[0], max(0.05, wrist[1] - 0.25 - 0.2 * max(0.0, -math.sin(math.radians(elevation)))), wrist[2])
    return base, elbow, wrist


def skeleton():
    s = Skeleton()
    s.add("Mass", None, MASS_C)
    for torso, head, t, h in TORSOS:
        s.add(torso, "Mass", t)
        s.add(head, torso, h)
    s.add(SUNK_HEAD[0], "Mass", SUNK_HEAD[1])
    for name, az, el, reach in ARMS + LEGS:
        base, elbow, wrist = limb_points(az, el, reach)
        s.add(name + ".Upper", "Mass", base)
        s.add(name + ".Lower", name + ".Upper", elbow)
        s.add(name + ".Hand", name + ".Lower", wrist)
    return s


def tips(s):
    t = {"Mass": add(MASS_C, (0, 0.3, 0))}
    for torso, head, tp, hp in TORSOS:
        t[torso] = hp
        t[head] = add(hp, (0, 0.18, 0.02))
    t[SUNK_HEAD[0]] = add(SUNK_HEAD[1], (0.1, 0.05, -0.05))
    for name, az, el, reach in ARMS + LEGS:
        for a, b in ((".Upper", ".Lower"), (".Lower", ".Hand")):
            t[name + a] = s[name + b].position
        wrist = s[name + ".Hand"].position
        elbow = s[name + ".Lower"].position
        t[name + ".Hand"] = add(wrist, scale(normalize(sub(wrist, elbow)), 0.14))
    return t


FLESH = (0.46, 0.37, 0.35)


def flesh_colour(p, t, s):
    mottled = 0.7 + 0.3 * blob_noise(p, 0.06)
    c = tuple(v * mottled for v in FLESH)
    bruise = clamp01((blob_noise(add(p, (5.0, 1.0, 2.0)), 0.09) - 0.55) * 4)
    c = mix(c, (0.24, 0.15, 0.22), 0.8 * bruise)
    blood = clamp01((blob_noise(add(p, (2.0, 7.0, 4.0)), 0.05) - 0.62) * 5)
    c = mix(c, (0.3, 0.02, 0.03), 0.8 * blood)
    # Seams: thin red lines where the bodies meet.
    seam = blob_noise(add(p, (9.0, 3.0, 7.0)), 0.12)
    if abs(seam - 0.5) < 0.02:
        c = mix(c, (0.45, 0.03, 0.04), 0.85)
    # Grime and dried blood toward the floor.
    low = clamp01((0.25 - p[1]) / 0.25)
    c = mix(c, (0.2, 0.06, 0.05), 0.6 * low)
    return c + (1.0,)


def mass_shape(p, t, i):
    d = sub(p, MASS_C)
    bulge = 1.0 + 0.22 * (blob_noise(p, 0.18) - 0.5) + 0.08 * (blob_noise(p, 0.07) - 0.5)
    q = add(MASS_C, scale(d, bulge))
    return (q[0], max(0.01, q[1]), q[2])


def face(centre, forward, colour_fn):
    """A head's colour: dark sockets and an open mouth on the side facing `forward`."""
    def colour(p, t, s):
        c = colour_fn(p, t, s)[:3]
        d = normalize(sub(p, centre))
        front = sum(d[k] * forward[k] for k in range(3))
        if front > 0.55:
            up = d[1]
            side = d[0] * forward[2] - d[2] * forward[0]
            for ex in (-0.33, 0.33):
                if math.hypot((side - ex) / 0.18, (up - 0.12) / 0.14) < 1.0:
                    c = (0.02, 0.01, 0.01)
            if math.hypot(side / 0.2, (up + 0.35) / 0.16) < 1.0:
                c = (0.03, 0.0, 0.0)
        return c + (1.0,)
    return colour


def figure(s):
    tip = tips(s)
    b = Builder()
    mass_bones = ["Mass"] + [t for t, _, _, _ in TORSOS] + [n + ".Upper" for n, _, _, _ in ARMS + LEGS]
    mass_w = auto_weights(s, tip, mass_bones, 2.5)
    b.ellipsoid(SKIN, MASS_C, MASS_R, mass_w, flesh_colour, rings=22, segments=36, shape=mass_shape)
    # A few smaller lumps: shoulders and backs half swallowed.
    for k in range(8):
        a = 45 * k + 30
        d = _dir(a, 20 + 15 * math.sin(k))
        c = add(MASS_C, scale(d, 0.42))
        r = 0.16 + 0.06 * hash01(k, 1.0)
        b.ellipsoid(SKIN, c, (r, r * 0.8, r), mass_w, flesh_colour, rings=10, segments=16)

    for torso, head, tp, hp in TORSOS:
        tw = auto_weights(s, tip, ["Mass", torso, head], 3.0)
        start = add(MASS_C, scale(sub(tp, MASS_C), 0.4))
        pts = polyline([start, tp, add(tp, scale(sub(hp, tp), 0.7))], 6)
        tube(b, SKIN, pts, [0.2, 0.19, 0.17, 0.15, 0.13, 0.08, 0.05], tw, flesh_colour, segments=16)
        fwd = normalize((hp[0] - tp[0], 0.0, hp[2] - tp[2]))
        fwd = normalize(add(fwd, (0, -0.3, 0)))
        hc = add(hp, (0, 0.08, 0))
        b.ellipsoid(SKIN, hc, (0.1, 0.125, 0.11), rigid(head), face(hc, fwd, flesh_colour), rings=16, segments=22)
    name, hp = SUNK_HEAD
    hc = hp
    b.ellipsoid(SKIN, hc, (0.09, 0.1, 0.1), rigid(name), face(hc, normalize((0.8, 0.1, -0.5)), flesh_colour),
                rings=12, segments=18)

    for limb, az, el, reach in ARMS + LEGS:
        leg = limb.startswith("Leg")
        up, lo, hand = s[limb + ".Upper"].position, s[limb + ".Lower"].position, s[limb + ".Hand"].position
        w = auto_weights(s, tip, ["Mass", limb + ".Upper", limb + ".Lower", limb + ".Hand"], 4.0)
        inner = add(MASS_C, scale(sub(up, MASS_C), 0.75))
        pts = polyline([inner, up, lo, hand], 12)
        r0 = 0.075 if leg else 0.058
        radii = [r0 * (1.0 - 0.4 * i / 12) + 0.014 for i in range(13)]
        tube(b, SKIN, pts, radii, w, flesh_colour, segments=10)
        end = add(hand, scale(normalize(sub(hand, lo)), 0.03))
        hw = auto_weights(s, tip, [limb + ".Lower", limb + ".Hand"], 5.0)
        if leg:
            # A foot, toes curled.
            toe = add(end, (0, -0.03, 0)) if end[1] > 0.06 else end
            toe = add(toe, scale(normalize(sub(hand, lo)), 0.14))
            tube(b, SKIN, polyline([hand, toe], 4), [0.04, 0.045, 0.04, 0.03, 0.015], hw, flesh_colour, segments=8,
                 cap_end=True, flatten=0.6)
            continue
        along = normalize(sub(hand, lo))
        side = normalize((along[2], 0.0, -along[0]))
        palm_end = add(hand, scale(along, 0.08))
        tube(b, SKIN, polyline([hand, palm_end], 3), [0.028, 0.036, 0.036, 0.03], hw, flesh_colour, segments=8,
             flatten=0.45)
        for k, off in enumerate((-0.025, -0.008, 0.009, 0.026)):
            f0 = add(palm_end, scale(side, off))
            length = 0.09 + 0.025 * (1 - abs(off) / 0.03)
            f1 = add(add(f0, scale(along, length * 0.6)), (0, -0.02, 0))
            f2 = add(add(f0, scale(along, length)), (0, -0.05, 0))
            tube(b, SKIN, polyline([f0, f1, f2], 4), [0.009, 0.008, 0.007, 0.006, 0.004], hw,
                 lambda p, t, s_: mix(flesh_colour(p, t, s_)[:3], (0.1, 0.05, 0.05), s_ ** 3) + (1.0,),
                 segments=6, cap_end=True)
    return b
