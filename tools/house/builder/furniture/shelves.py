"""Open shelf units and bookcases, with their books."""

from ..geometry import part


def shelf_unit(p, w, d, h, shelves, mat="house-wood-dark", books=True, seed=0, spawn_levels=()):
    """An open bookcase; returns the heights of its shelf tops (local y)."""
    n = p.node
    t = 0.03
    # Solid boards, not one volume round the case: the aim ray must reach what lies on them.
    part(n, "Side Left", [-w / 2 + t / 2, h / 2, 0], [t, h, d], mat, collider=True)
    part(n, "Side Right", [w / 2 - t / 2, h / 2, 0], [t, h, d], mat, collider=True)
    part(n, "Back", [0, h / 2, -d / 2 + 0.01], [w - 2 * t, h, 0.02], mat, collider=True)
    part(n, "Top", [0, h - t / 2, 0], [w, t, d], mat, collider=True)
    levels = []
    gap = (h - 0.08) / shelves
    for i in range(shelves):
        y = 0.08 + i * gap
        part(n, "Shelf %d" % (i + 1), [0, y - t / 2, 0], [w - 2 * t, t, d - 0.02], mat, collider=True)
        levels.append(y)
    if books:
        colours = [[0.45, 0.12, 0.1, 1], [0.15, 0.22, 0.16, 1], [0.2, 0.18, 0.3, 1], [0.5, 0.4, 0.25, 1],
                   [0.3, 0.2, 0.12, 1], [0.12, 0.12, 0.14, 1]]
        for i, y in enumerate(levels):
            if i in spawn_levels:
                continue
            k = (i + seed) % 3
            inner = w - 2 * t - 0.04
            widths = [[0.45, 0.3], [0.35, 0.4], [0.6]][k]
            x = -inner / 2
            for j, fw in enumerate(widths):
                bw = inner * fw
                bh = min(gap - 0.06, 0.22 + 0.04 * ((i + j + seed) % 3))
                part(n, "Books %d-%d" % (i + 1, j + 1), [x + bw / 2, y + bh / 2, 0.0], [bw - 0.01, bh, d * 0.7],
                     "house-paper", tint=colours[(i * 2 + j + seed) % len(colours)])
                x += bw + inner * 0.08
    return levels
