"""The maid's clips. Every pose starts from her stance (neck thrust forward, head tilted, shoulders
dropped, arms hanging limp with the fingers curled) and adds the motion of the clip.

Angles are degrees in the engine's frame (+X right, +Y up, +Z forward): about X a positive angle
bends the spine forward and swings a hanging limb back; about Y it turns her to her right; about Z
it lifts a right arm outward (and a left arm inward)."""

import math

from clips import Clip, envelope, noise, smooth, wave

TAU = 2.0 * math.pi
SIDES = (("R", 1.0), ("L", -1.0))


def stance(t):
    """The rest pose every clip builds on."""
    return {
        "Spine": (4, 0, 0), "Chest": (5, 0, -2), "Neck": (16, 0, 3), "Head": (-7, 0, 13), "Jaw": (5, 0, 0),
        "Shoulder.R": (0, 0, -5), "Shoulder.L": (0, 0, 2),
        "UpperArm.R": (4, 0, 3), "UpperArm.L": (6, 0, -2), "LowerArm.R": (-6, 0, 0), "LowerArm.L": (-9, 0, 0),
        "Hand.R": (0, 0, -6), "Hand.L": (0, 0, 6), "Fingers.R": (0, 0, -18), "Fingers.L": (0, 0, 18),
        "HairBack1": (-4, 0, 0), "HairBack2": (3, 0, 0), "HairBack3": (2, 0, 0),
    }


def compose(clip, f):
    """Registers f(t) -> {bone: (x, y, z) added to the stance} and {"Hips@": (dx, dy, dz)}."""
    cache = {}

    def at(t):
        if t not in cache:
            base = stance(t)
            extra = f(t)
            pose = dict(base)
            for bone, v in extra.items():
                if bone.endswith("@"):
                    continue
                b = base.get(bone, (0, 0, 0))
                pose[bone] = (b[0] + v[0], b[1] + v[1], b[2] + v[2])
            cache[t] = (pose, extra.get("Hips@", (0, 0, 0)))
        return cache[t]

    bones = set(stance(0.0)) | set(k for k in f(0.0) if not k.endswith("@")) | {"Hips"}
    for bone in sorted(bones):
        clip.rotate(bone, lambda t, bone=bone: at(t)[0].get(bone, (0, 0, 0)))
    clip.offset("Hips", lambda t: at(t)[1])
    return clip


def gait(t, period, swing, knee, lean, bob, arms, arm_swing, elbow, head_up, hair, heavy=1.0):
    """A two-step cycle: the right foot strikes at 0, the left at half the period."""
    p = t / period
    out = {}
    for side, sx in SIDES:
        ph = p if side == "R" else p + 0.5
        c = math.cos(TAU * ph)
        lift = max(0.0, math.sin(TAU * (ph - 0.5)))  # the swing half of this leg's cycle
        out["UpperLeg." + side] = (-swing * c - 4 * lift, 3 * sx * c, 0)
        out["LowerLeg." + side] = (6 + knee * lift ** 1.5, 0, 0)
        out["Foot." + side] = (-0.35 * knee * lift + 6 * max(0.0, math.sin(TAU * ph)) - 4, 0, 0)
        out["UpperArm." + side] = (arms + arm_swing * c, 0, 4 * sx)
        out["LowerArm." + side] = (elbow - 0.3 * abs(arm_swing) * max(0.0, -c), 0, 0)
    strike = max(0.0, math.cos(TAU * 2 * p))  # 1 at each heel strike
    out["Hips"] = (lean * 0.3, 5 * math.cos(TAU * p), 3 * heavy * math.sin(TAU * p))
    out["Spine"] = (lean * 0.4 + 2 * heavy * strike, -4 * math.cos(TAU * p), 0)
    out["Chest"] = (lean * 0.3 + 1.5 * heavy * strike, -3 * math.cos(TAU * p), -2 * math.sin(TAU * p))
    out["Neck"] = (4 * heavy * strike, 2 * math.cos(TAU * p), 0)
    out["Head"] = (-head_up - 5 * heavy * strike, 0, 2 * math.sin(TAU * p))
    out["HairBack1"] = (-hair + 3 * strike, 0, 0)
    out["HairBack2"] = (-hair * 0.6 + 4 * strike, 0, 2 * math.sin(TAU * p))
    out["HairBack3"] = (-hair * 0.4 + 5 * strike, 0, 3 * math.sin(TAU * p))
    out["Hips@"] = (0, -bob * strike + 0.012 * heavy, 0)
    return out


