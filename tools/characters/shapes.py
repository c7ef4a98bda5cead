"""Shapes and helpers the figures share beyond meshgen's lofts: tubes along any polyline (limbs that
do not hang straight down), deterministic hashes and soft noise for stains and rags, colour ramps,
and a pose composer for clips that add motion to a figure's rest pose."""

import math

from qmath import add, cross, length, normalize, scale, sub


def hash01(*v):
    """A deterministic 0..1 value for a point or a few numbers."""
    x = math.sin(sum(c * k for c, k in zip(v, (12.9898, 78.233, 37.719, 4.581)))) * 43758.5453
    return x - math.floor(x)


def blob_noise(p, cell):
    """Soft value noise in 0..1 over space, cells of `cell` metres."""
    g = [c / cell for c in p]
    i = [math.floor(c) for c in g]
    f = [c - k for c, k in zip(g, i)]
    f = [c * c * (3 - 2 * c) for c in f]
    total = 0.0
    for dx in (0, 1):
        for dy in (0, 1):
            for dz in (0, 1):
                w = (f[0] if dx else 1 - f[0]) * (f[1] if dy else 1 - f[1]) * (f[2] if dz else 1 - f[2])
                total += w * hash01(i[0] + dx, i[1] + dy, i[2] + dz)
    return total


def solid(rgb, alpha=1.0):
    return lambda p, t, s: (rgb[0], rgb[1], rgb[2], alpha)


def mix(a, b, k):
    return tuple(x + (y - x) * k for x, y in zip(a, b))


def clamp01(x):
    return max(0.0, min(1.0, x))


def frames(points):
    """Per point of a polyline: (tangent, u, v), u and v perpendicular to the line, turning
    smoothly along it (each frame carried over from the last)."""
    out = []
    prev_u = None
    for i, p in enumerate(points):
        a = points[max(0, i - 1)]
        b = points[min(len(points) - 1, i + 1)]
        t = normalize(sub(b, a))
        if prev_u is None:
            ref = (0.0, 0.0, 1.0) if abs(t[2]) < 0.9 else (1.0, 0.0, 0.0)
            u = normalize(cross(ref, t))
        else:
            # Remove the part of the last u along the new tangent.
            d = sum(prev_u[k] * t[k] for k in range(3))
            u = normalize(sub(prev_u, scale(t, d)))
            if length(u) < 1e-6:
                u = normalize(cross((0.0, 0.0, 1.0), t))
        v = cross(t, u)
        out.append((t, u, v))
        prev_u = u
    return out


def tube(builder, material, points, radii, weights, colour, segments=10, cap_start=False, cap_end=False,
         flatten=1.0, shape=None):
    """A tube through `points` with a radius per point (`flatten` < 1 squashes it across v)."""
    rings = []
    for p, r, (t, u, v) in zip(points, radii, frames(points)):
        rings.append((p, r, r * flatten, u, v))
    return builder.loft(material, rings, weights, colour, segments, cap_start=cap_start, cap_end=cap_end, shape=shape)


def bezier(a, b, c, n):
    """n + 1 points of the quadratic curve from a to c bending toward b."""
    out = []
    for i in range(n + 1):
        s = i / n
        out.append(tuple((1 - s) ** 2 * a[k] + 2 * (1 - s) * s * b[k] + s * s * c[k] for k in range(3)))
    return out


def polyline(points, n):
    """`n` + 1 points evenly along a polyline by length."""
    lengths = [0.0]
    for a, b in zip(points, points[1:]):
        lengths.append(lengths[-1] + length(sub(b, a)))
    total = lengths[-1]
    out = []
    j = 0
    for i in range(n + 1):
        d = total * i / n
        while j < len(points) - 2 and lengths[j + 1] < d:
            j += 1
        seg = lengths[j + 1] - lengths[j]
        f = 0.0 if seg < 1e-12 else (d - lengths[j]) / seg
        out.append(add(points[j], scale(sub(points[j + 1], points[j]), f)))
    return out


def composer(clip, stance, root, extra_bones=()):
    """Registers a pose function on `clip`: f(t) -> {bone: (x, y, z) degrees added to
    stance(t)[bone]} plus an optional {root + "@": (dx, dy, dz)} offset of the root bone."""
    def register(f):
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
                cache[t] = (pose, extra.get(root + "@", (0, 0, 0)))
            return cache[t]

        bones = set(stance(0.0)) | set(k for k in f(0.0) if not k.endswith("@")) | {root} | set(extra_bones)
        for bone in sorted(bones):
            clip.rotate(bone, lambda t, bone=bone: at(t)[0].get(bone, (0, 0, 0)))
        clip.offset(root, lambda t: at(t)[1])
        return clip
    return register
