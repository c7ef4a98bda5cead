"""The Queen of Curses' ghost: a tall woman who floats a hand above the floor in a long gown of
black and dried-blood red that frays into wisps instead of feet; bell sleeves hanging past her
knees over long white hands; a gaunt, faintly glowing face with burning white eyes, a black
mouth, white hair down her back under a tall crown of black spikes."""

import math

from meshgen import Builder, auto_weights, rigid
from qmath import add, normalize
from shapes import blob_noise, clamp01, hash01, mix, polyline, solid, tube
from skeleton import Skeleton

SKIN = "queen-skin"
GOWN = "queen-gown"
HAIR = "queen-hair"
CROWN = "queen-crown"
GLOW = "queen-glow"
MATERIALS = [SKIN, GOWN, HAIR, CROWN, GLOW]

SIDES = (("R", 1.0), ("L", -1.0))
SKIN_RGB = (0.78, 0.8, 0.84)
HEAD_C = (0.0, 1.86, 0.01)
HEAD_R = (0.08, 0.112, 0.094)
EYES = [(0.03, 1.885), (-0.03, 1.885)]


def skeleton():
    s = Skeleton()
    s.add("Hips", None, (0, 1.1, 0))
    s.add("Gown1", "Hips", (0, 0.75, 0.0))
    s.add("Gown2", "Gown1", (0, 0.42, 0.0))
    s.add("Spine", "Hips", (0, 1.24, -0.005))
    s.add("Chest", "Spine", (0, 1.45, -0.01))
    s.add("Neck", "Chest", (0, 1.64, -0.005))
    s.add("Head", "Neck", (0, 1.78, 0.0))
    s.add("Jaw", "Head", (0, 1.83, 0.015))
    s.add("Hair1", "Head", (0, 1.86, -0.09))
    s.add("Hair2", "Hair1", (0, 1.45, -0.13))
    s.add("Hair3", "Hair2", (0, 1.05, -0.15))
    for side, x in SIDES:
        s.add("Shoulder." + side, "Chest", (0.07 * x, 1.6, -0.015))
        s.add("UpperArm." + side, "Shoulder." + side, (0.19 * x, 1.59, -0.015))
        s.add("LowerArm." + side, "UpperArm." + side, (0.22 * x, 1.29, -0.01))
        s.add("Hand." + side, "LowerArm." + side, (0.245 * x, 1.0, 0.0))
        s.add("Fingers." + side, "Hand." + side, (0.25 * x, 0.91, 0.01))
    return s


def tips(s):
    t = {}
    for b in s.bones:
        kids = [k for k in s.children(b.name) if not k.startswith(("Hair", "Jaw", "Shoulder", "Gown"))] or s.children(b.name)
        if b.name == "Head":
            t[b.name] = (0, 2.0, 0.0)
        elif b.name == "Jaw":
            t[b.name] = (0, 1.77, 0.08)
        elif b.name == "Hair3":
            t[b.name] = (0, 0.7, -0.16)
        elif b.name == "Gown2":
            t[b.name] = (0, 0.1, 0.0)
        elif b.name.startswith("Fingers"):
            t[b.name] = (b.position[0], 0.76, 0.02)
        elif b.name == "Hips":
            t[b.name] = s["Spine"].position
        else:
            t[b.name] = s[kids[0]].position
    return t


BODICE = [(1.0, 0.13, 0.1, 0.0), (1.1, 0.12, 0.092, 0.0), (1.22, 0.108, 0.085, -0.004), (1.34, 0.13, 0.1, -0.006),
          (1.46, 0.15, 0.1, -0.01), (1.56, 0.16, 0.088, -0.015), (1.62, 0.1, 0.07, -0.012), (1.66, 0.05, 0.045, -0.01)]


def skirt_at(y):
    f = clamp01((1.02 - y) / 0.9)
    return 0.13 + 0.4 * f ** 1.2, 0.1 + 0.36 * f ** 1.2


def gown_colour(p, t, s):
    x, y, z = p
    k = 0.55 + 0.45 * blob_noise(p, 0.07)
    red = (0.3 * k, 0.025 * k, 0.03 * k)
    black = (0.03, 0.02, 0.025)
    band = 0.5 + 0.5 * math.sin(y * 28.0 + math.sin(math.radians(t or 0) * 3))
    c = mix(black, red, clamp01(band * 1.4 - 0.2))
    # The hem and sleeve ends fray pale, like smoke.
    fade = clamp01((0.45 - y) / 0.3)
    return mix(c, (0.35, 0.33, 0.36), 0.5 * fade) + (1.0,)


