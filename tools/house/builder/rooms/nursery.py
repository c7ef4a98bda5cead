"""The nursery: cot, toy shelf, rocking chair, dresser, the night light."""

from ..furniture.drawers import chest_of_drawers
from ..furniture.loose import loose
from ..furniture.placement import free, place
from ..furniture.shelves import shelf_unit
from ..geometry import part
from ..lights import ceiling_lamp, table_lamp
from ..spawns import spawn_world
from ..switches import light_switch


def furnish_nursery(r):
    # cot against the west wall
    c = place(r, "Cot", "W", 10.0, 0.7)
    cn = c.node
    w, L, h = 1.3, 0.7, 0.95
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        part(cn, "Post %d" % (i + 1), [sx * (w / 2 - 0.03), h / 2, sz * (L / 2 - 0.03)], [0.05, h, 0.05],
             "house-porcelain", collider=True)
    part(cn, "Base", [0, 0.3, 0], [w - 0.06, 0.05, L - 0.06], "house-porcelain", collider=True)
    part(cn, "Mattress", [0, 0.37, 0], [w - 0.1, 0.1, L - 0.1], "house-linen", tint=[0.8, 0.85, 0.95, 1], collider=True)
    part(cn, "Rail Front", [0, h - 0.03, L / 2 - 0.03], [w, 0.04, 0.04], "house-porcelain", collider=True)
    part(cn, "Rail Back", [0, h - 0.03, -L / 2 + 0.03], [w, 0.04, 0.04], "house-porcelain", collider=True)
    part(cn, "Bars Front", [0, 0.63, L / 2 - 0.03], [w - 0.1, 0.6, 0.01], "house-porcelain",
         tint=[1, 1, 1, 1])
    part(cn, "End Left", [-w / 2 + 0.03, 0.6, 0], [0.03, 0.6, L - 0.06], "house-porcelain", collider=True)
    part(cn, "End Right", [w / 2 - 0.03, 0.6, 0], [0.03, 0.6, L - 0.06], "house-porcelain", collider=True)
    part(cn, "Doll", [0.3, 0.5, 0.0], [0.14, 0.2, 0.1], "house-linen", mesh="capsule", tint=[0.9, 0.75, 0.7, 1])
    spawn_world(c.to_world([-0.3, 0.425, 0]))
    # toy shelf on the south wall, east of the door
    ts = place(r, "Toy Shelf", "S", 14.8, 0.35)
    lv = shelf_unit(ts, 1.2, 0.35, 1.1, 3, books=False)
    toys = [("Blocks", "box", [0.12, 0.12, 0.12], [0.7, 0.3, 0.25, 1]), ("Ball", "sphere", [0.16, 0.16, 0.16],
            [0.3, 0.4, 0.7, 1]), ("Bear", "capsule", [0.16, 0.14, 0.14], [0.6, 0.45, 0.3, 1])]
    for i, (tn, mesh, size, tint) in enumerate(toys):
        part(ts.node, tn, [-0.35 + 0.35 * i, lv[i] + size[1] / 2 + (0.07 if mesh == "capsule" else 0), 0], size,
             "house-linen", mesh=mesh, tint=tint)
    spawn_world(ts.to_world([0.35, lv[0] + 0.005, 0]))
    spawn_world(ts.to_world([-0.35, lv[2] + 0.005, 0]))
    # rocking chair by the east window
    rc = free(r, "Rocking Chair", [14.6, r.y0, 11.6], 235)
    rn = rc.node
    rn.comp("BoxCollider", Size=[0.55, 1.05, 0.8], Center=[0, 0.5, 0])
    part(rn, "Seat", [0, 0.45, 0], [0.5, 0.05, 0.48], "house-wood-dark")
    part(rn, "Back", [0, 0.8, -0.25], [0.48, 0.65, 0.04], "house-wood-dark", rot=[-12, 0, 0])
    for sx, nm in ((-1, "Left"), (1, "Right")):
        part(rn, "Rocker %s" % nm, [sx * 0.22, 0.05, 0], [0.04, 0.04, 0.8], "house-wood-dark")
        part(rn, "Arm %s" % nm, [sx * 0.25, 0.65, 0.02], [0.05, 0.04, 0.45], "house-wood-dark")
        part(rn, "Legs %s" % nm, [sx * 0.22, 0.25, 0], [0.04, 0.4, 0.36], "house-wood-dark")
    # dresser on the west wall, north of the cot
    dr = place(r, "Dresser", "W", 12.5, 0.45)
    chest_of_drawers(dr, 1.0, 0.45, 0.85, 3, spawns=(1,))
    part(dr.node, "Music Box", [0.25, 0.9, 0], [0.18, 0.1, 0.12], "house-wood-dark", tint=[0.9, 0.6, 0.6, 1])
    # blocks on the floor
    for i, (x, z) in enumerate(((12.3, 9.2), (12.45, 9.1), (12.35, 9.35))):
        part(r.furniture, "Block %d" % (i + 1), r.furniture.local([x, r.y0 + 0.05, z]), [0.1, 0.1, 0.1],
             "house-linen", tint=[[0.7, 0.3, 0.3, 1], [0.3, 0.6, 0.4, 1], [0.7, 0.7, 0.3, 1]][i], rot=[0, 15 * i, 0])
    part(r.furniture, "Rug", r.furniture.local([13.2, r.y0 + 0.005, 10.4]), [2.2, 0.01, 2.2], "house-carpet",
         tint=[0.6, 0.7, 0.9, 1])
    spawn_world([15.55, r.y0 + 0.01, 13.05])
    # the night light that is on: low, on the dresser
    table_lamp(r, "Night Light", dr.to_world([-0.3, 0.85, 0]), True, intensity=0.6, rng=4.0)
    ceiling_lamp(r, "Ceiling", 13.25, 10.5, False)
    light_switch(r, "Door Corridor East Up-Nursery")
    # toys left where the children dropped them
    loose(r, "Toy Drum", 12.9, 9.9, "drum", tint=[0.7, 0.15, 0.12, 1])
    loose(r, "Wooden Horse", 13.4, 11.9, "horse", yaw=110, tint=[0.85, 0.8, 0.7, 1])
    loose(r, "Toy Block 1", 11.9, 8.4, "block", yaw=20, tint=[0.3, 0.45, 0.7, 1])
    loose(r, "Toy Block 2", 12.4, 11.4, "block", yaw=65, tint=[0.75, 0.6, 0.2, 1])
