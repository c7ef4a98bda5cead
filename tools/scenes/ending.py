"""The ending's set: the house we played in seen from its front path at the end of the night — its
real outline (two storeys, the flat front roof, the attic's gable behind, the living room's
chimney) and its real windows, going dark one by one as dawn comes up behind mist and trees,
while the Gate of Curses before it dies away. Also its clip, content/animations/EndDawn.json,
and the materials only it uses. Used by build_front_end.py."""

import json
import os
import sys

from ui import Node, mesh

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "house"))
from builder import state  # noqa: E402
from builder.dims import HOUSE_X, HOUSE_Z, LEVEL_Y, STOREY  # noqa: E402
from builder.openings import WINDOWS  # noqa: E402  (fills state.DOOR_SPECS too)
from builder.plan import ATTIC, ROOM  # noqa: E402

# The house's south-west corner in the set: its front (z = 0 in the house) faces the camera.
ORIGIN = (-HOUSE_X / 2, 0.0, 8.0)
LENGTH = 21.0  # seconds, as EndManager plays it before the credits

MATERIALS = {
    # The sky behind everything: drawn as picked (unlit), its colour moved by the clip.
    "end-sky": {"Color": [0.03, 0.04, 0.09, 1], "Texture": "white", "Unlit": True},
    # Dawn's glow low on the horizon, added over the sky.
    "end-horizon": {"Color": [1.0, 0.55, 0.3, 0.0], "Texture": "particle", "EmissionStrength": 1.6, "Unlit": True,
                    "Additive": True, "DoubleSided": True},
    # A window with a lamp still burning behind it (blooms a little).
    "end-window-lit": {"Color": [1.0, 0.78, 0.48, 1], "Texture": "white", "EmissionColor": [1.0, 0.7, 0.4, 1],
                       "EmissionStrength": 1.8, "Unlit": True},
    "end-grass": {"Color": [0.16, 0.22, 0.13, 1], "Texture": "carpet", "Smoothness": 0.0, "Tiling": [0.3, 0.3]},
    "end-foliage": {"Color": [0.07, 0.11, 0.08, 1], "Texture": "fabric", "Smoothness": 0.0},
}


def _h(local):
    """A point of the house (its own metres) in the set."""
    return (ORIGIN[0] + local[0], ORIGIN[1] + local[1], ORIGIN[2] + local[2])


def _box(parent, name, material, lo, hi, tint=None):
    centre = tuple((lo[i] + hi[i]) / 2 for i in range(3))
    size = tuple(hi[i] - lo[i] for i in range(3))
    n = parent.add(mesh(name, "box", material, _h(centre), size, tint=tint))
    n.components[0]["ObjectUV"] = True
    return n


def _windows(house):
    """Every window on the outside walls, where the house has it, with its glow."""
    lit = house.add(Node("Windows", None, []))
    spans = []
    for i, (room_name, axis, coord, u, recess) in enumerate(WINDOWS):
        room = ROOM[room_name]
        y0 = LEVEL_Y[room.level]
        lo, hi, half = (y0 + 0.8, y0 + 2.05, 0.5) if recess else (y0 + 1.1, y0 + 1.9, 0.35)
        out = -1 if coord == 0 else 1  # which way the wall faces
        name = "Window %d" % (i + 1)
        if axis == "z":
            z = coord + out * 0.22
            frame = ((u - half - 0.08, lo - 0.08, z - 0.03), (u + half + 0.08, hi + 0.08, z + 0.03))
            glass = ((u - half, lo, z + out * 0.03), (u + half, hi, z + out * 0.035))
        else:
            x = coord + out * 0.22
            frame = ((x - 0.03, lo - 0.08, u - half - 0.08), (x + 0.03, hi + 0.08, u + half + 0.08))
            glass = ((x + out * 0.03, lo, u - half), (x + out * 0.035, hi, u + half))
        _box(house, name + " Frame", "house-wood-dark", *frame, tint=[0.5, 0.42, 0.36, 1])
        _box(house, name + " Glass", "house-glass", *glass)
        g0, g1 = glass
        pad = [0.0, 0.0, 0.0]
        pad[0 if axis == "x" else 2] = out * 0.006
        _box(lit, name, "end-window-lit", tuple(g0[k] + pad[k] for k in range(3)),
             tuple(g1[k] + pad[k] for k in range(3)))
        spans.append(name)
    return spans


