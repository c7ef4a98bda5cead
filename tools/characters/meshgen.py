"""Skinned geometry: lofted rings (tubes, shells, panels, ellipsoids) with per-vertex colours and
weights, gathered per material into the submeshes of one mesh.

Winding follows the engine: a triangle (a, b, c) faces where cross(b - a, c - a) points, and every
part is wound to face away from its own axis. Normals are smoothed per part, welded where a ring's
seam repeats a position."""

import math

from qmath import add, cross, dot, length, normalize, scale, sub


class Part:
    """A part under construction: a grid of vertices, wound outwards from its centre line."""

    def __init__(self, material):
        self.material = material
        self.positions = []
        self.uvs = []
        self.colors = []
        self.centres = []  # per vertex: the point it faces away from
        self.triangles = []

    def vertex(self, p, uv, colour, centre):
        self.positions.append(p)
        self.uvs.append(uv)
        self.colors.append(colour)
        self.centres.append(centre)
        return len(self.positions) - 1

    def triangle(self, a, b, c, outward=True):
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        n = cross(sub(pb, pa), sub(pc, pa))
        if length(n) < 1e-12:
            return
        mid = scale(add(add(pa, pb), pc), 1.0 / 3.0)
        centre = scale(add(add(self.centres[a], self.centres[b]), self.centres[c]), 1.0 / 3.0)
        if (dot(n, sub(mid, centre)) < 0) == outward:
            b, c = c, b
        self.triangles.append((a, b, c))


class Builder:
    """Collects parts; `weights(p)` of each part gives {bone name: weight} for a bind position."""

    def __init__(self):
        self.parts = []  # (Part, weight function)

    def add(self, part, weights):
        self.parts.append((part, weights))
        return part

    def loft(self, material, rings, weights, colour, segments=16, theta=(0.0, 360.0), cap_start=False,
             cap_end=False, shape=None, inward=False, v_scale=1.0):
        """A surface through rings. A ring is (centre, ru, rv) around the Y axis (u = +X, v = +Z),
        or (centre, ru, rv, u_axis, v_axis). Angle 0 is +v, 90 is +u. `shape(p, theta, ring index)`
        may move a point; `colour(p, theta, s)` gives RGBA 0..1 (s runs 0..1 along the rings)."""
        part = Part(material)
        columns = segments + 1
        grid = []
        for i, ring in enumerate(rings):
            c, ru, rv = ring[0], ring[1], ring[2]
            u_axis = ring[3] if len(ring) > 3 else (1.0, 0.0, 0.0)
            v_axis = ring[4] if len(ring) > 4 else (0.0, 0.0, 1.0)
            s = i / max(1, len(rings) - 1)
            row = []
            for j in range(columns):
                t = theta[0] + (theta[1] - theta[0]) * j / segments
                a = math.radians(t)
                p = add(c, add(scale(u_axis, ru * math.sin(a)), scale(v_axis, rv * math.cos(a))))
                if shape:
                    p = shape(p, t, i)
                row.append(part.vertex(p, (j / segments, s * v_scale), colour(p, t, s), c))
            grid.append(row)
        for i in range(len(rings) - 1):
            for j in range(segments):
                a, b = grid[i][j], grid[i][j + 1]
                c, d = grid[i + 1][j + 1], grid[i + 1][j]
                part.triangle(a, b, c, not inward)
                part.triangle(a, c, d, not inward)
        for cap, row_index, direction in ((cap_start, 0, -1), (cap_end, len(rings) - 1, 1)):
            if not cap:
                continue
            ring = rings[row_index]
            centre = ring[0]
            # The cap's point sits a little out along the loft, so that it faces away from it.
            nxt = rings[row_index - direction][0] if len(rings) > 1 else centre
            axis = normalize(sub(centre, nxt))
            tip = add(centre, scale(axis, 0.25 * min(ring[1], ring[2])))
            ref = sub(centre, axis)
            k = part.vertex(tip, (0.5, float(row_index == len(rings) - 1)), colour(tip, 0.0, float(direction > 0)), ref)
            row = grid[row_index]
            for j in range(segments):
                a, b = row[j], row[j + 1]
                pa, pb, pk = part.positions[a], part.positions[b], part.positions[k]
                n = cross(sub(pb, pa), sub(pk, pa))
                if dot(n, axis) < 0:
                    a, b = b, a
                part.triangles.append((a, b, k))
        return self.add(part, weights)

    def ellipsoid(self, material, centre, radii, weights, colour, rings=16, segments=24, shape=None,
                  from_angle=0.0, to_angle=180.0, theta=(0.0, 360.0)):
        """An ellipsoid (or a band of it between two polar angles, 0 = the top), as a loft."""
        cx, cy, cz = centre
        rx, ry, rz = radii
        ring_list = []
        for i in range(rings + 1):
            phi = math.radians(from_angle + (to_angle - from_angle) * i / rings)
            r = max(math.sin(phi), 1e-3)
            ring_list.append(((cx, cy + ry * math.cos(phi), cz), rx * r, rz * r))
        # Rings run top to bottom; the grid faces away from the centre point.
        part = self.loft(material, ring_list, weights, colour, segments, theta, shape=shape)
        part.centres = [centre] * len(part.centres)
        # Re-wind against the true centre (the ring centres lie on the axis, fine except at the poles).
        tris = part.triangles
        part.triangles = []
        for a, b, c in tris:
            part.triangle(a, b, c)
        return part

    def ribbon(self, material, spine, widths, side, weights, colour, segments=2, thickness_dir=None):
        """A strip along `spine` points, `widths[i]` wide across `side` (a unit vector), facing
        `thickness_dir` (drawn double-sided by its material)."""
        part = Part(material)
        rows = []
        for i, p in enumerate(spine):
            s = i / max(1, len(spine) - 1)
            row = []
            for j in range(segments + 1):
                f = j / segments - 0.5
                q = add(p, scale(side, widths[i] * f))
                centre = sub(q, thickness_dir) if thickness_dir else p
                row.append(part.vertex(q, (j / segments, s), colour(q, 0.0, s), centre))
            rows.append(row)
        for i in range(len(rows) - 1):
            for j in range(segments):
                a, b, c, d = rows[i][j], rows[i][j + 1], rows[i + 1][j + 1], rows[i + 1][j]
                part.triangle(a, b, c)
                part.triangle(a, c, d)
        return self.add(part, weights)

    def build(self, skeleton, materials):
        """Flattens into arrays: positions, normals, uvs, colours (0..255), joints, weights (0..255
        summing to 255), and (material, first index, index count) per material in `materials` order."""
        out = {"positions": [], "normals": [], "uvs": [], "colors": [], "joints": [], "weights": []}
        by_material = {m: [] for m in materials}
        for part, weights in self.parts:
            base = len(out["positions"])
            normals = smooth_normals(part)
            for k, p in enumerate(part.positions):
                out["positions"].append(p)
                out["normals"].append(normals[k])
                out["uvs"].append(part.uvs[k])
                out["colors"].append(tuple(max(0, min(255, int(round(c * 255)))) for c in part.colors[k]))
                j, w = quantise_weights(weights(p), skeleton)
                out["joints"].append(j)
                out["weights"].append(w)
            for tri in part.triangles:
                by_material[part.material].extend(base + i for i in tri)
        indices, submeshes = [], []
        for m in materials:
            submeshes.append((m, len(indices), len(by_material[m])))
            indices.extend(by_material[m])
        out["indices"] = indices
        out["submeshes"] = submeshes
        return out


