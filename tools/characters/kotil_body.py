"""Kotil's skeleton and figure: a starved, charcoal-grey thing that comes up out of the floor to the
waist and beyond; ribs and spine standing out under the skin, a neck too long, an elongated skull
with milky eyes and a mouth that opens far too wide, arms that reach the floor and end in long black
claws, a shroud rotted to strips hanging from its shoulders, and below the waist a twisted trail of
flesh that stays in the hole."""

import math

from meshgen import Builder, auto_weights, rigid
from qmath import normalize
from shapes import blob_noise, clamp01, hash01, mix, polyline, solid, tube
from skeleton import Skeleton

SKIN = "kotil-skin"
RAG = "kotil-rag"
CLAW = "kotil-claw"
MATERIALS = [SKIN, RAG, CLAW]

SKIN_RGB = (0.085, 0.08, 0.08)
BONE_RGB = (0.3, 0.28, 0.25)
SIDES = (("R", 1.0), ("L", -1.0))


def skeleton():
    s = Skeleton()
    s.add("Hips", None, (0, 0.2, 0))
    s.add("Tail1", "Hips", (0, -0.1, -0.02))
    s.add("Tail2", "Tail1", (0, -0.45, -0.04))
    s.add("Spine", "Hips", (0, 0.5, 0.0))
    s.add("Chest", "Spine", (0, 0.88, 0.01))
    s.add("Neck", "Chest", (0, 1.22, 0.03))
    s.add("Head", "Neck", (0, 1.44, 0.08))
    s.add("Jaw", "Head", (0, 1.5, 0.13))
    for side, x in SIDES:
        s.add("Shoulder." + side, "Chest", (0.07 * x, 1.16, 0.02))
        s.add("UpperArm." + side, "Shoulder." + side, (0.2 * x, 1.16, 0.03))
        s.add("LowerArm." + side, "UpperArm." + side, (0.27 * x, 0.73, 0.06))
        s.add("Hand." + side, "LowerArm." + side, (0.31 * x, 0.31, 0.1))
        s.add("Fingers." + side, "Hand." + side, (0.32 * x, 0.2, 0.12))
    return s


def tips(s):
    t = {}
    for b in s.bones:
        kids = [k for k in s.children(b.name) if not k.startswith(("Jaw", "Shoulder", "Tail"))] or s.children(b.name)
        if b.name == "Head":
            t[b.name] = (0, 1.68, 0.1)
        elif b.name == "Jaw":
            t[b.name] = (0, 1.42, 0.2)
        elif b.name == "Tail2":
            t[b.name] = (0, -0.8, -0.05)
        elif b.name.startswith("Fingers"):
            t[b.name] = (b.position[0] * 1.02, 0.0, 0.16)
        elif b.name == "Hips":
            t[b.name] = s["Spine"].position
        else:
            t[b.name] = s[kids[0]].position
    return t


TORSO = [  # y, rx, rz, z centre
    (0.12, 0.09, 0.07, 0.0), (0.24, 0.092, 0.07, 0.0), (0.4, 0.082, 0.062, 0.0), (0.55, 0.09, 0.064, 0.0),
    (0.68, 0.118, 0.08, 0.005), (0.8, 0.132, 0.088, 0.01), (0.92, 0.14, 0.09, 0.012), (1.02, 0.145, 0.085, 0.015),
    (1.1, 0.165, 0.072, 0.018), (1.17, 0.15, 0.058, 0.022), (1.22, 0.09, 0.05, 0.025), (1.25, 0.045, 0.04, 0.03)]


def ribs(y, theta):
    """How far a rib stands out at this height and angle (0 none .. 1)."""
    if not 0.64 < y < 1.1:
        return 0.0
    front = math.cos(math.radians(theta))
    if front > 0.85:  # the breastbone's groove between the ribs
        return 0.0
    band = 0.5 + 0.5 * math.cos((y - 0.64) / 0.068 * 2 * math.pi)
    return band ** 3 * clamp01((1.1 - y) / 0.1) * clamp01((y - 0.64) / 0.05)


def torso_shape(p, t, i):
    x, y, z = p
    k = 1.0 + 0.17 * ribs(y, t)
    # The belly sucked in under the ribs.
    if 0.35 < y < 0.65 and math.cos(math.radians(t)) > 0:
        k -= 0.12 * math.sin(math.pi * (y - 0.35) / 0.3) * math.cos(math.radians(t))
    # Knobs of the spine down the back.
    if math.cos(math.radians(t)) < -0.96:
        k += 0.05 * max(0.0, math.cos((y % 0.06) / 0.06 * 2 * math.pi))
    return (x * k, y, z * k)