def _house():
    house = Node("House", None, [])
    top = 2 * STOREY
    _box(house, "Walls", "house-brick", (0, 0, 0), (HOUSE_X, top, HOUSE_Z))
    _box(house, "Plinth", "house-stone", (-0.08, 0, -0.08), (HOUSE_X + 0.08, 0.45, HOUSE_Z + 0.08))
    _box(house, "String Course", "house-stone", (-0.06, STOREY - 0.08, -0.06), (HOUSE_X + 0.06, STOREY + 0.08,
                                                                             HOUSE_Z + 0.06))
    _box(house, "Cornice", "house-stone", (-0.2, top - 0.1, -0.2), (HOUSE_X + 0.2, top + 0.2, HOUSE_Z + 0.2))
    # The attic over the back of the house: knee walls, then a gable roof along its length.
    a = ATTIC
    knee = top + 0.2 + a["knee"]
    _box(house, "Attic Knee", "house-brick", (a["x0"], top + 0.2, a["z0"]), (a["x1"], knee, a["z1"]))
    depth = (a["z1"] - a["z0"]) / 2
    rise = a["ridge"] - a["knee"]
    for name, z, turn in (("Roof Front", a["z0"] + depth / 2, 0), ("Roof Back", a["z1"] - depth / 2, 180)):
        roof = house.add(mesh(name, "wedge", "house-wood-dark", _h(((a["x0"] + a["x1"]) / 2, knee + rise / 2, z)),
                              (a["x1"] - a["x0"] + 0.3, rise, depth + 0.2), rotation=(0, turn, 0),
                              tint=[0.35, 0.3, 0.3, 1]))
        roof.components[0]["ObjectUV"] = True
    # The living room's fireplace stands on the west wall: its chimney rises there.
    fire_z = ROOM["Living Room"].z0 + 4.0
    _box(house, "Chimney", "house-brick", (0.15, top, fire_z - 0.45), (1.05, top + 2.2, fire_z + 0.45))
    _box(house, "Chimney Cap", "house-stone", (0.05, top + 2.2, fire_z - 0.55), (1.15, top + 2.35, fire_z + 0.55))
    spans = _windows(house)
    # The front door where the house has it, under a small porch with its lamp.
    _level, _axis, _coord, u, _swing, width, height = state.DOOR_SPECS["Front Door"]
    _box(house, "Front Door", "house-wood-dark", (u - width / 2, 0.2, -0.26), (u + width / 2, height, -0.2),
         tint=[0.55, 0.4, 0.32, 1])
    _box(house, "Door Frame", "house-stone", (u - width / 2 - 0.15, 0.2, -0.3), (u + width / 2 + 0.15, height + 0.2,
                                                                              -0.2))
    _box(house, "Steps", "house-stone", (u - 1.2, 0, -1.1), (u + 1.2, 0.2, -0.2))
    _box(house, "Porch Roof", "house-wood-dark", (u - 1.1, height + 0.25, -1.0), (u + 1.1, height + 0.4, -0.2))
    house.add(mesh("Porch Lamp", "sphere", "end-window-lit", _h((u + width / 2 + 0.35, height - 0.2, -0.35)),
                   (0.16, 0.2, 0.16)))
    porch = house.add(Node("Porch Light", None, [{"type": "Light", "Type": "Point", "Color": [1.0, 0.7, 0.42, 1],
                                                  "Intensity": 1.4, "Range": 6}]))
    porch.position = _h((u + width / 2 + 0.35, height - 0.2, -0.9))
    return house, spans


def _conifer(parent, name, x, z, h):
    t = parent.add(Node(name, None, []))
    t.position = (x, 0, z)
    t.add(mesh("Trunk", "cylinder", "house-wood-dark", (0, h * 0.12, 0), (0.3, h * 0.24, 0.3)))
    for k, (y, w) in enumerate(((0.35, 0.42), (0.58, 0.32), (0.8, 0.2))):
        t.add(mesh("Boughs %d" % (k + 1), "cone", "end-foliage", (0, h * y, 0), (h * w, h * 0.42, h * w)))
    return t


def _bare_tree(parent, name, x, z, h, seed):
    t = parent.add(Node(name, None, []))
    t.position = (x, 0, z)
    t.add(mesh("Trunk", "cylinder", "house-wood-dark", (0, h * 0.35, 0), (0.35, h * 0.7, 0.35),
               tint=[0.3, 0.26, 0.24, 1]))
    for k in range(5):
        yaw = (seed * 73 + k * 137) % 360
        lean = 35 + (seed * 11 + k * 23) % 25
        y = h * (0.45 + 0.1 * k)
        t.add(mesh("Branch %d" % (k + 1), "cylinder", "house-wood-dark", (0, y, 0), (0.1, h * 0.35, 0.1),
                   rotation=(lean, yaw, 0), tint=[0.3, 0.26, 0.24, 1]))
    return t


