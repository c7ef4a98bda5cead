"""The kitchen: counters with drawers, stove, pantry, wall cupboards, table."""

from ..furniture.drawers import carcass, drawer
from ..furniture.hinged import hinged
from ..furniture.loose import GLASS_BROWN, GLASS_GREEN, loose
from ..furniture.placement import free, place
from ..furniture.seating import chair, table
from ..geometry import part
from ..lights import candle, ceiling_lamp
from ..spawns import connect_spawn, spawn_world
from ..switches import light_switch


def furnish_kitchen(r):
    # counters along the west wall, each a carcass with a drawer over a cupboard front
    units = 4
    uw = 0.8
    z = 8.3
    for i in range(units):
        p = place(r, "Counter %d" % (i + 1), "W", z + uw / 2, 0.6)
        n = p.node
        carcass(p, uw, 0.6, 0.9, top_mat="house-stone")
        drawer(n, [0, 0.76, 0.01], uw - 0.06, 0.16, 0.54, spawn=(i != 1))
        part(n, "Cupboard Front", [0, 0.37, 0.29], [uw - 0.06, 0.58, 0.02], "house-wood-dark")
        if i == 1:
            part(n, "Sink", [0, 0.87, 0.02], [0.5, 0.06, 0.4], "house-metal")
            part(n, "Tap", [0, 1.0, -0.2], [0.03, 0.2, 0.03], "house-metal", mesh="cylinder")
        z += uw
    spawn_world([10.87, 0.91, 9.1])
    # the stove after the counters
    s = place(r, "Stove", "W", z + 0.4, 0.62)
    sn = s.node
    sn.comp("BoxCollider", Size=[0.76, 0.9, 0.62], Center=[0, 0.45, 0])
    part(sn, "Body", [0, 0.44, 0], [0.76, 0.88, 0.62], "house-metal", tint=[0.55, 0.55, 0.52, 1])
    part(sn, "Oven Door", [0, 0.4, 0.315], [0.6, 0.45, 0.02], "house-glass")
    part(sn, "Handle", [0, 0.66, 0.34], [0.5, 0.025, 0.025], "house-metal")
    for i, (bx, bz) in enumerate(((-0.18, -0.15), (0.18, -0.15), (-0.18, 0.13), (0.18, 0.13))):
        part(sn, "Burner %d" % (i + 1), [bx, 0.89, bz], [0.18, 0.02, 0.18], "house-metal", mesh="cylinder",
             tint=[0.3, 0.3, 0.3, 1])
    part(sn, "Pot", [0.18, 0.98, 0.13], [0.24, 0.16, 0.24], "house-metal", mesh="cylinder")
    z += 0.8
    # pantry: a tall cupboard with a hinged door (right-hung, +90 opens it), shelves and spawn targets
    pw, pd, ph = 0.9, 0.6, 2.2
    pan = place(r, "Pantry", "W", min(z + pw / 2, r.iz1 - pw / 2 - 0.02), pd)
    pn = pan.node
    pt = 0.03
    part(pn, "Top", [0, ph - pt / 2, 0], [pw, pt, pd], "house-wood-dark", collider=True)
    part(pn, "Bottom", [0, 0.04, 0], [pw, 0.08, pd], "house-wood-dark", collider=True)
    part(pn, "Side Left", [-pw / 2 + pt / 2, ph / 2, 0], [pt, ph, pd], "house-wood-dark", collider=True)
    part(pn, "Side Right", [pw / 2 - pt / 2, ph / 2, 0], [pt, ph, pd], "house-wood-dark", collider=True)
    part(pn, "Back", [0, ph / 2, -pd / 2 + 0.01], [pw - 2 * pt, ph, 0.02], "house-wood-dark", collider=True)
    for k, y in enumerate((0.6, 1.1, 1.6)):
        part(pn, "Shelf %d" % (k + 1), [0, y, 0], [pw - 2 * pt, 0.025, pd - 0.04], "house-wood-dark", collider=True)
    part(pn, "Jars", [-0.2, 1.25, -0.05], [0.12, 0.25, 0.12], "house-glass", mesh="cylinder")
    hinged(pn, [pw / 2 - pt, 0.085, pd / 2 - 0.012], pw - 2 * pt - 0.005, ph - 0.12, 0.022, +1,
           "house-wood-dark")
    # behind a hinged door they stay on their shelves: the first thing their volumes meet
    connect_spawn(spawn_world(pan.to_world([0.15, 0.62, 0])))
    connect_spawn(spawn_world(pan.to_world([0.0, 1.62, 0])))
    # wall cupboards over the counters, each with a pair of hinged doors
    for i in range(2):
        wc = place(r, "Wall Cupboard %d" % (i + 1), "W", 8.3 + 0.8 + i * 1.6, 0.35)
        wn = wc.node
        wn.pos[1] += 1.45
        wc.world[1] += 1.45
        cw, chh, cd = 1.5, 0.7, 0.35
        part(wn, "Top", [0, chh - 0.015, 0], [cw, 0.03, cd], "house-wood-dark", collider=True)
        part(wn, "Bottom", [0, 0.015, 0], [cw, 0.03, cd], "house-wood-dark", collider=True)
        part(wn, "Side Left", [-cw / 2 + 0.015, chh / 2, 0], [0.03, chh, cd], "house-wood-dark", collider=True)
        part(wn, "Side Right", [cw / 2 - 0.015, chh / 2, 0], [0.03, chh, cd], "house-wood-dark", collider=True)
        part(wn, "Back", [0, chh / 2, -cd / 2 + 0.01], [cw - 0.06, chh, 0.02], "house-wood-dark", collider=True)
        dw = (cw - 0.06) / 2 - 0.004
        hinged(wn, [-cw / 2 + 0.03, 0.035, cd / 2 - 0.012], dw, chh - 0.07, 0.02, -1, "house-wood-dark",
               pivot_name="Door Pivot Left", knob_h=0.1, angle=-90.0)
        hinged(wn, [cw / 2 - 0.03, 0.035, cd / 2 - 0.012], dw, chh - 0.07, 0.02, +1, "house-wood-dark",
               pivot_name="Door Pivot Right", knob_h=0.1)
        connect_spawn(spawn_world(wc.to_world([-0.35, 0.035, 0])))
    # table and chairs
    tx, tz = 14.0, 10.4
    table(free(r, "Kitchen Table", [tx, 0, tz]), 1.2, 0.8, 0.76)
    spawn_world([tx + 0.3, 0.77, tz - 0.15])
    for i, (dx, dz, yaw) in enumerate(((0, -0.65, 0), (0, 0.65, 180), (-0.85, 0, 90), (0.85, 0, 270))):
        chair(free(r, "Chair %d" % (i + 1), [tx + dx, 0, tz + dz], yaw))
    candle(free(r, "Candle Holder", [tx - 0.2, 0.76, tz + 0.1]).node, "Candle", [0, 0, 0], lit=True)
    spawn_world([15.55, 0.01, 8.0])
    ceiling_lamp(r, "Ceiling", tx, tz, False)
    light_switch(r, "Door Corridor East-Kitchen")
    # loose on the tiles: what a careless step sends clattering
    loose(r, "Bottle 1", 12.4, 9.4, "bottle", tint=GLASS_GREEN)
    loose(r, "Bottle 2", 11.9, 12.4, "bottle", yaw=40, tint=GLASS_BROWN)
    loose(r, "Tin 1", 13.4, 12.4, "tin", tint=[0.7, 0.2, 0.15, 1])
    loose(r, "Bucket", 14.9, 8.4, "bucket", tint=[0.6, 0.6, 0.58, 1])
