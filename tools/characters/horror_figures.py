"""The figures of the horror events, as rigid props (drawn by MeshRenderer, moved by clips and by
the events themselves): the porcelain doll and the doll "Dolly" (a sitting body and a head each, the
head turning on its neck), the zombie that lies on the ceiling, the ghost's head in the mirror with
its jaw apart, and Anna's body. Each mesh is one material painted with vertex colours.

Frames: +Y up, +Z the way the figure faces, metres; a head's origin is its neck, where it turns."""

import math

from maid_body import _blob_noise, _hash
from meshgen import Builder
from qmath import add, normalize

# One material for all, the house's porcelain (white, a little shine): the colours are the vertices'.
PORCELAIN = FLESH = GHOST = "house-porcelain"


def solid(rgb, a=1.0):
    return lambda p, t, s: (rgb[0], rgb[1], rgb[2], a)


def mixc(a, b, k):
    k = max(0.0, min(1.0, k))
    return tuple(a[i] * (1 - k) + b[i] * k for i in range(3))


def spot(x, y, cx, cy, rx, ry):
    """1 at the centre of an ellipse, 0 at its rim and outside."""
    d = math.hypot((x - cx) / rx, (y - cy) / ry)
    return max(0.0, 1.0 - d)


def rigid(p):
    return {"Root": 1.0}


def tube(b, material, points, radii, colour, segments=10, cap_end=True):
    """A limb through points (rings face along the segment)."""
    rings = []
    for i, p in enumerate(points):
        a = points[max(0, i - 1)]
        c = points[min(len(points) - 1, i + 1)]
        d = normalize((c[0] - a[0], c[1] - a[1], c[2] - a[2]))
        # Two axes across the limb.
        ref = (0.0, 1.0, 0.0) if abs(d[1]) < 0.9 else (1.0, 0.0, 0.0)
        u = normalize((ref[1] * d[2] - ref[2] * d[1], ref[2] * d[0] - ref[0] * d[2], ref[0] * d[1] - ref[1] * d[0]))
        v = (d[1] * u[2] - d[2] * u[1], d[2] * u[0] - d[0] * u[2], d[0] * u[1] - d[1] * u[0])
        rings.append((p, radii[i], radii[i], u, v))
    return b.loft(material, rings, rigid, colour, segments=segments, cap_start=True, cap_end=cap_end)


# --- the dolls ----------------------------------------------------------------------------------

DOLL_SKIN = (0.93, 0.86, 0.80)
DOLL_HEAD_C = (0.0, 0.064, 0.004)
DOLL_HEAD_R = (0.06, 0.066, 0.058)