def _mist(parent, name, pos, size, rate):
    n = parent.add(Node(name, None, [{
        "type": "ParticleSystem", "Capacity": 40, "Rate": rate, "LifetimeMin": 8.0, "LifetimeMax": 12.0,
        "Shape": "Box", "ShapeSize": list(size), "Direction": [1, 0, 0], "Spread": 30, "SpeedMin": 0.05,
        "SpeedMax": 0.2, "SizeStart": 3.0, "SizeEnd": 5.5, "SizeJitter": 0.3, "ColorStart": [0.6, 0.64, 0.72, 0.0],
        "ColorMid": [0.62, 0.66, 0.74, 0.16], "ColorEnd": [0.66, 0.68, 0.74, 0.0], "Spin": 4, "Blend": "Alpha",
        "Texture": "smoke", "Seed": len(name)}]))
    n.position = pos
    return n


def _gate(root):
    """The Gate of Curses, shutting: its swirl shrinks to nothing and its glow flares and dies."""
    gate = root.add(Node("Gate", None, []))
    for side, x in (("Left", -1.5), ("Right", 1.5)):
        gate.add(mesh(side + " Post", "box", "gate-stone", (x, 1.8, 2), (0.4, 3.6, 0.45)))
    gate.add(mesh("Lintel", "box", "gate-stone", (0, 3.75, 2), (3.8, 0.4, 0.5)))
    portal = gate.add(Node("Portal", None, []))
    portal.position = (0, 1.8, 1.95)
    portal.rotation = (0, 180, 0)
    portal.scale = (2.6, 3.4, 1)
    for name, material, size, speed in (("Swirl Outer", "gate-swirl-red", 1.0, 40), ("Swirl Inner", "gate-swirl-violet",
                                                                                     0.75, -70)):
        layer = portal.add(mesh(name, "quad", material, (0, 0, 0), (size, size, 1)))
        layer.components.append({"type": "SpinSystem", "DegreesPerSecond": [0, 0, speed]})
    glow = gate.add(Node("Glow", None, [{"type": "Light", "Type": "Point", "Color": [1, 0.15, 0.1, 1],
                                         "Intensity": 6, "Range": 12}]))
    glow.position = (0, 1.8, 1.2)
    return gate


def ending_set():
    """The 3D ending; EndDawn (dawn_clip) animates the children by these names."""
    root = Node("Ending", None, [{"type": "ClipPlayer", "Clips": ["EndDawn"], "DefaultClip": "EndDawn",
                                  "PlayAutomatically": False}])
    cam = root.add(Node("Camera", None, [
        {"type": "Camera", "FieldOfView": 55, "NearClip": 0.1, "FarClip": 160,
         "BackgroundColor": [0.03, 0.04, 0.09, 1]}, {"type": "AudioListener"}], tag="MainCamera"))
    cam.position = (0, 1.7, -10)
    cam.rotation = (-6, 0, 0)
    root.add(mesh("Sky", "quad", "end-sky", (0, 30, 95), (420, 160, 1)))
    root.add(mesh("Horizon", "quad", "end-horizon", (-20, 6, 90), (300, 50, 1)))
    root.add(mesh("Sun", "sphere", "house-bulb", (-40, -9, 80), (6, 6, 6)))
    sun_light = root.add(Node("Sun Light", None, [{"type": "Light", "Type": "Directional",
                                                   "Color": [1.0, 0.78, 0.55, 1], "Intensity": 0.0}]))
    sun_light.rotation = (20, 35, 0)  # low, from over the left shoulder onto the front
    moon = root.add(Node("Night Light", None, [{"type": "Light", "Type": "Directional",
                                                "Color": [0.45, 0.5, 0.75, 1], "Intensity": 0.5}]))
    moon.rotation = (40, -30, 0)
    ground = root.add(mesh("Ground", "box", "end-grass", (0, -0.1, 30), (220, 0.2, 160)))
    ground.components[0]["ObjectUV"] = True
    path = root.add(mesh("Path", "box", "house-stone", (0, 0.01, 3.0), (2.2, 0.04, 9.6), tint=[0.55, 0.5, 0.45, 1]))
    path.components[0]["ObjectUV"] = True
    house, spans = _house()
    root.add(house)
    trees = root.add(Node("Trees", None, []))
    for i, (x, z, h) in enumerate([(-13, 16, 9), (14, 17, 10), (-19, 6, 7), (18, 8, 7.5), (-26, 28, 11), (25, 30, 12),
                                   (-6, 30, 10), (8, 34, 11)]):
        _conifer(trees, "Fir %d" % (i + 1), x, z, h)
    for i, (x, z, h) in enumerate([(-10.5, 3, 5.5), (11, 4, 6), (-16, 22, 7)]):
        _bare_tree(trees, "Dead Tree %d" % (i + 1), x, z, h, i + 1)
    mist = root.add(Node("Mist", None, []))
    _mist(mist, "Mist Near", (-6, 0.4, 4), (26, 0.6, 6), 3)
    _mist(mist, "Mist House", (-6, 0.5, 14), (30, 0.8, 10), 4)
    _mist(mist, "Mist Far", (-10, 1.0, 32), (50, 1.5, 16), 4)
    _gate(root)
    root.add(Node("Music", None, [{"type": "AudioSource", "Clip": "menu_ambience", "Loop": True,
                                   "PlayOnAwake": True, "Volume": 0.7, "Group": "Music"}]))
    return root, spans


