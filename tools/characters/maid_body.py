"""The maid's skeleton and figure: tall and thin, a neck a little too long, arms that hang to her
knees; a black dress with a pleated skirt, a stained white apron, cuffs, collar and headband; long
black hair down her back and over her shoulders; a pale face with dark hollow eyes."""

import math

from meshgen import Builder, auto_weights, rigid
from qmath import add, length, lerp, normalize, sub
from skeleton import Skeleton

SKIN = "maid-skin"
DRESS = "maid-dress"
APRON = "maid-apron"
HAIR = "maid-hair"
MATERIALS = [SKIN, DRESS, APRON, HAIR]


def skeleton():
    s = Skeleton()
    s.add("Hips", None, (0, 1.00, 0))
    s.add("Spine", "Hips", (0, 1.12, -0.01))
    s.add("Chest", "Spine", (0, 1.30, -0.015))
    s.add("Neck", "Chest", (0, 1.50, -0.01))
    s.add("Head", "Neck", (0, 1.68, 0.0))
    s.add("Jaw", "Head", (0, 1.735, 0.015))
    s.add("HairBack1", "Head", (0, 1.74, -0.10))
    s.add("HairBack2", "HairBack1", (0, 1.45, -0.13))
    s.add("HairBack3", "HairBack2", (0, 1.16, -0.14))
    for side, x in (("R", 1.0), ("L", -1.0)):
        s.add("Shoulder." + side, "Chest", (0.07 * x, 1.46, -0.02))
        s.add("UpperArm." + side, "Shoulder." + side, (0.19 * x, 1.45, -0.02))
        s.add("LowerArm." + side, "UpperArm." + side, (0.20 * x, 1.12, -0.02))
        s.add("Hand." + side, "LowerArm." + side, (0.205 * x, 0.80, -0.01))
        s.add("Fingers." + side, "Hand." + side, (0.205 * x, 0.715, 0.0))
        s.add("UpperLeg." + side, "Hips", (0.095 * x, 0.96, 0.0))
        s.add("LowerLeg." + side, "UpperLeg." + side, (0.095 * x, 0.53, 0.01))
        s.add("Foot." + side, "LowerLeg." + side, (0.095 * x, 0.08, -0.02))
    return s


def tips(s):
    """Where each bone's segment ends (its child, or a point past the last bone)."""
    t = {}
    for b in s.bones:
        kids = s.children(b.name)
        kids = [k for k in kids if not k.startswith(("HairBack", "Jaw", "Shoulder", "UpperLeg"))] or kids
        if b.name == "Head":
            t[b.name] = (0, 1.90, 0.0)
        elif b.name == "Jaw":
            t[b.name] = (0, 1.66, 0.085)
        elif b.name == "HairBack3":
            t[b.name] = (0, 0.92, -0.15)
        elif b.name.startswith("Fingers"):
            x = b.position[0]
            t[b.name] = (x, 0.57, 0.0)
        elif b.name.startswith("Foot"):
            x = b.position[0]
            t[b.name] = (x, 0.03, 0.15)
        elif b.name == "Hips":
            t[b.name] = s["Spine"].position
        else:
            t[b.name] = s[kids[0]].position
    return t


def _hash(*v):
    """A deterministic 0..1 value for a point (stains, ragged hair)."""
    x = math.sin(sum(c * k for c, k in zip(v, (12.9898, 78.233, 37.719, 4.581)))) * 43758.5453
    return x - math.floor(x)


def _blob_noise(p, scale_m):
    """Soft value noise in 0..1 over space, cells of `scale_m` metres."""
    g = [c / scale_m for c in p]
    i = [math.floor(c) for c in g]
    f = [c - k for c, k in zip(g, i)]
    f = [c * c * (3 - 2 * c) for c in f]
    total = 0.0
    for dx in (0, 1):
        for dy in (0, 1):
            for dz in (0, 1):
                w = (f[0] if dx else 1 - f[0]) * (f[1] if dy else 1 - f[1]) * (f[2] if dz else 1 - f[2])
                total += w * _hash(i[0] + dx, i[1] + dy, i[2] + dz)
    return total


# --- profiles -----------------------------------------------------------------------------------