def doll_body(dress, trim, dirt=0.0):
    """A porcelain doll sitting with its legs out in front, 0.29 m to the neck; its head goes on
    at (0, 0.285, 0)."""
    b = Builder()

    def cloth(p, t, s):
        grime = 1.0 - dirt * _blob_noise(add(p, (1.7, 0.0, 0.0)), 0.03)
        return tuple(c * grime for c in dress) + (1.0,)

    # Bodice and the skirt spread on the seat.
    b.loft(PORCELAIN, [((0, y, 0.0), rx, rz) for y, rx, rz in
                       ((0.12, 0.052, 0.042), (0.18, 0.048, 0.038), (0.23, 0.05, 0.036), (0.262, 0.04, 0.03),
                        (0.275, 0.022, 0.02))], rigid, cloth, segments=18)
    b.loft(PORCELAIN, [((0, y, 0.02 * (0.14 - y) / 0.14), rx, rz) for y, rx, rz in
                       ((0.14, 0.054, 0.045), (0.1, 0.075, 0.07), (0.05, 0.11, 0.105), (0.018, 0.13, 0.125),
                        (0.004, 0.135, 0.13))],
           rigid, cloth, segments=30, shape=lambda p, t, i: (p[0] * (1 + 0.05 * math.sin(math.radians(t) * 9) * i / 4),
                                                             p[1], p[2] * (1 + 0.05 * math.sin(math.radians(t) * 9) * i / 4)))
    # Lace collar and hem.
    b.loft(PORCELAIN, [((0, 0.258, 0.0), 0.046, 0.036), ((0, 0.248, 0.0), 0.06, 0.05)], rigid, solid(trim), segments=18)
    b.loft(PORCELAIN, [((0, 0.012, 0.0), 0.133, 0.128), ((0, 0.002, 0.0), 0.14, 0.136)], rigid, solid(trim),
           segments=30)
    b.loft(PORCELAIN, [((0, y, 0.0), r, r) for y, r in ((0.27, 0.016), (0.292, 0.015))], rigid, solid(DOLL_SKIN),
           segments=10)
    for sx in (1.0, -1.0):
        # Legs out over the seat, white stockings and black shoes.
        tube(b, PORCELAIN, [(0.032 * sx, 0.03, 0.05), (0.035 * sx, 0.028, 0.14), (0.037 * sx, 0.026, 0.2)],
             [0.021, 0.018, 0.016], solid((0.9, 0.9, 0.88)))
        b.ellipsoid(PORCELAIN, (0.037 * sx, 0.028, 0.215), (0.02, 0.02, 0.03), rigid, solid((0.05, 0.04, 0.04)),
                    rings=8, segments=12)
        # Arms hanging, the hands in the lap.
        tube(b, PORCELAIN, [(0.05 * sx, 0.245, 0.0), (0.062 * sx, 0.19, 0.01), (0.058 * sx, 0.14, 0.045)],
             [0.016, 0.014, 0.012], cloth)
        b.ellipsoid(PORCELAIN, (0.054 * sx, 0.13, 0.06), (0.012, 0.014, 0.016), rigid, solid(DOLL_SKIN), rings=8,
                    segments=10)
    return b


def _doll_face_shape(p, t, i):
    x, y, z = p
    cx, cy, cz = DOLL_HEAD_C
    # Full cheeks, a small chin, a button nose.
    below = max(0.0, (cy - y) / DOLL_HEAD_R[1])
    x *= 1.0 - 0.12 * below * below
    if z > cz:
        z += 0.004 * spot(x, y, 0.0, 0.05, 0.01, 0.01) * 2
        for ex in (0.022, -0.022):
            z -= 0.004 * spot(x, y, ex, 0.07, 0.014, 0.011)
    return (x, y, z)


