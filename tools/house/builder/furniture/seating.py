"""Tables, chairs and sofas."""

from ..geometry import part, vec


def legs(node, w, d, h, t, mat, inset=0.03):
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        part(node, "Leg %d" % (i + 1), [sx * (w / 2 - inset - t / 2), h / 2, sz * (d / 2 - inset - t / 2)],
             [t, h, t], mat)


def table(p, w, d, h, mat="house-wood-dark", top_t=0.05):
    n = p.node
    n.comp("BoxCollider", Size=vec([w, h, d]), Center=vec([0, h / 2, 0]))
    part(n, "Top", [0, h - top_t / 2, 0], [w, top_t, d], mat)
    legs(n, w, d, h - top_t, 0.06, mat)
    return p


def chair(p, mat="house-wood-dark", seat_tint=None, seat_mat=None):
    n = p.node
    n.comp("BoxCollider", Size=[0.45, 0.95, 0.45], Center=[0, 0.475, 0])
    part(n, "Seat", [0, 0.45, 0], [0.44, 0.05, 0.42], seat_mat or mat, tint=seat_tint)
    part(n, "Back", [0, 0.72, -0.19], [0.42, 0.5, 0.04], mat)
    legs(n, 0.44, 0.42, 0.425, 0.04, mat, inset=0.01)
    return p


def sofa(p, w, mat="house-fabric", tint=None):
    n = p.node
    d = 0.85
    n.comp("BoxCollider", Size=vec([w, 0.85, d]), Center=vec([0, 0.425, 0]))
    part(n, "Base", [0, 0.2, 0.03], [w - 0.2, 0.3, d - 0.06], mat, tint=tint)
    part(n, "Cushion", [0, 0.41, 0.06], [w - 0.24, 0.12, d - 0.25], mat, tint=tint)
    part(n, "Back", [0, 0.55, -d / 2 + 0.1], [w, 0.6, 0.2], mat, tint=tint)
    part(n, "Arm Left", [-w / 2 + 0.09, 0.32, 0.05], [0.18, 0.32, d - 0.1], mat, tint=tint)
    part(n, "Arm Right", [w / 2 - 0.09, 0.32, 0.05], [0.18, 0.32, d - 0.1], mat, tint=tint)
    return p
