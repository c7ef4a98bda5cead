"""The attic's contents: trunk, boxes, dress form, rocking horse, the bulb on the ridge."""

from ..furniture.placement import free
from ..geometry import part
from ..lights import lamp_light
from ..plan import ATTIC
from ..spawns import spawn_world


def furnish_attic(r):
    y0 = r.y0
    tr = free(r, "Trunk", [6.0, y0, 12.6], 90)
    tn = tr.node
    tn.comp("BoxCollider", Size=[1.0, 0.55, 0.55], Center=[0, 0.275, 0])
    part(tn, "Body", [0, 0.22, 0], [1.0, 0.44, 0.55], "house-wood-dark")
    part(tn, "Lid", [0, 0.49, 0], [1.02, 0.1, 0.57], "house-wood-dark", tint=[0.8, 0.7, 0.6, 1])
    part(tn, "Bands", [0, 0.3, 0], [1.03, 0.05, 0.58], "house-metal")
    spawn_world(tr.to_world([0.2, 0.555, 0]))
    boxes = ((13.8, 12.6, 0.6), (14.4, 12.8, 0.5), (14.0, 12.7, 0.4), (15.2, 9.0, 0.55), (6.2, 8.5, 0.5))
    for i, (x, z, s) in enumerate(boxes):
        yb = y0 + (0.6 if i == 2 else 0.0)
        c = free(r, "Box %d" % (i + 1), [x, yb, z], 15 * i)
        part(c.node, "Box", [0, s / 2, 0], [s, s * 0.8, s], "house-paper", collider=True, tint=[0.6, 0.5, 0.38, 1])
    spawn_world([14.4, y0 + 0.41, 12.8])
    df = free(r, "Dress Form", [12.0, y0, 9.2])
    dn = df.node
    dn.comp("BoxCollider", Size=[0.45, 1.6, 0.35], Center=[0, 0.8, 0])
    part(dn, "Stand", [0, 0.45, 0], [0.04, 0.9, 0.04], "house-wood-dark", mesh="cylinder")
    part(dn, "Torso", [0, 1.2, 0], [0.4, 0.55, 0.28], "house-linen", mesh="capsule", tint=[0.75, 0.7, 0.6, 1])
    part(dn, "Foot", [0, 0.02, 0], [0.4, 0.04, 0.4], "house-wood-dark", mesh="cylinder")
    horse = free(r, "Rocking Horse", [7.2, y0, 10.2], 60)
    hn = horse.node
    hn.comp("BoxCollider", Size=[0.3, 0.75, 0.9], Center=[0, 0.375, 0])
    part(hn, "Body", [0, 0.5, 0], [0.22, 0.25, 0.6], "house-wood-dark", mesh="capsule", rot=[90, 0, 0])
    part(hn, "Head", [0, 0.72, 0.3], [0.14, 0.3, 0.14], "house-wood-dark", rot=[25, 0, 0])
    part(hn, "Rockers", [0, 0.05, 0], [0.24, 0.04, 0.9], "house-wood-dark")
    part(hn, "Legs", [0, 0.22, 0], [0.2, 0.3, 0.5], "house-wood-dark")
    spawn_world([15.3, y0 + 0.01, 8.0])
    # a bare bulb on the ridge, on and dim
    lamp = r.lamps.group("Lamp Attic Bulb", [10.5, y0 + ATTIC["ridge"] - 0.2, 11.0])
    part(lamp, "Cord", [0, -0.25, 0], [0.012, 0.5, 0.012], "house-metal", mesh="cylinder")
    part(lamp, "Bulb", [0, -0.55, 0], [0.08, 0.11, 0.08], "house-bulb", mesh="sphere")
    lamp_light(lamp, [0, -0.6, 0], True, 0.7, 6.0)