def doll_head(cursed):
    """The doll's head: glass eyes, rosy cheeks and ringlets; cursed (Dolly), the porcelain is
    cracked, the eyes are black holes that weep and the mouth is sewn into a grin."""
    b = Builder()
    eyes = ((0.022, 0.07), (-0.022, 0.07))

    def face(p, t, s):
        x, y, z = p
        c = DOLL_SKIN
        if z < 0.02:
            return c + (1.0,)
        for ex, ey in eyes:
            c = mixc(c, (0.95, 0.5, 0.5), 0.55 * spot(x, y, ex * 1.35, 0.046, 0.016, 0.011))
        if cursed:
            # Cracks: thin dark lines where a hashed field crosses its middle.
            crack = abs(_blob_noise((x * 1.3, y, z), 0.012) - 0.5)
            c = mixc(c, (0.15, 0.1, 0.1), 1.0 - min(1.0, crack / 0.035))
            for ex, ey in eyes:
                hole = spot(x, y, ex, ey, 0.019, 0.016)
                tear = spot(x, y, ex, ey - 0.03, 0.005, 0.034) * (1.0 if y < ey else 0.0)
                c = mixc(c, (0.02, 0.0, 0.0), min(1.0, 4 * hole) + tear * 2)
            # A grin sewn wide, stitches across it.
            u = x / 0.03
            if abs(u) < 1.0:
                line = abs(y - (0.036 + 0.008 * u * u)) < 0.0018
                stitch = abs(y - (0.036 + 0.008 * u * u)) < 0.006 and abs(math.sin(u * 14.0)) < 0.2
                if line or stitch:
                    c = (0.05, 0.02, 0.02)
        else:
            for ex, ey in eyes:
                white = spot(x, y, ex, ey, 0.015, 0.013)
                iris = spot(x, y, ex, ey - 0.001, 0.009, 0.009)
                pupil = spot(x, y, ex, ey - 0.001, 0.004, 0.004)
                glint = spot(x, y, ex + 0.003, ey + 0.004, 0.002, 0.002)
                c = mixc(c, (0.97, 0.97, 0.95), min(1.0, 5 * white))
                c = mixc(c, (0.18, 0.32, 0.62), min(1.0, 5 * iris))
                c = mixc(c, (0.02, 0.02, 0.04), min(1.0, 5 * pupil))
                c = mixc(c, (1.0, 1.0, 1.0), min(1.0, 5 * glint))
                lash = abs(y - (ey + 0.012)) < 0.0018 and abs(x - ex) < 0.015
                if lash:
                    c = (0.1, 0.06, 0.05)
            c = mixc(c, (0.75, 0.12, 0.18), min(1.0, 4 * spot(x, y, 0.0, 0.034, 0.009, 0.0045)))
        return c + (1.0,)

    b.ellipsoid(PORCELAIN, DOLL_HEAD_C, DOLL_HEAD_R, rigid, face, rings=24, segments=32, shape=_doll_face_shape)
    hair_rgb = (0.06, 0.045, 0.04) if cursed else (0.45, 0.26, 0.12)
    hair = solid(hair_rgb)
    hr = tuple(r + 0.006 for r in DOLL_HEAD_R)
    b.ellipsoid(PORCELAIN, DOLL_HEAD_C, hr, rigid, hair, rings=10, segments=28, to_angle=62)
    b.ellipsoid(PORCELAIN, DOLL_HEAD_C, hr, rigid, hair, rings=10, segments=18, from_angle=55, to_angle=140,
                theta=(80.0, 280.0))
    # Ringlets (Dolly's hang straight and matted).
    for k in range(7):
        a = math.radians(95 + k * 170 / 6)
        x, z = math.sin(a) * 0.062, math.cos(a) * 0.058
        drop = 0.07 + 0.03 * _hash(k, 3)
        if cursed:
            pts = [(x, 0.07, z), (x * 1.08, 0.02, z * 1.05), (x * 1.1, 0.07 - drop - 0.04, z * 1.05)]
        else:
            pts = [(x * (1 + 0.08 * math.sin(i * 1.7)), 0.07 - drop * i / 4, z * (1 + 0.08 * math.cos(i * 1.7)))
                   for i in range(5)]
        tube(b, PORCELAIN, pts, [0.011] * (len(pts) - 1) + [0.006], hair, segments=8)
    # A bow on top (black on Dolly).
    bow = (0.05, 0.04, 0.05) if cursed else (0.85, 0.2, 0.3)
    for sx in (1.0, -1.0):
        b.ellipsoid(PORCELAIN, (0.022 * sx, 0.132, -0.01), (0.02, 0.012, 0.008), rigid, solid(bow), rings=6, segments=10)
    return b


# --- the ceiling zombie -------------------------------------------------------------------------

ZOMBIE_SKIN = (0.34, 0.39, 0.31)


def zombie_skin(p, t, s):
    rot = _blob_noise(p, 0.05)
    vein = 1.0 - min(1.0, abs(_blob_noise(add(p, (5.0, 1.0, 2.0)), 0.03) - 0.5) / 0.03)
    c = mixc(ZOMBIE_SKIN, (0.28, 0.22, 0.2), 0.6 * rot)
    return mixc(c, (0.18, 0.12, 0.22), 0.5 * vein) + (1.0,)