def skin_colour(p, t, s):
    x, y, z = p
    grime = 0.75 + 0.25 * blob_noise(p, 0.04)
    c = tuple(v * grime for v in SKIN_RGB)
    bone = ribs(y, t) if t is not None else 0.0
    return mix(c, BONE_RGB, 0.9 * bone) + (1.0,)


def torso_colour(p, t, s):
    c = skin_colour(p, t, s)
    # Darker, wet-looking toward the hole.
    k = clamp01((0.3 - p[1]) / 0.5)
    return mix(c[:3], (0.08, 0.04, 0.04), 0.8 * k) + (1.0,)


HEAD_C = (0.0, 1.56, 0.1)
HEAD_R = (0.085, 0.125, 0.105)
EYES = [(0.032, 1.585), (-0.032, 1.585)]


def head_shape(p, t, i):
    x, y, z = p
    cx, cy, cz = HEAD_C
    # The skull stretched back and up; a narrow chin.
    back = max(0.0, (cz - z) / HEAD_R[2])
    z -= 0.05 * back * back
    y += 0.03 * back
    below = max(0.0, (1.54 - y) / 0.1)
    x *= 1.0 - 0.3 * below
    front = max(0.0, (z - cz) / HEAD_R[2])
    for ex, ey in EYES:
        d = math.hypot((x - ex) / 0.022, (y - ey) / 0.016)
        if d < 1.0 and front > 0.5:
            z -= 0.014 * (1.0 - d * d)
    # The mouth: a hollow down the front of the lower face.
    d = math.hypot(x / 0.03, (y - 1.5) / 0.05)
    if d < 1.0 and front > 0.6:
        z -= 0.025 * (1.0 - d * d)
    return (x, y, z)


def head_colour(p, t, s):
    x, y, z = p
    c = skin_colour(p, None, s)[:3]
    front = z > HEAD_C[2] + 0.04
    for ex, ey in EYES:
        d = math.hypot((x - ex) / 0.018, (y - ey) / 0.013)
        if front and d < 1.0:
            c = mix(c, (0.82, 0.84, 0.78), clamp01(1.6 * (1.0 - d)))  # milky, no pupil
    d = math.hypot(x / 0.034, (y - 1.5) / 0.056)
    if front and d < 1.0:
        c = mix(c, (0.01, 0.005, 0.005), clamp01(2.0 * (1.0 - d)))
    return c + (1.0,)


def rag_colour(p, t, s):
    k = 0.6 + 0.4 * blob_noise(p, 0.05)
    return (0.05 * k, 0.045 * k, 0.04 * k, 1.0)