def dawn_clip(window_names):
    """The camera walking up the path, the Gate dying, the lamps put out one by one, the sky paling
    and the sun rising behind the mist."""
    curves = [
        {"path": "Camera", "property": "localPosition.z", "keys": [[0, -10], [20, -6.5]]},
        {"path": "Camera", "property": "localPosition.y", "keys": [[0, 1.7], [20, 2.3]]},
        {"path": "Camera", "property": "localEulerAngles.x", "keys": [[0, -6], [20, -9]]},
        {"path": "Gate/Portal", "property": "localScale.x", "keys": [[0, 2.6], [2.5, 2.6], [8, 0]]},
        {"path": "Gate/Portal", "property": "localScale.y", "keys": [[0, 3.4], [2.5, 3.4], [8, 0]]},
        {"path": "Gate/Glow", "property": "light.intensity", "keys": [[0, 6], [2.5, 6], [3.2, 9], [9, 0]]},
        {"path": "Sun", "property": "localPosition.y", "keys": [[0, -9], [5, -9], [12, 4], [21, 12]]},
        {"path": "Sun Light", "property": "light.intensity", "keys": [[0, 0], [9, 0], [19, 1.3]]},
        {"path": "Night Light", "property": "light.intensity", "keys": [[0, 0.5], [10, 0.45], [20, 0.12]]},
        {"path": "Sky", "property": "material._Color.r", "keys": [[0, 0.03], [8, 0.12], [16, 0.42], [21, 0.58]]},
        {"path": "Sky", "property": "material._Color.g", "keys": [[0, 0.04], [8, 0.14], [16, 0.44], [21, 0.6]]},
        {"path": "Sky", "property": "material._Color.b", "keys": [[0, 0.09], [8, 0.24], [16, 0.56], [21, 0.7]]},
        {"path": "Horizon", "property": "material._Color.a", "keys": [[0, 0], [4, 0], [12, 0.7], [21, 0.95]]},
        {"path": "House/Porch Light", "property": "light.intensity", "keys": [[0, 1.4], [14.9, 1.4], [15.0, 0]]},
        {"path": "House/Porch Lamp", "property": "active", "keys": [[0, 1], [14.98, 1], [15.0, 0]]},
    ]
    # The lamps go out one by one, in an order that looks like somebody walking the rooms.
    for i, name in enumerate(window_names):
        off = round(3.5 + ((i * 7) % len(window_names)) * 10.5 / len(window_names), 2)
        curves.append({"path": "House/Windows/" + name, "property": "active",
                       "keys": [[0, 1], [round(off - 0.02, 2), 1], [off, 0]]})
    return {"name": "EndDawn", "length": LENGTH, "loop": False, "curves": curves}


def write_content(content_dir, window_names):
    """The clip and the materials of the set."""
    for name, props in sorted(MATERIALS.items()):
        with open(os.path.join(content_dir, "materials", name + ".json"), "w", encoding="utf-8") as f:
            json.dump(props, f, indent=1)
            f.write("\n")
    clip = dawn_clip(window_names)
    with open(os.path.join(content_dir, "animations", "EndDawn.json"), "w", encoding="utf-8") as f:
        f.write('{\n  "name": "EndDawn",\n  "length": %s,\n  "loop": false,\n  "curves": [\n' % LENGTH)
        f.write(",\n".join("    " + json.dumps(c) for c in clip["curves"]))
        f.write("\n  ]\n}\n")