ZOMBIE_HEAD_C = (0.0, 0.16, 0.72)
ZOMBIE_HEAD_R = (0.09, 0.1, 0.115)  # across, front to back (up), crown to chin (along the body)


def zombie():
    """A starved body lying on its back (face up, head toward +Z), arms and legs flung out; hung
    upside down against a ceiling it stares at the floor, its mouth torn open."""
    b = Builder()
    rag = (0.55, 0.52, 0.46)

    def shirt(p, t, s):
        grime = 0.55 + 0.45 * _blob_noise(p, 0.06)
        blood = max(0.0, _blob_noise(add(p, (2.0, 0.0, 0.0)), 0.08) - 0.55) * 3
        return mixc(tuple(c * grime for c in rag), (0.3, 0.04, 0.03), blood) + (1.0,)

    # The torso along Z, flat on its back: ribs under the rags.
    rings = []
    for z, rx, ry in ((-0.3, 0.13, 0.08), (-0.15, 0.14, 0.085), (0.05, 0.16, 0.095), (0.25, 0.17, 0.1),
                      (0.42, 0.16, 0.09), (0.5, 0.08, 0.05), (0.6, 0.045, 0.04)):
        rings.append(((0.0, 0.1, z), rx, ry, (1, 0, 0), (0, 1, 0)))
    b.loft(FLESH, rings, rigid, lambda p, t, s: shirt(p, t, s) if p[2] < 0.4 else zombie_skin(p, t, s), segments=22,
           cap_start=True,
           shape=lambda p, t, i: (p[0], p[1] + 0.006 * math.sin(p[2] * 90) * (1 if p[1] > 0.1 else 0), p[2]))
    # Arms out like a spider's, elbows bent back to the ceiling, long fingers.
    for sx in (1.0, -1.0):
        tube(b, FLESH, [(0.15 * sx, 0.1, 0.36), (0.4 * sx, 0.06, 0.5), (0.62 * sx, 0.03, 0.78)],
             [0.04, 0.032, 0.026], zombie_skin)
        for k in range(4):
            a = math.radians(-25 + 17 * k) * sx
            base = (0.63 * sx, 0.03, 0.8)
            tip = (base[0] + 0.12 * math.sin(a), 0.0, base[2] + 0.12 * math.cos(a))
            tube(b, FLESH, [base, tip], [0.008, 0.004], solid((0.2, 0.18, 0.16)), segments=6)
        tube(b, FLESH, [(0.09 * sx, 0.08, -0.3), (0.3 * sx, 0.05, -0.65), (0.36 * sx, 0.03, -1.05)],
             [0.055, 0.04, 0.03], lambda p, t, s: shirt(p, t, s) if s < 0.45 else zombie_skin(p, t, s))

    def face_shape(p, t, i):
        x, y, z = p
        cx, cy, cz = ZOMBIE_HEAD_C
        # Gaunt: cheeks sucked in, the skull showing round the sockets.
        if y > cy:
            for ex in (0.034, -0.034):
                y -= 0.022 * spot(x, z, ex, cz + 0.02, 0.028, 0.024)
            y -= 0.03 * spot(x, z, 0.0, cz - 0.06, 0.04, 0.035)  # the open mouth
            for ex in (0.055, -0.055):
                y -= 0.012 * spot(x, z, ex, cz - 0.03, 0.02, 0.03)
        return (x, y, z)

    def face(p, t, s):
        x, y, z = p
        c = zombie_skin(p, t, s)[:3]
        if y <= ZOMBIE_HEAD_C[1]:
            return c + (1.0,)
        cz = ZOMBIE_HEAD_C[2]
        for ex in (0.034, -0.034):
            hole = spot(x, z, ex, cz + 0.02, 0.032, 0.026)
            iris = spot(x, z, ex * 0.95, cz + 0.018, 0.006, 0.006)
            c = mixc(c, (0.03, 0.02, 0.02), min(1.0, 3 * hole))
            c = mixc(c, (0.62, 0.62, 0.45), min(1.0, 4 * iris))
        mouth = spot(x, z, 0.0, cz - 0.06, 0.036, 0.032)
        teeth = spot(x, z, 0.0, cz - 0.06, 0.042, 0.038) * (1.0 - min(1.0, 3 * mouth))
        c = mixc(c, (0.7, 0.65, 0.45), min(1.0, 5 * teeth) * (1 if abs(math.sin(math.atan2(z - cz + 0.06, x) * 9)) > 0.3 else 0.3))
        c = mixc(c, (0.04, 0.0, 0.0), min(1.0, 3 * mouth))
        return c + (1.0,)

    b.loft(FLESH, [((0.0, 0.1, z), r, r * 0.8, (1, 0, 0), (0, 1, 0)) for z, r in ((0.55, 0.045), (0.64, 0.04))],
           rigid, zombie_skin, segments=12)
    # The head lies on its back: the ellipsoid's pole (the builder's +Y) is the face.
    b.ellipsoid(FLESH, ZOMBIE_HEAD_C, ZOMBIE_HEAD_R, rigid, face, rings=22, segments=30, shape=face_shape)
    # Lank black hair: from the scalp, it hangs away from the body (down, once on the ceiling).
    hair = solid((0.03, 0.03, 0.03))
    for k in range(14):
        a = math.radians(-120 + k * 240 / 13)
        root = (math.sin(a) * 0.085, ZOMBIE_HEAD_C[1] - 0.02 + 0.05 * math.cos(a) * 0.3,
                ZOMBIE_HEAD_C[2] + math.cos(a) * 0.1)
        length = 0.35 + 0.25 * _hash(k, 1)
        tip = (root[0] * 1.5, root[1] + length, root[2] + 0.05 + 0.1 * math.cos(a))
        mid = ((root[0] + tip[0]) / 2, (root[1] + tip[1]) / 2, (root[2] + tip[2]) / 2 + 0.02)
        b.ribbon(FLESH, [root, mid, tip], [0.035, 0.025, 0.004], normalize((math.cos(a), 0.0, -math.sin(a))), rigid,
                 hair)
    return b


