"""The linen room: shelves of linen, a basket."""

from ..furniture.loose import loose
from ..furniture.placement import free, place
from ..furniture.shelves import shelf_unit
from ..geometry import part
from ..spawns import spawn_world


def furnish_linen(r):
    for i, (name, wall, along) in enumerate((("Linen Shelves 1", "W", 12.0), ("Linen Shelves 2", "E", 11.3))):
        p = place(r, name, wall, along, 0.4)
        lv = shelf_unit(p, 1.3, 0.4, 2.1, 4, books=False)
        for k, y in enumerate(lv):
            if (k + i) % 2 == 0:
                part(p.node, "Linens %d" % (k + 1), [-0.25, y + 0.08, 0], [0.5, 0.16, 0.3], "house-linen",
                     tint=[0.85, 0.82, 0.75, 1])
            else:
                spawn_world(p.to_world([0.2, y + 0.005, 0]))
    b = free(r, "Basket", [6.25, r.y0, 10.9])
    part(b.node, "Body", [0, 0.2, 0], [0.45, 0.4, 0.45], "house-wood-raw", mesh="cylinder", collider=True)
    spawn_world([5.35, r.y0 + 0.01, 13.1])
    loose(r, "Bucket", 6.4, 12.4, "bucket", tint=[0.45, 0.5, 0.55, 1])
