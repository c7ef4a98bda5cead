"""The girl ghost's skeleton and figure, built as she moves: down on her hands and knees. A thin
child in a white dress gone grey and brown at the hem, its sleeves torn; pale, grey-blue limbs,
knees and palms black with dirt; long black hair that falls from her bowed head over her face and
down to the floor, so that her face shows only when she rears up to scream."""

import math

from meshgen import Builder, auto_weights, rigid
from qmath import add, normalize, scale
from shapes import blob_noise, clamp01, hash01, mix, polyline, solid, tube
from skeleton import Skeleton

SKIN = "girl-skin"
DRESS = "girl-dress"
HAIR = "girl-hair"
MATERIALS = [SKIN, DRESS, HAIR]

SIDES = (("R", 1.0), ("L", -1.0))
SKIN_RGB = (0.6, 0.63, 0.68)
HEAD_C = (0.0, 0.45, 0.37)
HEAD_R = (0.072, 0.085, 0.08)


def skeleton():
    s = Skeleton()
    s.add("Hips", None, (0, 0.47, -0.28))
    s.add("Spine", "Hips", (0, 0.49, -0.1))
    s.add("Chest", "Spine", (0, 0.5, 0.08))
    s.add("Neck", "Chest", (0, 0.5, 0.25))
    s.add("Head", "Neck", (0, 0.46, 0.34))
    s.add("Jaw", "Head", (0, 0.41, 0.41))
    s.add("Hair1", "Head", (0, 0.47, 0.43))
    s.add("Hair2", "Hair1", (0, 0.28, 0.5))
    s.add("Hair3", "Hair2", (0, 0.1, 0.53))
    for side, x in SIDES:
        s.add("Shoulder." + side, "Chest", (0.05 * x, 0.51, 0.19))
        s.add("UpperArm." + side, "Shoulder." + side, (0.13 * x, 0.5, 0.2))
        s.add("LowerArm." + side, "UpperArm." + side, (0.145 * x, 0.27, 0.25))
        s.add("Hand." + side, "LowerArm." + side, (0.155 * x, 0.045, 0.29))
        s.add("Fingers." + side, "Hand." + side, (0.16 * x, 0.018, 0.36))
        s.add("UpperLeg." + side, "Hips", (0.075 * x, 0.44, -0.3))
        s.add("LowerLeg." + side, "UpperLeg." + side, (0.085 * x, 0.06, -0.2))
        s.add("Foot." + side, "LowerLeg." + side, (0.09 * x, 0.045, -0.55))
    return s


def tips(s):
    t = {}
    for b in s.bones:
        kids = [k for k in s.children(b.name) if not k.startswith(("Hair", "Jaw", "Shoulder", "UpperLeg"))] or \
            s.children(b.name)
        if b.name == "Head":
            t[b.name] = (0, 0.5, 0.43)
        elif b.name == "Jaw":
            t[b.name] = (0, 0.38, 0.44)
        elif b.name == "Hair3":
            t[b.name] = (0, 0.0, 0.55)
        elif b.name.startswith("Fingers"):
            t[b.name] = (b.position[0], 0.012, 0.42)
        elif b.name.startswith("Foot"):
            t[b.name] = (b.position[0], 0.03, -0.66)
        elif b.name == "Hips":
            t[b.name] = s["Spine"].position
        else:
            t[b.name] = s[kids[0]].position
    return t


def skin_colour(p, t, s):
    c = tuple(v * (0.85 + 0.15 * blob_noise(p, 0.04)) for v in SKIN_RGB)
    dirt = clamp01((0.12 - p[1]) / 0.1) * (0.6 + 0.4 * blob_noise(p, 0.02))
    return mix(c, (0.08, 0.06, 0.05), 0.85 * dirt) + (1.0,)


def dress_colour(p, t, s):
    white = (0.95, 0.95, 0.93)
    grime = 0.8 + 0.2 * blob_noise(p, 0.05)
    c = tuple(v * grime for v in white)
    low = clamp01((0.3 - p[1]) / 0.22)
    c = mix(c, (0.36, 0.3, 0.22), 0.5 * low * (0.5 + 0.5 * blob_noise(add(p, (3, 1, 2)), 0.04)))
    blood = clamp01((blob_noise(add(p, (7, 2, 5)), 0.06) - 0.66) * 6)
    return mix(c, (0.36, 0.03, 0.03), 0.85 * blood) + (1.0,)