def figure(s):
    tip = tips(s)
    b = Builder()
    torso_w = auto_weights(s, tip, ["Hips", "Spine", "Chest", "Neck", "UpperArm.R", "UpperArm.L"], 3.0)
    rings = [((0, y, zc), rx, rz) for y, rx, rz, zc in TORSO]
    b.loft(SKIN, rings, torso_w, torso_colour, segments=28, shape=torso_shape)

    # Below the waist: a trail of flesh twisting down into the hole.
    tail_w = auto_weights(s, tip, ["Hips", "Tail1", "Tail2"], 3.0)
    rings = []
    for i in range(9):
        f = i / 8
        y = 0.14 - 0.94 * f
        r = 0.1 * (1 - 0.65 * f)
        rings.append(((0.02 * math.sin(f * 5), y, -0.03 * f), r, r * 0.85))
    b.loft(SKIN, rings, tail_w, torso_colour, segments=16,
           shape=lambda p, t, i: (p[0] * (1 + 0.15 * math.sin(math.radians(t) * 3 + i)), p[1], p[2]))
    for k in range(6):
        a = k * 60 + 20
        ox, oz = math.sin(math.radians(a)) * 0.07, math.cos(math.radians(a)) * 0.06
        pts = polyline([(ox, 0.18, oz), (ox * 1.6, -0.2, oz * 1.5), (ox * 0.8 + 0.02 * k, -0.8 - 0.04 * k, oz)], 6)
        tube(b, SKIN, pts, [0.018 * (1 - 0.8 * i / 6) + 0.003 for i in range(7)], tail_w, torso_colour, segments=6,
             cap_end=True)

    # A neck too long, leaning forward.
    neck_w = auto_weights(s, tip, ["Chest", "Neck", "Head"], 4.0)
    pts = polyline([(0, 1.18, 0.02), (0, 1.34, 0.04), (0, 1.48, 0.08)], 5)
    tube(b, SKIN, pts, [0.045, 0.04, 0.036, 0.034, 0.034, 0.036], neck_w, skin_colour, segments=12)

    def head_w(p):
        x, y, z = p
        if z > HEAD_C[2] - 0.02 and y < 1.525:
            k = clamp01((1.525 - y) / 0.02)
            return {"Jaw": k, "Head": 1 - k}
        return {"Head": 1.0}
    b.ellipsoid(SKIN, HEAD_C, HEAD_R, head_w, head_colour, rings=26, segments=34, shape=head_shape)
    # The black inside of the mouth, seen when the jaw drops.
    b.ellipsoid(SKIN, (0, 1.5, 0.14), (0.035, 0.04, 0.04), rigid("Head"), solid((0.01, 0.004, 0.004)),
                rings=6, segments=10)

    for side, sx in SIDES:
        arm_w = auto_weights(s, tip, ["Chest", "UpperArm." + side, "LowerArm." + side, "Hand." + side], 4.0)
        sh, el, wr = s["UpperArm." + side].position, s["LowerArm." + side].position, s["Hand." + side].position
        pts = polyline([(sh[0] * 0.9, sh[1] + 0.02, sh[2]), el, wr], 10)
        radii = [0.05, 0.045, 0.036, 0.032, 0.03, 0.034, 0.03, 0.026, 0.024, 0.024, 0.026]
        tube(b, SKIN, pts, radii, arm_w, skin_colour, segments=10)
        # A big bony hand with four long fingers ending in claws.
        hand_w = auto_weights(s, tip, ["LowerArm." + side, "Hand." + side, "Fingers." + side], 4.0)
        fi = s["Fingers." + side].position
        palm = polyline([(wr[0], wr[1] + 0.02, wr[2]), (fi[0], fi[1] + 0.02, fi[2])], 3)
        tube(b, SKIN, palm, [0.024, 0.03, 0.034, 0.03], hand_w, skin_colour, segments=8, flatten=0.45)
        finger_w = auto_weights(s, tip, ["Hand." + side, "Fingers." + side], 5.0)
        for k, (dz, reach) in enumerate(((-0.03, 0.2), (-0.01, 0.24), (0.012, 0.23), (0.032, 0.19))):
            start = (fi[0], fi[1] + 0.01, fi[2] + dz)
            end = (fi[0] + 0.02 * sx, fi[1] - reach, fi[2] + dz * 1.4 + 0.05)
            mid = (fi[0] + 0.01 * sx, fi[1] - reach * 0.55, fi[2] + dz * 1.2 + 0.01)
            pts = polyline([start, mid, end], 7)
            radii = [0.009 * (1 - 0.5 * i / 7) + 0.003 for i in range(8)]
            tube(b, SKIN, pts[:6], radii[:6], finger_w, skin_colour, segments=6)
            claw = polyline([pts[5], end, (end[0], end[1] - 0.05, end[2] + 0.03)], 4)
            tube(b, CLAW, claw, [0.006, 0.005, 0.0035, 0.002, 0.0005], finger_w, solid((0.02, 0.02, 0.02)),
                 segments=6, cap_end=True)

    # The shroud: strips of black cloth from the shoulders and the back.
    rag_w = auto_weights(s, tip, ["Chest", "Spine", "Hips"], 2.5)
    for k in range(14):
        a = -150 + k * (300 / 13)
        rad = math.radians(a)
        top = (0.16 * math.sin(rad), 1.17 - 0.02 * abs(math.sin(rad)), 0.1 * math.cos(rad) - 0.01)
        drop = 0.55 + 0.5 * hash01(k, 3.0)
        out = (0.2 * math.sin(rad), 1.17 - drop, 0.13 * math.cos(rad) - 0.03)
        if abs(a) < 40:  # the chest stays bare
            continue
        spine = polyline([top, ((top[0] + out[0]) / 2, (top[1] + out[1]) / 2, (top[2] + out[2]) / 2 - 0.02), out], 5)
        widths = [0.07 * (1 - 0.7 * i / 5) for i in range(6)]
        side = normalize((math.cos(rad), 0, -math.sin(rad)))
        b.ribbon(RAG, spine, widths, side, rag_w, rag_colour,
                 thickness_dir=(math.sin(rad), 0, math.cos(rad)))
    return b