def face_shape(p, t, i):
    x, y, z = p
    below = max(0.0, (1.86 - y) / 0.11)
    x *= 1.0 - 0.3 * below
    front = max(0.0, (z - HEAD_C[2]) / HEAD_R[2])
    for ex, ey in EYES:
        d = math.hypot((x - ex) / 0.022, (y - ey) / 0.017)
        if d < 1.0 and front > 0.5:
            z -= 0.016 * (1.0 - d * d) * front
    for ex in (0.045, -0.045):
        d = math.hypot((x - ex) / 0.024, (y - 1.842) / 0.02)
        if d < 1.0 and front > 0.3:
            z -= 0.008 * (1.0 - d * d)
    return (x, y, z)


def face_colour(p, t, s):
    x, y, z = p
    c = SKIN_RGB
    shade = 0.0
    for ex, ey in EYES:
        d = math.hypot((x - ex) / 0.034, (y - ey) / 0.028)
        shade = max(shade, clamp01(1.0 - d))
    c = mix(c, (0.2, 0.16, 0.22), 0.8 * shade)
    u = x / 0.026
    d = math.hypot(u, (y - 1.812 + 0.004 * u * u) / 0.006)
    if z > 0.05 and d < 1.0:
        c = mix(c, (0.02, 0.0, 0.01), clamp01(2 * (1 - d)))
    return c + (1.0,)