TORSO = [  # y, rx, rz, z centre
    (0.92, 0.150, 0.120, 0.0), (1.02, 0.138, 0.108, 0.0), (1.12, 0.122, 0.094, -0.005),
    (1.24, 0.142, 0.104, -0.005), (1.34, 0.158, 0.114, 0.0), (1.42, 0.172, 0.104, -0.01),
    (1.48, 0.165, 0.090, -0.015), (1.525, 0.10, 0.065, -0.012), (1.55, 0.05, 0.045, -0.01)]


def torso_at(y):
    for a, b in zip(TORSO, TORSO[1:]):
        if a[0] <= y <= b[0]:
            f = (y - a[0]) / (b[0] - a[0])
            return tuple(a[k] + (b[k] - a[k]) * f for k in range(1, 4))
    return TORSO[0][1:] if y < TORSO[0][0] else TORSO[-1][1:]


def skirt_at(y):
    """Skirt radii at height y (waist 1.04 down to the hem at 0.12)."""
    f = max(0.0, min(1.0, (1.04 - y) / 0.92))
    flare = f ** 1.3
    return 0.146 + 0.21 * flare, 0.118 + 0.20 * flare


def pleat(theta):
    return 1.0 + 0.035 * math.sin(math.radians(theta) * 11.0)


# --- colours ------------------------------------------------------------------------------------

def solid(rgb):
    return lambda p, t, s: (rgb[0], rgb[1], rgb[2], 1.0)


def apron_colour(p, t, s):
    """Off-white, greyed toward the hem, with old brown-red stains."""
    base = (0.74, 0.71, 0.66)
    grime = 0.62 + 0.38 * _blob_noise(p, 0.05)
    stain = _blob_noise((p[0] + 3.1, p[1] * 0.7, p[2]), 0.09)
    low = max(0.0, min(1.0, (0.85 - p[1]) / 0.4))
    k = max(0.0, min(1.0, (stain - 0.52) * 4.0)) * (0.5 + 0.5 * low)
    c = [base[i] * grime for i in range(3)]
    blood = (0.28, 0.05, 0.04)
    return tuple(c[i] * (1 - k) + blood[i] * k for i in range(3)) + (1.0,)


SKIN_RGB = (0.70, 0.71, 0.75)
EYES = [(0.031, 1.787), (-0.031, 1.787)]  # x, y of the eye sockets' centres
HEAD_C = (0.0, 1.78, 0.0)
HEAD_R = (0.082, 0.114, 0.096)


def face_shape(p, t, i):
    """The head's ellipsoid into a face: narrow jaw and pointed chin, sunken cheeks, a thin
    nose, and deep sockets where the eyes should be."""
    x, y, z = p
    cx, cy, cz = HEAD_C
    # A long, narrow lower face.
    below = max(0.0, (1.77 - y) / 0.11)
    x = x * (1.0 - 0.28 * below)
    if z > 0:
        z = z + 0.012 * below
    front = max(0.0, z / HEAD_R[2])
    # Sockets: pressed in, deepest at the centre.
    for ex, ey in EYES:
        d = math.hypot((x - ex) / 0.024, (y - ey) / 0.019)
        if d < 1.0 and front > 0.5:
            z -= 0.02 * (1.0 - d * d) * front
    # Cheek hollows under the sockets.
    for ex in (0.045, -0.045):
        d = math.hypot((x - ex) / 0.025, (y - 1.748) / 0.02)
        if d < 1.0 and front > 0.3:
            z -= 0.006 * (1.0 - d * d)
    # The nose: a thin ridge.
    d = math.hypot(x / 0.008, (y - 1.765) / 0.022)
    if d < 1.0 and front > 0.8:
        z += 0.011 * (1.0 - d * d)
    return (x, y, z)


def face_colour(p, t, s):
    x, y, z = p
    r, g, b = SKIN_RGB
    dark = 0.0
    for ex, ey in EYES:
        d = math.hypot((x - ex) / 0.027, (y - ey) / 0.022)
        if z > 0.03:
            dark = max(dark, 1.0 - max(0.0, min(1.0, (d - 0.7) / 0.45)))
    # The mouth: a dark slit, its corners pulled down, a little open on one side.
    u = x / 0.03
    sag = 0.006 * u * u
    d = math.hypot(u, (y - 1.713 + sag) / (0.0035 + 0.0025 * max(0.0, u)))
    if z > 0.05 and d < 1.0:
        dark = max(dark, 0.95 * min(1.0, 1.6 * (1.0 - d)))
    # Grey-violet shadow round the sockets and under the cheekbones.
    bruise = 0.0
    for ex, ey in EYES:
        d = math.hypot((x - ex) / 0.04, (y - ey + 0.006) / 0.032)
        bruise = max(bruise, max(0.0, 1.0 - d))
    c = (r * (1 - 0.45 * bruise), g * (1 - 0.52 * bruise), b * (1 - 0.38 * bruise))
    black = (0.015, 0.01, 0.012)
    return tuple(c[i] * (1 - dark) + black[i] * dark for i in range(3)) + (1.0,)