# --- the mirror's ghost -------------------------------------------------------------------------

GHOST_SKIN = (0.82, 0.86, 0.9)
GHOST_HEAD_C = (0.0, 0.12, 0.0)
GHOST_HEAD_R = (0.085, 0.118, 0.097)
MOUTH_Y = 0.075  # the line between the head and the jaw, in the head's frame
MOUTH_POLAR = math.degrees(math.acos((MOUTH_Y - GHOST_HEAD_C[1]) / GHOST_HEAD_R[1]))


def ghost_colour(p, t, s):
    x, y, z = p
    c = mixc(GHOST_SKIN, (0.55, 0.6, 0.72), 0.5 * _blob_noise(p, 0.04))
    if z > 0.04:
        for ex in (0.032, -0.032):
            c = mixc(c, (0.0, 0.0, 0.01), min(1.0, 2.5 * spot(x, y, ex, 0.13, 0.024, 0.02)))
            c = mixc(c, (0.35, 0.3, 0.45), 0.8 * spot(x, y, ex, 0.12, 0.04, 0.04))
        # Black veins from the eyes down the cheeks.
        for ex in (0.032, -0.032):
            if abs(x - ex - 0.01 * math.sin(y * 90)) < 0.0025 and 0.06 < y < 0.12:
                c = (0.08, 0.08, 0.12)
    return c + (1.0,)


def _ghost_shape(p, t, i):
    x, y, z = p
    below = max(0.0, (0.12 - y) / 0.12)
    x *= 1.0 - 0.3 * below
    if z > 0:
        for ex in (0.032, -0.032):
            z -= 0.018 * spot(x, y, ex, 0.13, 0.026, 0.022)
        z += 0.012 * spot(x, y, 0.0, 0.11, 0.008, 0.025)
    return (x, y, z)


