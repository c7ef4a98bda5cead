"""The blood of the player's strikes at the maid (PlayerAttackEffect's templates): three sprays,
each a burst of droplets thrown out of the wound along its local +X and falling, played once by
its own clip, and the mark that sticks to her body (flat along its local XZ, its +Y the wound's
normal). Writes content/prefabs/BloodSpray1..3.json and BloodAttach.json, their clips
(content/animations/BloodSpray1..3.json) and materials (blood, blood-mist).
Used by build_game.py; deterministic."""

import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
SPRAYS = ["BloodSpray1", "BloodSpray2", "BloodSpray3"]
MARK = "BloodAttach"

MATERIALS = {
    # Wet and dark, catching the light.
    "blood": {"Color": [0.26, 0.0, 0.01, 1], "Smoothness": 0.45},
    # The first puff of a strike.
    "blood-mist": {"Color": [0.36, 0.0, 0.02, 0.28], "Transparent": True, "Unlit": True, "DoubleSided": True},
}

GRAVITY = 9.81
SPRAY_TIME = 0.7  # s: every droplet has fallen out of sight by then
KEYS = 8


def _write(folder, name, data):
    path = os.path.join(ROOT, "content", folder, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def _r(x):
    return round(x, 4)


def spray(name, seed, drops):
    rng = random.Random(seed)
    children, curves = [], []
    for i in range(drops):
        drop = "Drop %d" % (i + 1)
        size = rng.uniform(0.006, 0.018)
        children.append({"name": drop, "scale": [_r(size), _r(size * 0.8), _r(size)],
                         "components": [{"type": "MeshRenderer", "Mesh": "sphere", "Material": "blood"}]})
        vx, vy, vz = rng.uniform(0.8, 3.2), rng.uniform(0.3, 2.0), rng.uniform(-1.2, 1.2)
        life = rng.uniform(0.45, SPRAY_TIME)
        times = [life * k / (KEYS - 1) for k in range(KEYS)]
        for axis, f in (("x", lambda t: vx * t), ("y", lambda t: vy * t - 0.5 * GRAVITY * t * t),
                        ("z", lambda t: vz * t)):
            curves.append({"path": drop, "property": "localPosition." + axis, "keys": [[_r(t), _r(f(t))] for t in times]})
        # Stretched along the throw at first, then a round drop that shrinks away.
        curves.append({"path": drop, "property": "localScale.x",
                       "keys": [[0, _r(size * 2.2)], [_r(life * 0.3), _r(size)], [_r(life), _r(size * 0.4)]]})
        curves.append({"path": drop, "property": "active", "keys": [[0, 1], [_r(life), 1], [_r(life + 0.02), 0]]})
    children.append({"name": "Puff", "scale": [0.04, 0.04, 0.04],
                     "components": [{"type": "MeshRenderer", "Mesh": "sphere", "Material": "blood-mist"}]})
    for axis in "xyz":
        curves.append({"path": "Puff", "property": "localScale." + axis, "keys": [[0, 0.03], [0.1, 0.12], [0.18, 0.16]]})
    curves.append({"path": "Puff", "property": "localPosition.x", "keys": [[0, 0.0], [0.2, 0.12]]})
    curves.append({"path": "Puff", "property": "active", "keys": [[0, 1], [0.18, 1], [0.2, 0]]})
    _write("animations", name, {"name": name, "length": SPRAY_TIME + 0.05, "curves": curves})
    return {"name": name, "components": [{"type": "ClipPlayer", "Clips": [name], "PlayAutomatically": True},
                                         {"type": "BloodEffect", "LightIntensityMultiplier": 1.0}],
            "children": children}


def mark():
    """A splash of blood with a run below it, a few centimetres across before its random scale."""
    def blob(name, pos, scale):
        return {"name": name, "position": pos, "scale": scale,
                "components": [{"type": "MeshRenderer", "Mesh": "sphere", "Material": "blood"}]}
    return {"name": MARK, "children": [blob("Splash", [0, 0.004, 0], [0.05, 0.008, 0.042]),
                                       blob("Spatter", [0.03, 0.004, 0.02], [0.018, 0.006, 0.016]),
                                       blob("Run", [0, 0.003, -0.045], [0.012, 0.005, 0.05])]}


def write_all():
    for name, material in MATERIALS.items():
        _write("materials", name, material)
    for i, name in enumerate(SPRAYS):
        _write("prefabs", name, spray(name, 700 + i, 20 + 3 * i))
    _write("prefabs", MARK, mark())


def finish(roots):
    """The effect on the player's root (always active, so the sprays' removal goes on while the
    player hides) and the depth request on the player's camera."""
    player = next(r for r in roots if getattr(r, "name", None) == "Player")
    player.components.append({"type": "PlayerAttackEffect", "BloodFX": SPRAYS, "BloodAttach": MARK,
                              "direction": [0, 1, 0], "InfiniteDecal": False})
    body = next(c for c in player.children if c.name == "PlayerJoystick")
    camera = next(c for c in body.children if c.name == "PlayerCamera_Joystick")
    camera.components.append({"type": "Player_RenderDepth"})


if __name__ == "__main__":
    write_all()
