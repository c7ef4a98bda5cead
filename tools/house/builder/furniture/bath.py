"""Bathroom fittings: tub, sink with its mirror, toilet."""

from .placement import place
from ..geometry import part
from ..spawns import spawn_world


def bath_fittings(r, tub_wall="N", sink_wall="W", toilet_wall="E"):
    tub = place(r, "Bathtub", tub_wall, r.cx - 0.2, 0.75)
    tn = tub.node
    L, W, H = 1.6, 0.75, 0.55
    part(tn, "Bottom", [0, 0.06, 0], [L, 0.12, W], "house-porcelain", collider=True)
    part(tn, "Side Front", [0, H / 2, W / 2 - 0.04], [L, H, 0.08], "house-porcelain", collider=True)
    part(tn, "Side Back", [0, H / 2, -W / 2 + 0.04], [L, H, 0.08], "house-porcelain", collider=True)
    part(tn, "End Left", [-L / 2 + 0.05, H / 2, 0], [0.1, H, W - 0.16], "house-porcelain", collider=True)
    part(tn, "End Right", [L / 2 - 0.05, H / 2, 0], [0.1, H, W - 0.16], "house-porcelain", collider=True)
    part(tn, "Water", [0, 0.3, 0], [L - 0.2, 0.01, W - 0.16], "house-water")
    part(tn, "Tap", [-L / 2 + 0.12, H + 0.1, -W / 2 + 0.06], [0.04, 0.2, 0.04], "house-metal", mesh="cylinder")
    spawn_world(tub.to_world([0.5, 0.125, 0]))
    s = place(r, "Sink", sink_wall, r.cz - 0.3, 0.45)
    sn = s.node
    sn.comp("BoxCollider", Size=[0.55, 0.85, 0.45], Center=[0, 0.425, 0])
    part(sn, "Pedestal", [0, 0.35, -0.05], [0.18, 0.7, 0.18], "house-porcelain", mesh="cylinder")
    part(sn, "Basin", [0, 0.78, 0], [0.55, 0.14, 0.42], "house-porcelain")
    part(sn, "Tap", [0, 0.9, -0.15], [0.03, 0.12, 0.03], "house-metal", mesh="cylinder")
    part(sn, "Mirror", [0, 1.5, -0.205], [0.5, 0.65, 0.02], "house-glass", tint=[1.2, 1.2, 1.3, 1])
    part(sn, "Mirror Frame", [0, 1.5, -0.215], [0.58, 0.73, 0.01], "house-metal")
    t = place(r, "Toilet", toilet_wall, r.cz + 0.1, 0.65)
    tt = t.node
    tt.comp("BoxCollider", Size=[0.42, 0.8, 0.65], Center=[0, 0.4, 0])
    part(tt, "Base", [0, 0.2, 0.06], [0.3, 0.4, 0.4], "house-porcelain", mesh="cylinder")
    part(tt, "Seat", [0, 0.42, 0.08], [0.4, 0.05, 0.45], "house-porcelain", mesh="cylinder")
    part(tt, "Tank", [0, 0.62, -0.24], [0.42, 0.38, 0.17], "house-porcelain")