def idle():
    T = 4.0
    def f(t):
        breath = wave(t, T / 2)
        twitch = math.exp(-((t - 2.7) / 0.05) ** 2)  # one sharp jerk of the head
        return {
            "Chest": (1.5 * breath, 0, 0), "Spine": (0.8 * breath, 0, 0),
            "Neck": (2 * wave(t, T), 3 * wave(t, T, 0.2), 0),
            "Head": (0, 4 * wave(t, T, 0.3) + 9 * twitch, 4 * wave(t, T, 0.1) + 7 * twitch),
            "Fingers.R": (0, 0, -8 * max(0, wave(t, T / 4))), "Fingers.L": (0, 0, 8 * max(0, wave(t, T / 4, 0.5))),
            "UpperArm.R": (1.5 * wave(t, T, 0.4), 0, 0), "UpperArm.L": (1.5 * wave(t, T, 0.9), 0, 0),
            "HairBack1": (1 * wave(t, T), 0, 0),
            "Hips@": (0, 0.004 * breath, 0),
        }
    return compose(Clip("MaidIdle", T, True), f)


def look_about():
    T = 6.0
    def f(t):
        yaw = envelope(t, [(0, 0), (0.6, 0), (1.3, -52), (2.4, -52), (2.9, 0), (3.4, 0), (3.55, 58), (4.9, 58),
                           (5.6, 0), (6.0, 0)])
        tilt = envelope(t, [(0, 0), (1.3, 10), (2.4, 16), (2.9, 0), (3.55, -12), (4.9, -8), (5.6, 0)])
        breath = wave(t, T / 3)
        return {
            "Chest": (1.5 * breath, yaw * 0.15, 0), "Spine": (0, yaw * 0.1, 0),
            "Neck": (2, yaw * 0.35, 0), "Head": (-6 * abs(yaw) / 58, yaw * 0.55, tilt),
            "Fingers.R": (0, 0, -10 * smooth(abs(yaw) / 58)), "Fingers.L": (0, 0, 10 * smooth(abs(yaw) / 58)),
            "Hips@": (0, 0.004 * breath, 0),
        }
    return compose(Clip("MaidLookAbout", T, True), f)


def walk():
    T, v = 1.2, 1.2
    clip = Clip("MaidWalk", T, True).travel(v)
    return compose(clip, lambda t: gait(t, T, 24, 44, 10, 0.03, 4, 9, -8, 4, 2, heavy=1.0))


def chase():
    T, v = 0.9, 2.0
    clip = Clip("MaidChase", T, True).travel(v)
    def f(t):
        out = gait(t, T, 31, 62, 22, 0.035, -28, 14, -22, 18, 10, heavy=0.8)
        for side, sx in SIDES:  # hands out in front, fingers spread
            out["Fingers." + side] = (-20, 0, 14 * sx)
            out["Hand." + side] = (-15, 0, 0)
        out["Jaw"] = (8 + 4 * wave(t, T / 2), 0, 0)
        return out
    return compose(clip, f)


def run():
    T, v = 0.6, 3.3
    clip = Clip("MaidRun", T, True).travel(v)
    def f(t):
        out = gait(t, T, 36, 88, 32, 0.045, -55, 32, -38, 30, 26, heavy=0.5)
        for side, sx in SIDES:
            out["Fingers." + side] = (-30, 0, 18 * sx)
            out["Hand." + side] = (-20, 0, 0)
            out["UpperArm." + side] = (out["UpperArm." + side][0], 0, 14 * sx + 6 * noise(t, 3 + sx, 9))
        out["Jaw"] = (16 + 6 * wave(t, T / 2), 0, 0)
        out["Head"] = (out["Head"][0] + 4 * noise(t, 5, 20), 6 * noise(t, 7, 15), out["Head"][2] + 8 * noise(t, 9, 12))
        return out
    return compose(clip, f)


