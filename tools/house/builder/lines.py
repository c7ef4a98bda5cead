"""Wall lines as (axis, coord) with an inward side, wall pieces round openings, rectangle subtraction."""

# Lines: a wall line as (axis, coord) with an inward direction; (u, v, y) -> world


def line_point(axis, coord, inward, u, v, y):
    if axis == "z":
        return [u, y, coord + inward * v]
    return [coord + inward * v, y, u]


def line_box(axis, coord, inward, u0, u1, v0, v1, y0, y1):
    a = line_point(axis, coord, inward, u0, v0, y0)
    b = line_point(axis, coord, inward, u1, v1, y1)
    return [min(a[i], b[i]) for i in range(3)], [max(a[i], b[i]) for i in range(3)]


def wall_pieces(u0, u1, y0, y1, openings, yoff):
    """Solid rectangles of a wall between u0..u1 and y0..y1 with rectangular openings cut out."""
    pieces = []
    cur = u0
    for o in openings:
        a, b = max(o.a, u0), min(o.b, u1)
        if a > cur + 1e-4:
            pieces.append((cur, a, y0, y1, "full"))
        if o.bottom > 1e-4:
            pieces.append((a, b, y0, yoff + o.bottom, "sill"))
        if yoff + o.top < y1 - 1e-4:
            pieces.append((a, b, yoff + o.top, y1, "lintel"))
        cur = max(cur, b)
    if u1 > cur + 1e-4:
        pieces.append((cur, u1, y0, y1, "full"))
    return pieces


# Rectangle subtraction for floors and ceilings with stairwell holes


def subtract(rect, holes):
    rects = [rect]
    for h in holes:
        out = []
        for (x0, z0, x1, z1) in rects:
            hx0, hz0, hx1, hz1 = max(h[0], x0), max(h[1], z0), min(h[2], x1), min(h[3], z1)
            if hx0 >= hx1 or hz0 >= hz1:
                out.append((x0, z0, x1, z1))
                continue
            if hz0 > z0:
                out.append((x0, z0, x1, hz0))
            if hz1 < z1:
                out.append((x0, hz1, x1, z1))
            if hx0 > x0:
                out.append((x0, hz0, hx0, hz1))
            if hx1 < x1:
                out.append((hx1, hz0, x1, hz1))
        rects = out
    return rects