def smooth_normals(part):
    acc = [(0.0, 0.0, 0.0)] * len(part.positions)
    for a, b, c in part.triangles:
        pa, pb, pc = part.positions[a], part.positions[b], part.positions[c]
        n = cross(sub(pb, pa), sub(pc, pa))
        for i in (a, b, c):
            acc[i] = add(acc[i], n)
    # Weld: vertices at one position (a ring's seam, a pole) share their normal.
    welded = {}
    for i, p in enumerate(part.positions):
        key = tuple(round(x, 5) for x in p)
        welded[key] = add(welded.get(key, (0.0, 0.0, 0.0)), acc[i])
    return [normalize(welded[tuple(round(x, 5) for x in p)]) for p in part.positions]


def quantise_weights(weights, skeleton):
    """The four largest weights as bytes summing to 255, with their bone indices."""
    items = sorted(((w, skeleton.index[b]) for b, w in weights.items() if w > 1e-4), key=lambda x: (-x[0], x[1]))[:4]
    if not items:
        items = [(1.0, 0)]
    total = sum(w for w, _ in items)
    q = [int(w / total * 255) for w, _ in items]
    q[0] += 255 - sum(q)
    joints = [b for _, b in items] + [items[0][1]] * (4 - len(items))
    return tuple(joints), tuple(q + [0] * (4 - len(q)))


def segment_distance(p, a, b):
    ab = sub(b, a)
    d = dot(ab, ab)
    t = 0.0 if d < 1e-12 else max(0.0, min(1.0, dot(sub(p, a), ab) / d))
    return length(sub(p, add(a, scale(ab, t))))


def auto_weights(skeleton, tips, bones, sharpness=4.0, mix=None):
    """Weights by nearness to each bone's segment (its bind position to `tips[bone]`), among
    `bones`; `mix` = (bone, fraction) blends a share of one bone in (a skirt that follows the hips)."""
    def weights(p):
        raw = {}
        for b in bones:
            d = segment_distance(p, skeleton[b].position, tips[b])
            raw[b] = 1.0 / (d + 0.02) ** sharpness
        total = sum(raw.values())
        w = {b: v / total for b, v in raw.items()}
        if mix:
            bone, f = mix
            w = {b: v * (1 - f) for b, v in w.items()}
            w[bone] = w.get(bone, 0.0) + f
        return w
    return weights


def rigid(bone):
    return lambda p: {bone: 1.0}