def face_colour(p, t, s):
    x, y, z = p
    c = skin_colour(p, t, s)[:3]
    for ex in (0.027, -0.027):
        d = math.hypot((x - ex) / 0.026, (y - 0.455) / 0.022)
        c = mix(c, (0.3, 0.28, 0.34), clamp01(1.0 - (d - 1.0) / 0.8) * 0.7 if z > HEAD_C[2] + 0.03 else 0.0)
        c = mix(c, (0.01, 0.0, 0.005), clamp01(1.8 * (1.0 - d)) if z > HEAD_C[2] + 0.03 else 0.0)
    d = math.hypot(x / 0.026, (y - 0.405) / 0.026)
    if z > HEAD_C[2] + 0.02 and d < 1.0:
        c = mix(c, (0.03, 0.0, 0.0), clamp01(2 * (1 - d)))
    return c + (1.0,)


def _ring(centre, rx, ry, tilt):
    """A ring across the body: +x wide, its other axis turned from up (0) toward -z (90)."""
    a = math.radians(tilt)
    return (centre, rx, ry, (1.0, 0.0, 0.0), (0.0, math.cos(a), -math.sin(a)))


def figure(s):
    tip = tips(s)
    b = Builder()
    torso_w = auto_weights(s, tip, ["Hips", "Spine", "Chest", "Neck", "UpperArm.R", "UpperArm.L"], 3.0)
    torso = [(-0.36, 0.098, 0.07), (-0.28, 0.105, 0.078), (-0.16, 0.09, 0.066), (-0.04, 0.095, 0.07),
             (0.08, 0.108, 0.075), (0.18, 0.115, 0.068), (0.23, 0.07, 0.05), (0.27, 0.04, 0.036)]
    rings = []
    for z, rx, ry in torso:
        rings.append(((0.0, 0.47 + 0.03 * clamp01((z + 0.3) / 0.4), z), rx, ry, (1, 0, 0), (0, 1, 0)))
    # The torso's rings stand across +z; wound outward from the spine line.
    b.loft(DRESS, rings, torso_w, dress_colour, segments=24, cap_start=True)

    # The skirt hangs from the waist over her thighs to a torn hem on the floor.
    skirt_w = auto_weights(s, tip, ["Hips", "UpperLeg.R", "UpperLeg.L"], 3.0, mix=("Hips", 0.4))
    rings = []
    for i in range(8):
        f = i / 7
        centre = (0.0, 0.47 - 0.33 * f, -0.17 - 0.2 * f)
        rings.append(_ring(centre, 0.11 + 0.1 * f, 0.085 + 0.16 * f, 90 * f ** 0.8))

    def hem(p, t, i):
        if i == 7:
            return (p[0], max(0.01, p[1] - 0.05 * hash01(round(t / 15.0), 2.0)), p[2])
        return p
    b.loft(DRESS, rings, skirt_w, dress_colour, segments=32, shape=hem)

    for side, sx in SIDES:
        arm_w = auto_weights(s, tip, ["Chest", "UpperArm." + side, "LowerArm." + side, "Hand." + side], 4.0)
        sh, el, wr = s["UpperArm." + side].position, s["LowerArm." + side].position, s["Hand." + side].position
        pts = polyline([(sh[0] * 0.85, sh[1] + 0.01, sh[2]), el, wr], 8)
        tube(b, SKIN, pts, [0.032, 0.028, 0.026, 0.024, 0.022, 0.021, 0.019, 0.018, 0.019], arm_w, skin_colour,
             segments=10)
        # A torn puff of sleeve over the shoulder.
        tube(b, DRESS, polyline([(sh[0] * 0.7, sh[1] + 0.02, sh[2]), (sh[0] * 1.05, sh[1] - 0.07, sh[2] + 0.01)], 3),
             [0.045, 0.05, 0.048, 0.04], arm_w, dress_colour, segments=12)
        hand_w = auto_weights(s, tip, ["LowerArm." + side, "Hand." + side, "Fingers." + side], 4.0)
        fi = s["Fingers." + side].position
        tube(b, SKIN, polyline([(wr[0], wr[1], wr[2] - 0.01), (fi[0], fi[1] + 0.005, fi[2] - 0.01)], 3),
             [0.016, 0.022, 0.024, 0.02], hand_w, skin_colour, segments=8, flatten=0.4)
        finger_w = auto_weights(s, tip, ["Hand." + side, "Fingers." + side], 5.0)
        for dx, reach in ((-0.022, 0.05), (-0.007, 0.065), (0.008, 0.065), (0.022, 0.05)):
            start = (fi[0] + dx * sx, fi[1], fi[2] - 0.005)
            pts = polyline([start, (start[0] + dx * 0.4 * sx, 0.008, start[2] + reach)], 4)
            tube(b, SKIN, pts, [0.0065, 0.006, 0.0055, 0.005, 0.003], finger_w, skin_colour, segments=6,
                 cap_end=True)
        leg_w = auto_weights(s, tip, ["Hips", "UpperLeg." + side, "LowerLeg." + side, "Foot." + side], 4.0)
        hip, knee, ankle = s["UpperLeg." + side].position, s["LowerLeg." + side].position, s["Foot." + side].position
        pts = polyline([hip, knee], 6)
        tube(b, SKIN, pts, [0.05, 0.047, 0.043, 0.038, 0.034, 0.031, 0.03], leg_w, skin_colour, segments=12)
        pts = polyline([knee, ankle], 6)
        tube(b, SKIN, pts, [0.03, 0.03, 0.028, 0.025, 0.022, 0.02, 0.02], leg_w, skin_colour, segments=10)
        foot_w = auto_weights(s, tip, ["LowerLeg." + side, "Foot." + side], 5.0)
        tube(b, SKIN, polyline([ankle, (ankle[0], 0.03, ankle[2] - 0.12)], 3), [0.022, 0.026, 0.022, 0.012],
             foot_w, skin_colour, segments=8, cap_end=True, flatten=0.6)

    neck_w = auto_weights(s, tip, ["Chest", "Neck", "Head"], 4.0)
    tube(b, SKIN, polyline([(0, 0.5, 0.22), (0, 0.49, 0.29), (0, 0.465, 0.35)], 3), [0.032, 0.03, 0.029, 0.03],
         neck_w, skin_colour, segments=12)

    def head_w(p):
        if p[1] < 0.425 and p[2] > HEAD_C[2]:
            return {"Jaw": 1.0}
        return {"Head": 1.0}
    b.ellipsoid(SKIN, HEAD_C, HEAD_R, head_w, face_colour, rings=20, segments=28)

    # Her hair: a cap, a mass over the back of her head and shoulders, and the curtain in front of
    # her face down to the boards.
    hair = solid((0.025, 0.022, 0.025))
    hr = (HEAD_R[0] + 0.008, HEAD_R[1] + 0.008, HEAD_R[2] + 0.008)
    b.ellipsoid(HAIR, add(HEAD_C, (0, 0.004, -0.005)), hr, rigid("Head"), hair, rings=10, segments=26, to_angle=110)
    back_w = auto_weights(s, tip, ["Head", "Neck", "Chest"], 3.0)
    for k in range(9):
        a = math.radians(-120 + 30 * k)
        top = add(HEAD_C, (math.sin(a) * 0.07, 0.05, -0.03 + 0.02 * math.cos(a)))
        end = (math.sin(a) * 0.14, 0.36 - 0.12 * abs(math.sin(a)), 0.16 - 0.05 * hash01(k, 1.0))
        side = normalize((math.cos(a), 0.0, 0.3))
        b.ribbon(HAIR, polyline([top, add(top, (math.sin(a) * 0.05, -0.02, -0.08)), end], 5),
                 [0.05, 0.055, 0.05, 0.045, 0.03, 0.01], side, back_w, hair, thickness_dir=(math.sin(a), 1.0, 0.0))
    curtain_w = auto_weights(s, tip, ["Head", "Hair1", "Hair2", "Hair3"], 3.0)
    for k in range(13):
        x = -0.075 + 0.0125 * k
        top = (x, 0.5, HEAD_C[2] + 0.05 + 0.03 * math.cos(x * 20))
        mid = (x * 1.3, 0.3, 0.47 + 0.02 * hash01(k, 2.0))
        drop = 0.0 + 0.08 * hash01(k, 3.0)
        end = (x * 1.6 + 0.02 * (hash01(k, 4.0) - 0.5), drop, 0.52 + 0.04 * hash01(k, 5.0))
        b.ribbon(HAIR, polyline([top, mid, end], 7), [0.03, 0.03, 0.028, 0.026, 0.024, 0.02, 0.012, 0.003],
                 (1.0, 0.0, 0.0), curtain_w, hair, thickness_dir=(0.0, 0.2, 1.0))
    return b