def attack():
    """Both hands raised over her head, then brought down clawing as she lunges, mouth agape."""
    T = 1.2
    def f(t):
        strike = envelope(t, [(0, 0), (0.35, 0), (0.52, 1), (0.75, 1), (1.2, 0)])
        wind = envelope(t, [(0, 0.6), (0.35, 1), (0.5, 0), (0.9, 0), (1.2, 0.6)])
        out = {
            "Spine": (10 + 22 * strike - 8 * wind, 0, 0), "Chest": (6 + 16 * strike - 10 * wind, 0, 0),
            "Neck": (8 * strike, 0, 0), "Head": (-18 - 10 * wind + 8 * strike, 0, -6 * strike),
            "Jaw": (12 + 20 * wind + 14 * strike, 0, 0),
            "UpperLeg.R": (-22 * strike - 6, 0, 0), "LowerLeg.R": (18 * strike + 8, 0, 0),
            "UpperLeg.L": (12 * strike, 0, 0), "LowerLeg.L": (20 * strike + 6, 0, 0), "Foot.L": (-10 * strike, 0, 0),
            "HairBack1": (-10 * strike + 6 * wind, 0, 0), "HairBack2": (8 * strike, 0, 0),
            "Hips@": (0, -0.05 * strike, 0.06 * strike),
        }
        for side, sx in SIDES:
            # Against the bent spine: her hands go over her head, then rake down in front of her.
            out["UpperArm." + side] = (-175 * wind - 115 * strike, 0, 18 * sx * wind + 8 * sx * strike)
            out["LowerArm." + side] = (-35 * wind - 15 * strike, 0, 0)
            out["Hand." + side] = (-20 * wind + 25 * strike, 0, 0)
            out["Fingers." + side] = (-35 * wind + 40 * strike, 0, 20 * sx)
        return out
    return compose(Clip("MaidAttack", T, True), f)


def attack_claw():
    """Swipes across with one hand, then the other."""
    T = 1.0
    def f(t):
        out = {"Spine": (18, 0, 0), "Chest": (10, 0, 0), "Neck": (6, 0, 0), "Jaw": (18 + 8 * wave(t, T / 2), 0, 0),
               "UpperLeg.R": (-14, 0, 0), "LowerLeg.R": (14, 0, 0), "LowerLeg.L": (12, 0, 0),
               "Hips@": (0, -0.03, 0.03)}
        for side, sx, start in (("R", 1.0, 0.0), ("L", -1.0, 0.5)):
            u = ((t / T - start) % 1.0)
            up = envelope(u, [(0, 0.2), (0.18, 1), (0.32, 0.55), (0.5, 0.2), (1, 0.2)])
            across = envelope(u, [(0, 0), (0.18, 0), (0.32, 1), (0.5, 1), (0.8, 0), (1, 0)])
            out["UpperArm." + side] = (-70 - 60 * up, -30 * sx * across, 50 * sx * (1 - across) - 35 * sx * across)
            out["LowerArm." + side] = (-25 * up, 0, 0)
            out["Fingers." + side] = (-30, 0, 22 * sx)
            out["Hand." + side] = (-10, 0, 0)
        turn = 12 * wave(t, T, 0.125)
        out["Chest"] = (10, turn, 0)
        out["Head"] = (-16, -turn * 0.5, 8 * wave(t, T, 0.3))
        return out
    return compose(Clip("MaidAttackClaw", T, True), f)


def hyper_attack():
    """A fit: head thrashing, jaw wide, arms clawing wildly."""
    T = 0.8
    def f(t):
        out = {
            "Spine": (22 + 6 * noise(t, 1, 14), 5 * noise(t, 2, 13), 0),
            "Chest": (14 + 8 * noise(t, 3, 17), 10 * noise(t, 4, 16), 6 * noise(t, 5, 15)),
            "Neck": (10 + 10 * noise(t, 6, 24), 14 * noise(t, 7, 22), 10 * noise(t, 8, 26)),
            "Head": (-24 + 16 * noise(t, 9, 31), 28 * noise(t, 10, 29), 24 * noise(t, 11, 33)),
            "Jaw": (34 + 6 * noise(t, 12, 40), 0, 4 * noise(t, 13, 30)),
            "UpperLeg.R": (-16, 0, 0), "LowerLeg.R": (20, 0, 0), "LowerLeg.L": (16, 0, 0),
            "HairBack1": (-10 + 12 * noise(t, 14, 20), 0, 10 * noise(t, 15, 18)),
            "HairBack2": (10 * noise(t, 16, 18), 0, 12 * noise(t, 17, 16)),
            "Hips@": (0, -0.05 + 0.02 * noise(t, 18, 20), 0.03),
        }
        for side, sx in SIDES:
            k = 3.0 if side == "R" else 5.0
            out["UpperArm." + side] = (-95 + 55 * noise(t, k, 21), 20 * noise(t, k + 1, 19),
                                       sx * (30 + 25 * noise(t, k + 2, 23)))
            out["LowerArm." + side] = (-35 + 30 * noise(t, k + 3, 27), 0, 0)
            out["Fingers." + side] = (-35 + 25 * noise(t, k + 4, 35), 0, 22 * sx)
        return out
    # Noise is not periodic: the loop's seam is hidden by the frenzy itself.
    return compose(Clip("MaidHyperAttack", T, True), f)