def figure(s):
    tip = tips(s)
    b = Builder()
    torso_w = auto_weights(s, tip, ["Hips", "Spine", "Chest", "Neck", "UpperArm.R", "UpperArm.L"], 3.0)
    b.loft(GOWN, [((0, y, zc), rx, rz) for y, rx, rz, zc in BODICE], torso_w, gown_colour, segments=26)

    skirt_w = auto_weights(s, tip, ["Hips", "Gown1", "Gown2"], 3.0)
    ys = [1.04 - 0.9 * i / 15 for i in range(16)]

    def ragged(p, t, i):
        wave = 1.0 + 0.05 * math.sin(math.radians(t) * 9 + i * 0.7)
        y = p[1]
        if i == len(ys) - 1:
            y += 0.2 * hash01(round(t / 12.0), 4.0) - 0.05
        return (p[0] * wave, y, p[2] * wave)
    b.loft(GOWN, [((0, y, 0.0), *skirt_at(y)) for y in ys], skirt_w, gown_colour, segments=48, shape=ragged)
    # Wisps trailing from the hem.
    for k in range(12):
        a = math.radians(k * 30 + 9)
        rx, rz = skirt_at(0.14)
        top = (math.sin(a) * rx * 0.95, 0.2, math.cos(a) * rz * 0.95)
        end = (math.sin(a) * rx * 1.1, -0.02 - 0.04 * hash01(k, 1.0), math.cos(a) * rz * 1.1 - 0.05)
        side = normalize((math.cos(a), 0, -math.sin(a)))
        b.ribbon(GOWN, polyline([top, end], 4), [0.12, 0.1, 0.07, 0.04, 0.01], side, skirt_w, gown_colour,
                 thickness_dir=(math.sin(a), 0, math.cos(a)))

    for side, sx in SIDES:
        arm_w = auto_weights(s, tip, ["Chest", "UpperArm." + side, "LowerArm." + side, "Hand." + side], 4.0)
        sh, el, wr = s["UpperArm." + side].position, s["LowerArm." + side].position, s["Hand." + side].position
        pts = polyline([(sh[0] * 0.9, sh[1] + 0.02, sh[2]), el, (wr[0], wr[1] + 0.06, wr[2])], 10)
        # Bell sleeves: narrow at the shoulder, wide and long past the wrist.
        radii = [0.055, 0.05, 0.046, 0.045, 0.048, 0.055, 0.065, 0.08, 0.1, 0.12, 0.14]
        tube(b, GOWN, pts, radii, arm_w, gown_colour, segments=14)
        cuff = polyline([pts[-1], (wr[0] * 1.05, wr[1] - 0.12, wr[2] - 0.02)], 3)
        tube(b, GOWN, cuff, [0.14, 0.15, 0.15, 0.14], arm_w, gown_colour, segments=14)
        hand_w = auto_weights(s, tip, ["LowerArm." + side, "Hand." + side, "Fingers." + side], 4.0)
        fi = s["Fingers." + side].position
        tube(b, SKIN, polyline([(wr[0], wr[1] + 0.05, wr[2]), (fi[0], fi[1] + 0.02, fi[2])], 3),
             [0.02, 0.022, 0.028, 0.024], hand_w, solid(SKIN_RGB), segments=8, flatten=0.5)
        finger_w = auto_weights(s, tip, ["Hand." + side, "Fingers." + side], 5.0)
        for dz, reach in ((-0.024, 0.13), (-0.008, 0.16), (0.008, 0.165), (0.024, 0.14)):
            start = (fi[0], fi[1] + 0.01, fi[2] + dz)
            pts = polyline([start, (fi[0] - 0.006 * sx, fi[1] - reach, fi[2] + dz * 1.2 + 0.02)], 5)
            tube(b, SKIN, pts, [0.007, 0.0065, 0.006, 0.005, 0.004, 0.002], finger_w,
                 lambda p, t, s_: mix(SKIN_RGB, (0.1, 0.08, 0.12), s_ ** 4) + (1.0,), segments=6, cap_end=True)

    neck_w = auto_weights(s, tip, ["Chest", "Neck", "Head"], 4.0)
    tube(b, SKIN, polyline([(0, 1.6, -0.01), (0, 1.7, -0.005), (0, 1.8, 0.0)], 4),
         [0.042, 0.036, 0.034, 0.034, 0.036], neck_w, solid(SKIN_RGB), segments=14)
    b.loft(GOWN, [((0, 1.6, -0.01), 0.075, 0.07), ((0, 1.7, -0.012), 0.05, 0.05)], neck_w, gown_colour,
           segments=18)  # a high collar

    def head_w(p):
        x, y, z = p
        if z > 0.0 and y < 1.825:
            k = clamp01((1.825 - y) / 0.012)
            return {"Jaw": k, "Head": 1 - k}
        return {"Head": 1.0}
    b.ellipsoid(SKIN, HEAD_C, HEAD_R, head_w, face_colour, rings=28, segments=36, shape=face_shape)
    for ex, ey in EYES:  # burning white eyes, deep in their sockets
        b.ellipsoid(GLOW, (ex, ey, HEAD_C[2] + HEAD_R[2] - 0.018), (0.011, 0.008, 0.006), rigid("Head"),
                    solid((1.0, 1.0, 1.0)), rings=6, segments=10)

    # White hair: a cap and a long fall down the back.
    hr = (HEAD_R[0] + 0.01, HEAD_R[1] + 0.01, HEAD_R[2] + 0.01)
    pale = solid((0.86, 0.86, 0.88))
    b.ellipsoid(HAIR, (0, 1.875, -0.006), hr, rigid("Head"), pale, rings=10, segments=30, to_angle=70)
    hair_w = auto_weights(s, tip, ["Head", "Hair1", "Hair2", "Hair3"], 3.0)
    fall = [(1.88, 0.09, 0.1, -0.01), (1.78, 0.095, 0.1, -0.03), (1.62, 0.13, 0.1, -0.06), (1.42, 0.16, 0.1, -0.09),
            (1.2, 0.16, 0.1, -0.1), (0.95, 0.14, 0.08, -0.12), (0.75, 0.12, 0.06, -0.13)]
    b.loft(HAIR, [((0, y, zc), rx, rz) for y, rx, rz, zc in fall], hair_w, pale, segments=22, theta=(95.0, 265.0),
           shape=lambda p, t, i: (p[0], p[1] + (0.1 * hash01(round(t / 8.0)) if i == len(fall) - 1 else 0), p[2]))

    # The crown: a black band with tall spikes, a dull gold rim.
    crown_c = (0, 1.955, -0.01)
    b.loft(CROWN, [((0, 1.93, -0.01), 0.083, 0.094), ((0, 1.975, -0.01), 0.086, 0.097)], rigid("Head"),
           solid((0.05, 0.04, 0.03)), segments=24)
    for k in range(9):
        a = math.radians(k * 40)
        base = (math.sin(a) * 0.084, 1.97, math.cos(a) * 0.095 - 0.01)
        h = 0.11 + 0.08 * (1.0 - abs(math.cos(a / 2))) if k else 0.2
        top = (base[0] * 1.15, base[1] + h, base[2] * 1.15)
        tube(b, CROWN, polyline([base, top], 4), [0.014, 0.011, 0.008, 0.004, 0.0006], rigid("Head"),
             solid((0.45, 0.33, 0.12) if k % 3 == 0 else (0.06, 0.05, 0.04)), segments=6, cap_end=True)
    return b