def neck_colour(p, t, s):
    # Shadow under the jaw and down into the collar; a grey vein down one side.
    shade = 0.55 + 0.45 * math.sin(math.pi * min(1.0, max(0.0, (p[1] - 1.48) / 0.24))) ** 0.7
    vein = max(0.0, 1.0 - abs(t - 120.0) / 10.0) * 0.25
    return (SKIN_RGB[0] * shade * (1 - vein), SKIN_RGB[1] * shade * (1 - vein * 0.8), SKIN_RGB[2] * shade, 1.0)


def finger_colour(p, t, s):
    # Grey fingertips darkening to black nails.
    k = max(0.0, (s - 0.6) / 0.4)
    return (SKIN_RGB[0] * (1 - 0.85 * k), SKIN_RGB[1] * (1 - 0.88 * k), SKIN_RGB[2] * (1 - 0.8 * k), 1.0)


# --- the figure ---------------------------------------------------------------------------------

def figure(s):
    tip = tips(s)
    b = Builder()
    dress_black = solid((0.055, 0.05, 0.055))
    hair_black = (0.03, 0.026, 0.028)

    torso_bones = ["Hips", "Spine", "Chest", "Neck", "UpperArm.R", "UpperArm.L"]
    torso_w = auto_weights(s, tip, torso_bones, 3.0)
    rings = [((0, y, zc), rx, rz) for y, rx, rz, zc in TORSO]
    b.loft(DRESS, rings, torso_w, dress_black, segments=24)

    skirt_w = auto_weights(s, tip, ["Hips", "UpperLeg.R", "UpperLeg.L"], 3.0, mix=("Hips", 0.5))
    ys = [1.04 - 0.92 * i / 13 for i in range(14)]
    rings = [((0, y, 0.0), *skirt_at(y)) for y in ys]
    b.loft(DRESS, rings, skirt_w, dress_black, segments=44,
           shape=lambda p, t, i: (p[0] * pleat(t), p[1] - (0.012 * _hash(t) if i == len(ys) - 1 else 0), p[2] * pleat(t)))

    # Apron: the skirt panel and the bib, a hand's breadth off the dress.
    ys = [1.03 - 0.52 * i / 9 for i in range(10)]
    rings = []
    for i, y in enumerate(ys):
        # From the waist band down over the skirt's pleats.
        sx, sz = skirt_at(y)
        tx, tz, _ = torso_at(y)
        k = min(1.0, i / 2.0)
        rings.append(((0, y, 0.0), (tx + 0.016) * (1 - k) + (sx * 1.045 + 0.01) * k,
                      (tz + 0.016) * (1 - k) + (sz * 1.045 + 0.01) * k))
    b.loft(APRON, rings, skirt_w, apron_colour, segments=20, theta=(-50.0, 50.0))
    ys = [1.04 + 0.33 * i / 6 for i in range(7)]
    rings = []
    for y in ys:
        rx, rz, zc = torso_at(y)
        rings.append(((0, y, zc), rx + 0.008, rz + 0.009))
    b.loft(APRON, rings, torso_w, apron_colour, segments=10, theta=(-34.0, 34.0))
    # The waist band and the collar.
    rings = []
    for y in (1.02, 1.08):
        rx, rz, zc = torso_at(y)
        rings.append(((0, y, zc), rx + 0.018, rz + 0.018))
    b.loft(APRON, rings, torso_w, solid((0.72, 0.70, 0.66)), segments=24)
    b.loft(APRON, [((0, 1.515, -0.012), 0.078, 0.066), ((0, 1.56, -0.008), 0.052, 0.05)],
           auto_weights(s, tip, ["Chest", "Neck"], 3.0), solid((0.78, 0.76, 0.72)), segments=20)

    for side, sx in (("R", 1.0), ("L", -1.0)):
        arm_w = auto_weights(s, tip, ["Chest", "UpperArm." + side, "LowerArm." + side, "Hand." + side], 4.0)
        profile = [(1.47, 0.058), (1.42, 0.068), (1.35, 0.058), (1.25, 0.044), (1.13, 0.039), (1.0, 0.036),
                   (0.9, 0.032), (0.84, 0.034)]
        rings = []
        for y, r in profile:
            x = (0.19 + (0.205 - 0.19) * (1.47 - y) / 0.64) * sx
            rings.append(((x, y, -0.02), r, r * 0.92))
        b.loft(DRESS, rings, arm_w, dress_black, segments=12)
        b.loft(APRON, [((0.204 * sx, 0.875, -0.015), 0.037, 0.035), ((0.205 * sx, 0.835, -0.012), 0.04, 0.038)],
               arm_w, solid((0.76, 0.74, 0.70)), segments=12)

        # Hand: a flat palm facing the thigh, long fingers with black nails, a thumb.
        hand_w = auto_weights(s, tip, ["LowerArm." + side, "Hand." + side, "Fingers." + side], 4.0)
        x = 0.205 * sx
        b.loft(SKIN, [((x, 0.85, -0.01), 0.022, 0.025), ((x, 0.80, -0.01), 0.016, 0.036),
                      ((x, 0.745, -0.004), 0.013, 0.042), ((x, 0.715, 0.0), 0.012, 0.038)],
               hand_w, solid(SKIN_RGB), segments=10, cap_end=True)
        finger_w = auto_weights(s, tip, ["Hand." + side, "Fingers." + side], 5.0)
        for k, (dz, reach) in enumerate(((-0.026, 0.125), (-0.009, 0.145), (0.009, 0.15), (0.026, 0.13))):
            top = 0.73
            rings = []
            for i in range(6):
                f = i / 5
                y = top - reach * f
                bend = 0.012 * f * f  # curled a little toward the palm, like claws
                r = 0.0075 * (1 - 0.55 * f) + 0.0015
                rings.append(((x - bend * sx, y, dz * (1 + 0.2 * f)), r, r))
            b.loft(SKIN, rings, finger_w, finger_colour, segments=6, cap_end=True)
        rings = []
        for i in range(5):
            f = i / 4
            rings.append(((x - (0.012 + 0.006 * f) * sx, 0.78 - 0.075 * f, 0.03 + 0.02 * f), 0.008 * (1 - 0.5 * f) + 0.002,
                          0.008 * (1 - 0.5 * f) + 0.002))
        b.loft(SKIN, rings, hand_w, finger_colour, segments=6, cap_end=True)

        # Legs in black stockings, and shoes.
        leg_w = auto_weights(s, tip, ["UpperLeg." + side, "LowerLeg." + side, "Foot." + side], 4.0)
        x = 0.095 * sx
        profile = [(0.66, 0.05), (0.53, 0.046), (0.42, 0.047), (0.3, 0.038), (0.18, 0.029), (0.1, 0.027)]
        b.loft(DRESS, [((x, y, 0.01 - 0.03 * (0.66 - y)), r, r) for y, r in profile], leg_w,
               solid((0.04, 0.035, 0.04)), segments=12)
        foot_w = auto_weights(s, tip, ["LowerLeg." + side, "Foot." + side], 5.0)
        shoe = []
        for i in range(7):
            f = i / 6
            z = -0.06 + 0.22 * f
            h = 0.05 * (1 - 0.55 * f) + 0.012
            w = 0.036 * (1 - 0.35 * f * f) + 0.006
            shoe.append(((x, 0.006 + h, z), w, h, (1, 0, 0), (0, 1, 0)))
        b.loft(HAIR, shoe, foot_w, solid((0.05, 0.045, 0.05)), segments=12, cap_start=True, cap_end=True)

    # Neck: long and thin.
    neck_w = auto_weights(s, tip, ["Chest", "Neck", "Head"], 4.0)
    b.loft(SKIN, [((0, y, -0.01 + 0.03 * (y - 1.5)), 0.036 + 0.01 * max(0, 1.53 - y) / 0.05, 0.04)
                  for y in (1.48, 1.53, 1.58, 1.63, 1.68, 1.72)], neck_w, neck_colour, segments=14)

    # Head and face; the lower face follows the jaw.
    def head_w(p):
        x, y, z = p
        if z > 0.0 and y < 1.728:
            k = max(0.0, min(1.0, (1.728 - y) / 0.012))
            return {"Jaw": k, "Head": 1 - k}
        return {"Head": 1.0}
    b.ellipsoid(SKIN, HEAD_C, HEAD_R, head_w, face_colour, rings=30, segments=40, shape=face_shape)
    # Darkness behind the lips, seen when the jaw drops.
    b.ellipsoid(SKIN, (0, 1.725, 0.045), (0.03, 0.025, 0.03), rigid("Head"), solid((0.01, 0.005, 0.005)),
                rings=6, segments=10)

    # Hair: a shell over the skull, a curtain down the back, strands over the face and shoulders.
    hair = solid(hair_black)
    hr = (HEAD_R[0] + 0.012, HEAD_R[1] + 0.012, HEAD_R[2] + 0.012)
    b.ellipsoid(HAIR, (0, 1.785, -0.004), hr, rigid("Head"), hair, rings=10, segments=32, to_angle=66)
    b.ellipsoid(HAIR, (0, 1.785, -0.004), hr, rigid("Head"), hair, rings=10, segments=20, from_angle=60,
                to_angle=128, theta=(88.0, 272.0))
    curtain_w = auto_weights(s, tip, ["Head", "HairBack1", "HairBack2", "HairBack3"], 3.0)
    curtain = [(1.80, 0.094, 0.108, -0.004), (1.70, 0.096, 0.11, -0.02), (1.60, 0.1, 0.105, -0.03),
               (1.50, 0.16, 0.11, -0.035), (1.40, 0.19, 0.125, -0.04), (1.28, 0.195, 0.13, -0.04),
               (1.14, 0.17, 0.125, -0.035), (1.0, 0.15, 0.12, -0.03), (0.9, 0.14, 0.115, -0.03)]

    def ragged(p, t, i):
        if i == len(curtain) - 1:
            return (p[0], p[1] + 0.16 * _hash(round(t / 9.0)), p[2])
        return p
    b.loft(HAIR, [((0, y, zc), rx, rz) for y, rx, rz, zc in curtain], curtain_w, hair, segments=26,
           theta=(92.0, 268.0), shape=ragged)
    strand_w = auto_weights(s, tip, ["Head", "Neck", "Chest"], 3.0)
    for sx in (1.0, -1.0):
        for k, (dx, drop) in enumerate(((0.0, 1.24), (0.022, 1.31), (-0.018, 1.36))):
            spine = [(sx * (0.078 + dx * 0.3), 1.80, 0.03), (sx * (0.083 + dx * 0.4), 1.72, 0.06),
                     (sx * (0.088 + dx * 0.5), 1.62, 0.07), (sx * (0.1 + dx * 0.7), 1.52, 0.095),
                     (sx * (0.11 + dx), 1.42, 0.13), (sx * (0.115 + dx), drop + 0.08, 0.135),
                     (sx * (0.12 + dx), drop, 0.13)]
            b.ribbon(HAIR, spine, [0.05, 0.045, 0.04, 0.034, 0.028, 0.016, 0.003], normalize((1, 0, -0.4 * sx)),
                     strand_w, hair, thickness_dir=(0, 0, -1))
    # Bangs to the brows, one lock hanging over the right eye.
    for x, drop in ((-0.06, 1.80), (-0.04, 1.82), (-0.02, 1.805), (0.0, 1.815), (0.018, 1.79), (0.034, 1.735),
                    (0.05, 1.77), (0.066, 1.80)):
        mid = (1.83 + drop) / 2
        spine = [(x, 1.885, 0.045), (x * 1.05, 1.86, 0.085), (x * 1.1, 1.83, 0.103), (x * 1.12, mid, 0.107),
                 (x * 1.13, drop, 0.108)]
        b.ribbon(HAIR, spine, [0.024, 0.024, 0.02, 0.012, 0.002], (1, 0, 0), rigid("Head"), hair,
                 thickness_dir=(0, 0, -1))

    # The headband: a frilled white band across the crown.
    w = normalize((0, 0.45, 1))
    u = (1.0, 0.0, 0.0)
    v = normalize((0, 1, -0.45))
    c = (0, 1.80, -0.01)
    band = [(add(c, tuple(x * -0.012 for x in w)), 0.108, 0.118, u, v), (add(c, tuple(x * 0.012 for x in w)), 0.106, 0.116, u, v)]
    b.loft(APRON, band, rigid("Head"), solid((0.82, 0.80, 0.76)), segments=18, theta=(-78.0, 78.0),
           shape=lambda p, t, i: p if i == 0 else add(p, tuple(k * 0.006 * math.sin(math.radians(t) * 14) for k in v)))
    return b