def hit_back():
    """Thrown back by a holy thing: a snap of the head, arms flung up, then a slow return."""
    T = 1.4
    clip = Clip("MaidHitBack", T, False).travel_keys([(0, 0), (0.3, -0.42), (0.8, -0.5), (1.4, -0.5)])
    def f(t):
        hit = envelope(t, [(0, 0), (0.12, 1), (0.45, 0.85), (1.3, 0)])
        shake = math.exp(-t * 4) * noise(t, 20, 40)
        out = {
            "Spine": (-26 * hit, 0, 6 * hit), "Chest": (-16 * hit, 8 * shake, 0), "Neck": (-22 * hit, 0, 0),
            "Head": (-30 * hit + 10 * shake, 12 * shake, -14 * hit), "Jaw": (30 * hit, 0, 0),
            "UpperLeg.R": (18 * hit, 0, 0), "LowerLeg.R": (24 * hit, 0, 0), "UpperLeg.L": (-10 * hit, 0, 0),
            "LowerLeg.L": (10 * hit, 0, 0), "HairBack1": (20 * hit, 0, 0), "HairBack2": (14 * hit, 0, 0),
            "Hips@": (0, -0.03 * hit, 0),
        }
        for side, sx in SIDES:
            out["UpperArm." + side] = (-70 * hit, 0, 65 * sx * hit)
            out["LowerArm." + side] = (-50 * hit, 0, 0)
            out["Fingers." + side] = (-40 * hit, 0, 25 * sx * hit)
        return out
    return compose(clip, f)


def turn(name, degrees, length):
    """Turns in place, the head leading, the feet stepping round."""
    start, end = 0.15, length - 0.2
    clip = Clip(name, length, False).turn(degrees, start, end)
    sign = 1.0 if degrees > 0 else -1.0
    def f(t):
        lead = envelope(t, [(0, 0), (start + 0.15, 1), (end - 0.1, 0.6), (length, 0)])
        steps = max(1, int(abs(degrees) / 45))
        u = max(0.0, min(1.0, (t - start) / (end - start)))
        out = {"Head": (0, 0.35 * degrees * lead if abs(degrees) < 150 else 70 * sign * lead, 0),
               "Neck": (0, 0.15 * degrees * lead if abs(degrees) < 150 else 30 * sign * lead, 0),
               "Chest": (0, 0.1 * degrees * lead if abs(degrees) < 150 else 20 * sign * lead, 0)}
        for i, (side, sx) in enumerate(SIDES if sign > 0 else SIDES[::-1]):
            lift = max(0.0, math.sin(math.pi * ((u * steps - i * 0.5) % 1.0))) if 0 < u < 1 else 0.0
            out["UpperLeg." + side] = (-20 * lift, 0, 0)
            out["LowerLeg." + side] = (35 * lift, 0, 0)
        out["Hips@"] = (0, -0.01 * math.sin(math.pi * u), 0)
        return out
    return compose(clip, f)


def death():
    """Her knees give way; she folds forward onto the floor."""
    T = 2.4
    def f(t):
        kneel = envelope(t, [(0, 0), (0.7, 1)])
        fall = envelope(t, [(0.7, 0), (1.6, 1)])
        out = {
            "UpperLeg.R": (-85 * kneel, 0, 0), "UpperLeg.L": (-80 * kneel, 0, 0),
            "LowerLeg.R": (115 * kneel, 0, 0), "LowerLeg.L": (110 * kneel, 0, 0),
            "Foot.R": (40 * kneel, 0, 0), "Foot.L": (40 * kneel, 0, 0),
            "Spine": (10 * kneel + 55 * fall, 0, 0), "Chest": (15 * fall, 0, 0), "Neck": (10 * fall, 0, 0),
            "Head": (25 * kneel - 10 * fall, 0, 20 * kneel), "Jaw": (20 * kneel, 0, 0),
            "HairBack1": (30 * fall, 0, 0), "HairBack2": (25 * fall, 0, 0),
            "Hips@": (0, -0.42 * kneel - 0.1 * fall, -0.12 * kneel + 0.1 * fall),
        }
        for side, sx in SIDES:
            out["UpperArm." + side] = (-60 * fall, 0, 6 * sx)
            out["LowerArm." + side] = (-30 * fall, 0, 0)
        return out
    return compose(Clip("MaidDeath", T, False), f)


def all_clips():
    return [idle(), look_about(), walk(), chase(), run(), attack(), attack_claw(), hyper_attack(), hit_back(),
            turn("MaidTurnRight", 90, 1.2), turn("MaidTurnBehind", 180, 1.8), turn("MaidTurnLeft", -90, 1.2),
            death()]