def ghost_head():
    """The ghost's head without its jaw: the face stops at the mouth, a black throat behind it."""
    b = Builder()
    b.ellipsoid(GHOST, GHOST_HEAD_C, GHOST_HEAD_R, rigid, ghost_colour, rings=18, segments=36, shape=_ghost_shape,
                to_angle=MOUTH_POLAR)
    b.ellipsoid(GHOST, GHOST_HEAD_C, GHOST_HEAD_R, rigid, ghost_colour, rings=8, segments=18, shape=_ghost_shape,
                from_angle=MOUTH_POLAR, to_angle=178, theta=(75.0, 285.0))
    # The throat: darkness that the dropping jaw uncovers, reaching down into the neck.
    b.ellipsoid(GHOST, (0.0, 0.02, 0.02), (0.05, 0.09, 0.05), rigid, solid((0.0, 0.0, 0.0)), rings=8, segments=12)
    b.loft(GHOST, [((0.0, y, -0.01), 0.04, 0.045) for y in (-0.1, 0.0, 0.04)], rigid, solid(GHOST_SKIN), segments=14)
    # Long wet black hair framing the face, down past the shoulders.
    hair = solid((0.02, 0.02, 0.025))
    hr = tuple(r + 0.008 for r in GHOST_HEAD_R)
    b.ellipsoid(GHOST, GHOST_HEAD_C, hr, rigid, hair, rings=10, segments=30, to_angle=58)
    b.loft(GHOST, [((0, y, -0.015), rx, rz) for y, rx, rz in
                   ((0.2, 0.094, 0.1), (0.1, 0.1, 0.105), (0.0, 0.13, 0.1), (-0.15, 0.17, 0.1), (-0.3, 0.18, 0.09))],
           rigid, hair, segments=24, theta=(60.0, 300.0))
    for sx in (1.0, -1.0):
        for k in range(3):
            x = sx * (0.07 + 0.012 * k)
            b.ribbon(GHOST, [(x, 0.2, 0.05), (x * 1.1, 0.1, 0.085 - 0.01 * k), (x * 1.25, -0.05, 0.09),
                             (x * 1.35, -0.28 + 0.05 * k, 0.07)], [0.03, 0.03, 0.025, 0.004], (1, 0, 0), rigid, hair,
                     thickness_dir=(0, 0, -1))
    return b


def ghost_jaw():
    """The lower face from the mouth to the chin, with a row of teeth; it drops open."""
    b = Builder()
    b.ellipsoid(GHOST, GHOST_HEAD_C, GHOST_HEAD_R, rigid, ghost_colour, rings=8, segments=18, shape=_ghost_shape,
                from_angle=MOUTH_POLAR, to_angle=178, theta=(-80.0, 80.0))
    for k in range(8):
        a = math.radians(-60 + k * 120 / 7)
        b.ellipsoid(GHOST, (math.sin(a) * 0.045, MOUTH_Y + 0.004, math.cos(a) * 0.06), (0.006, 0.008, 0.004), rigid,
                    solid((0.75, 0.72, 0.6)), rings=4, segments=6)
    return b


# --- Anna ---------------------------------------------------------------------------------------

ANNA_SKIN = (0.86, 0.84, 0.84)


def anna():
    """A girl in a white nightgown, 1.45 m, standing as she was laid out: arms at her sides, eyes
    closed, blood at her mouth, long black hair down her back."""
    b = Builder()

    def gown(p, t, s):
        grime = 0.8 + 0.2 * _blob_noise(p, 0.05)
        blood = max(0.0, _blob_noise(add(p, (0.0, 3.0, 0.0)), 0.07) - 0.62) * 4 * (1 if p[1] > 0.9 else 0.3)
        return mixc((0.9 * grime, 0.88 * grime, 0.84 * grime), (0.45, 0.05, 0.05), blood) + (1.0,)

    b.loft(FLESH, [((0, y, 0.0), rx, rz) for y, rx, rz in
                   ((0.2, 0.2, 0.18), (0.45, 0.17, 0.15), (0.75, 0.14, 0.11), (0.9, 0.13, 0.09), (1.05, 0.12, 0.08),
                    (1.15, 0.14, 0.085), (1.2, 0.13, 0.08), (1.23, 0.06, 0.05))],
           rigid, gown, segments=26, cap_start=True,
           shape=lambda p, t, i: (p[0] * (1 + 0.04 * math.sin(math.radians(t) * 7) * (1 - i / 7)), p[1],
                                  p[2] * (1 + 0.04 * math.sin(math.radians(t) * 7) * (1 - i / 7))))
    skin = solid(ANNA_SKIN)
    for sx in (1.0, -1.0):
        tube(b, FLESH, [(0.04 * sx, 0.22, 0.0), (0.05 * sx, 0.1, 0.0), (0.05 * sx, 0.02, 0.0)], [0.035, 0.03, 0.028],
             skin)
        b.ellipsoid(FLESH, (0.05 * sx, 0.02, 0.04), (0.03, 0.02, 0.07), rigid, skin, rings=6, segments=10)
        tube(b, FLESH, [(0.15 * sx, 1.17, 0.0), (0.17 * sx, 0.95, 0.0), (0.16 * sx, 0.72, 0.02)], [0.035, 0.03, 0.026],
             gown)
        b.ellipsoid(FLESH, (0.16 * sx, 0.67, 0.02), (0.018, 0.05, 0.028), rigid, skin, rings=6, segments=10)
    b.loft(FLESH, [((0, y, 0.0), 0.035, 0.04) for y in (1.2, 1.3)], rigid, skin, segments=12)

    def face(p, t, s):
        x, y, z = p
        c = ANNA_SKIN
        if z > 0.03:
            for ex in (0.028, -0.028):
                c = mixc(c, (0.3, 0.25, 0.32), 0.9 * spot(x, y, ex, 1.385, 0.02, 0.012))
                if abs(y - 1.382) < 0.002 and abs(x - ex) < 0.016:
                    c = (0.05, 0.03, 0.03)
            c = mixc(c, (0.55, 0.1, 0.1), min(1.0, 3 * spot(x, y, 0.0, 1.318, 0.016, 0.004)))
            c = mixc(c, (0.4, 0.02, 0.02), min(1.0, 2 * spot(x, y, 0.008, 1.29, 0.005, 0.03)) * (1 if y < 1.318 else 0))
        return c + (1.0,)

    b.ellipsoid(FLESH, (0.0, 1.37, 0.005), (0.075, 0.095, 0.085), rigid, face, rings=20, segments=28)
    hair = solid((0.03, 0.025, 0.025))
    b.ellipsoid(FLESH, (0.0, 1.372, 0.0), (0.083, 0.103, 0.092), rigid, hair, rings=10, segments=24, to_angle=70)
    b.loft(FLESH, [((0, y, -0.02), rx, rz) for y, rx, rz in
                   ((1.42, 0.085, 0.092), (1.33, 0.09, 0.095), (1.2, 0.12, 0.1), (1.0, 0.13, 0.09), (0.85, 0.12, 0.1))],
           rigid, hair, segments=20, theta=(95.0, 265.0))
    return b


FIGURES = {
    "DollBody": (lambda: doll_body((0.62, 0.72, 0.9), (0.95, 0.95, 0.92)), PORCELAIN),
    "DollHead": (lambda: doll_head(False), PORCELAIN),
    "DollyBody": (lambda: doll_body((0.1, 0.07, 0.08), (0.55, 0.5, 0.45), dirt=0.6), PORCELAIN),
    "DollyHead": (lambda: doll_head(True), PORCELAIN),
    "CeilingZombie": (zombie, FLESH),
    "GhostHead": (ghost_head, GHOST),
    "GhostJaw": (ghost_jaw, GHOST),
    "AnnaBody": (anna, FLESH),
}
