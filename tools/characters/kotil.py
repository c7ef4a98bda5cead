"""Kotil: its figure and body animations, the hole it comes out of, the appearance (the burst out
of the floor and the withdrawal, on the whole object's animator), its materials and prefab."""

import math

import kotil_body
import kotil_clips
import kotil_hole
from clips import Clip, curve, linear_keys, step_keys

NAME = "Kotil"
APPEARANCE = "KotilAppearance"

MATERIALS = dict({
    kotil_body.SKIN: {"Color": [1, 1, 1, 1], "Texture": "white", "Smoothness": 0.3},
    kotil_body.RAG: {"Color": [1, 1, 1, 1], "Texture": "fabric", "Smoothness": 0.05, "DoubleSided": True},
    kotil_body.CLAW: {"Color": [1, 1, 1, 1], "Texture": "white", "Smoothness": 0.8},
}, **kotil_hole.MATERIALS)

RISE = "Rise"
BODY = RISE + "/Body"
HOLE = "Hole"
BURST = "Burst"
SHARDS = 10
MOTES = 9
DEPTH = -0.6    # the body's pivot below the floor while hidden
SMALL = 0.35    # and its scale: down there it is squeezed, so nothing shows through a ceiling below


def controller():
    """The body's own machine: four states, each a looping body animation, asked for by name."""
    names = [n for n, _ in kotil_clips.BODY_CLIPS]
    clips = [make().name for _, make in kotil_clips.BODY_CLIPS]
    return {"name": NAME, "parameters": {n: False for n in names}, "defaultState": names[0],
            "states": [{"name": n, "clip": c} for n, c in zip(names, clips)]}


def appearance_controller():
    """"Kotil Start" and "Kotil End" are asked for by name; either falls back to hidden once its
    bool is cleared (a new cycle), so nothing of Kotil lingers whenever the cycle restarts."""
    back = lambda n: [{"to": "Hidden", "conditions": {n: False}, "duration": 0}]
    return {"name": APPEARANCE, "parameters": {"Kotil Start": False, "Kotil End": False}, "defaultState": "Hidden",
            "states": [{"name": "Hidden", "clip": "KotilHidden"},
                       {"name": "Kotil Start", "clip": "KotilStart", "transitions": back("Kotil Start")},
                       {"name": "Kotil End", "clip": "KotilEnd", "transitions": back("Kotil End")}]}


def _shard(k):
    """Where splinter k flies: out and up from the hole's lip, then down onto the floor."""
    a = 2 * math.pi * k / SHARDS + 0.4 * math.sin(k * 2.7)
    reach = 1.2 + 0.6 * ((k * 37) % 10) / 10
    up = 1.2 + 0.8 * ((k * 53) % 10) / 10
    return a, reach, up


def hidden():
    c = Clip("KotilHidden", 0.5, False)
    curve(c, RISE, "localPosition.y", [(0, DEPTH)])
    for axis in "xyz":
        curve(c, RISE, "localScale." + axis, [(0, SMALL)])
    curve(c, BODY, "active", [(0, 0)])
    curve(c, BURST, "active", [(0, 0)])
    return c


def start():
    """Bursts up out of the floor in a third of a second (the burst effect shown); then stays."""
    T = 5.0
    c = Clip("KotilStart", T, False)
    curve(c, RISE, "localPosition.y", [(0, DEPTH), (0.22, 0.1), (0.34, -0.03), (0.5, 0.0)])
    for axis in "xyz":
        curve(c, RISE, "localScale." + axis, [(0, SMALL), (0.22, 1.08), (0.4, 1.0)])
    for axis in "xy":
        curve(c, HOLE, "localScale." + axis, [(0, 0.3), (0.18, 1.15), (0.45, 1.0)])
    curve(c, BODY, "active", step_keys([(0, 1)]))
    curve(c, BURST, "active", step_keys([(0, 1), (1.6, 0)]))
    return c


def burst():
    """The burst itself, played by the effect's own clip player each time the start shows it:
    a flash, dust thrown out over the floor, splinters flying out and up and falling back."""
    c = Clip("KotilBurst", 1.6, False)
    curve(c, "Flash", "light.intensity", [(0, 0), (0.06, 7.0), (0.5, 1.0), (1.2, 0)])
    for axis in "xz":
        curve(c, "Dust", "localScale." + axis, [(0, 0.6), (1.4, 3.2)])
    curve(c, "Dust", "material._Fade", [(0, 0.0), (0.3, 0.2), (1.5, 1.0)])
    for k in range(SHARDS):
        a, reach, up = _shard(k)
        path = "Shard %d" % (k + 1)
        keys_x, keys_y, keys_z = [], [], []
        for i in range(13):
            t = 1.2 * i / 12
            f = t / 1.2
            d = reach * (1 - (1 - f) ** 2)
            h = max(0.02, 0.2 + up * 4 * f * (1 - f) - 0.2 * f)
            keys_x.append((t, round(math.cos(a) * d, 4)))
            keys_z.append((t, round(math.sin(a) * d, 4)))
            keys_y.append((t, round(h, 4)))
        curve(c, path, "localPosition.x", linear_keys(keys_x))
        curve(c, path, "localPosition.y", linear_keys(keys_y))
        curve(c, path, "localPosition.z", linear_keys(keys_z))
        curve(c, path, "localEulerAngles.x", linear_keys([(0, 0), (1.2, 540 + 60 * k)]))
        curve(c, path, "localEulerAngles.z", linear_keys([(0, 0), (1.2, 300 - 40 * k)]))
    return c


def end():
    """Sinks back in under a second; the hole closes over the next two."""
    T = 3.0
    c = Clip("KotilEnd", T, False)
    curve(c, RISE, "localPosition.y", [(0, 0.0), (0.15, 0.06), (0.8, DEPTH)])
    for axis in "xyz":
        curve(c, RISE, "localScale." + axis, [(0, 1.0), (0.8, SMALL)])
    curve(c, BODY, "active", step_keys([(0, 1), (0.8, 0)]))
    curve(c, BURST, "active", [(0, 0)])
    for axis in "xy":
        curve(c, HOLE, "localScale." + axis, [(0, 1.0), (0.8, 1.05), (2.8, 0.05)])
    return c


def swirl():
    """The veil and the ring turning the other way from the hole, and motes circling over it."""
    T = 6.0
    c = Clip("KotilHoleSwirl", T, True)
    curve(c, "Veil", "localEulerAngles.z", linear_keys([(0, 0), (T, -540)]))
    curve(c, "Ring", "localEulerAngles.z", linear_keys([(0, 0), (T, -120)]))
    for axis in "xy":
        curve(c, "Ring", "localScale." + axis, [(0, 1.0), (1.5, 1.04), (3.0, 0.97), (4.5, 1.05), (6.0, 1.0)])
    curve(c, "Hole Light", "light.intensity", [(0, 1.6), (0.7, 2.2), (1.9, 1.3), (3.1, 2.0), (4.4, 1.4), (6.0, 1.6)])
    for k in range(MOTES):
        path = "Motes/Mote %d" % (k + 1)
        turns = 1 + k % 3
        r0 = 0.25 + 0.07 * k
        keys_x, keys_y, keys_z = [], [], []
        for i in range(25):
            t = T * i / 24
            a = 2 * math.pi * (turns * t / T + k / MOTES)
            r = r0 * (1 - 0.35 * ((t / T * turns + 0.3 * k) % 1.0))
            keys_x.append((t, round(r * math.cos(a), 4)))
            keys_y.append((t, round(r * math.sin(a), 4)))
            keys_z.append((t, round(0.08 + 0.25 * (0.5 + 0.5 * math.sin(2 * math.pi * (2 * t / T + k * 0.37))), 4)))
        curve(c, path, "localPosition.x", linear_keys(keys_x))
        curve(c, path, "localPosition.y", linear_keys(keys_y))
        curve(c, path, "localPosition.z", linear_keys(keys_z))
    return c


def extra(writer, skeleton):
    for name, mesh in (("KotilHole", kotil_hole.hole()), ("KotilHoleVeil", kotil_hole.veil()),
                       ("KotilHoleRing", kotil_hole.ring())):
        writer.write_json("content/meshes/%s.mesh.json" % name, writer.mesh_json(name, mesh, None))
    for clip in (hidden(), start(), end(), swirl(), burst()):
        writer.write_clip(clip.to_json(skeleton))
    writer.write_controller(appearance_controller())


def _sound(name, clip, volume, max_distance, loop=False, position=(0, 1.0, 0)):
    return {"name": name, "position": list(position),
            "components": [{"type": "AudioSource", "Clip": clip, "Volume": volume, "Loop": loop, "SpatialBlend": 1,
                            "MinDistance": 1.5, "MaxDistance": max_distance, "Group": "Effects"}]}


# The hole's particles, in its own frame (x and y on the floor, +z up out of it). Local ones ride
# on the veil, which turns against the hole: what they carry curls round as it is drawn in.
PULL_ARMS = 6
PULL_RADIUS = 0.85


def _pull(k):
    """One arm of the pull: dark smoke and violet sparks breathed in from the rim toward the heart,
    sinking as they go; carried round by the turning veil into a spiral."""
    a = 2 * math.pi * k / PULL_ARMS
    inward = [round(-math.cos(a), 4), round(-math.sin(a), 4), -0.15]
    at = [round(PULL_RADIUS * math.cos(a), 4), round(PULL_RADIUS * math.sin(a), 4), 0.06]
    smoke = {"type": "ParticleSystem", "Capacity": 24, "Rate": 9, "LifetimeMin": 1.1, "LifetimeMax": 1.6,
             "Shape": "Sphere", "ShapeSize": [0.12, 0.12, 0.12], "Direction": inward, "Spread": 18,
             "SpeedMin": 0.45, "SpeedMax": 0.7, "Drag": 0.3, "SizeStart": 0.34, "SizeEnd": 0.08, "SizeJitter": 0.35,
             "ColorStart": [0.05, 0.0, 0.07, 0.0], "ColorMid": [0.04, 0.0, 0.05, 0.75],
             "ColorEnd": [0.0, 0.0, 0.0, 0.0], "Spin": 90, "Blend": "Alpha", "Space": "Local", "Texture": "smoke",
             "Seed": 40 + k}
    sparks = {"type": "ParticleSystem", "Capacity": 16, "Rate": 7, "LifetimeMin": 0.9, "LifetimeMax": 1.4,
              "Shape": "Sphere", "ShapeSize": [0.08, 0.08, 0.08], "Direction": inward, "Spread": 12,
              "SpeedMin": 0.55, "SpeedMax": 0.8, "SizeStart": 0.035, "SizeEnd": 0.01,
              "ColorStart": [0.7, 0.15, 1.0, 0.0], "ColorMid": [1.0, 0.12, 0.3, 1.0], "ColorEnd": [0.4, 0.0, 0.5, 0.0],
              "Intensity": 3.0, "Space": "Local", "Texture": "spark", "Seed": 60 + k}
    return {"name": "Pull %d" % (k + 1), "position": at, "children": [
        {"name": "Smoke", "components": [smoke]}, {"name": "Sparks", "components": [sparks]}]}


def _vortex():
    """The pull's arms on the veil, a slow dark swirl over the heart, and embers torn up from the
    lip that drift off into the room (world space: they stay where they rose)."""
    heart = {"type": "ParticleSystem", "Capacity": 12, "Rate": 5, "LifetimeMin": 1.6, "LifetimeMax": 2.2,
             "Shape": "Sphere", "ShapeSize": [0.25, 0.25, 0.02], "Direction": [0, 0, 1], "Spread": 20,
             "SpeedMin": 0.02, "SpeedMax": 0.06, "SizeStart": 0.5, "SizeEnd": 0.9, "SizeJitter": 0.2,
             "ColorStart": [0.12, 0.0, 0.1, 0.0], "ColorMid": [0.1, 0.0, 0.12, 0.5], "ColorEnd": [0.0, 0.0, 0.0, 0.0],
             "Spin": 120, "Blend": "Alpha", "Space": "Local", "Texture": "swirl", "Seed": 31}
    embers = {"type": "ParticleSystem", "Capacity": 40, "Rate": 14, "LifetimeMin": 1.2, "LifetimeMax": 2.2,
              "Shape": "Box", "ShapeSize": [1.7, 1.7, 0.02], "Direction": [0, 0, 1], "Spread": 35,
              "SpeedMin": 0.2, "SpeedMax": 0.6, "Gravity": [0, 0.25, 0], "Drag": 0.5, "SizeStart": 0.03,
              "SizeEnd": 0.008, "ColorStart": [1.0, 0.35, 0.08, 0.0], "ColorMid": [1.0, 0.22, 0.05, 1.0],
              "ColorEnd": [0.6, 0.05, 0.05, 0.0], "Intensity": 3.5, "Space": "World", "Texture": "spark", "Seed": 33}
    return [{"name": "Vortex", "position": [0, 0, 0.04],
             "children": [_pull(k) for k in range(PULL_ARMS)] + [{"name": "Heart", "components": [heart]}]},
            {"name": "Embers", "position": [0, 0, 0.03], "components": [embers]}]


def prefab(skeleton, bone_objects):
    hips = bone_objects(skeleton, "Hips")
    vortex, embers = _vortex()
    hole = {"name": HOLE, "position": [0, 0.012, 0.3], "rotation": [-90, 0, 0],
            "components": [{"type": "MeshRenderer", "Mesh": "KotilHole", "Material": "kotil-hole"},
                           {"type": "ClipPlayer", "Clips": ["KotilHoleSwirl"]}],
            "children": [
                {"name": "Veil", "position": [0, 0, 0.02],
                 "components": [{"type": "MeshRenderer", "Mesh": "KotilHoleVeil", "Material": "kotil-veil"}],
                 "children": [vortex]},
                embers,
                {"name": "Ring", "position": [0, 0, 0.03],
                 "components": [{"type": "MeshRenderer", "Mesh": "KotilHoleRing", "Material": "kotil-veil"}]},
                {"name": "Hole Light", "position": [0, 0, 0.5],
                 "components": [{"type": "Light", "Type": "Point", "Color": [0.85, 0.25, 0.65, 1], "Intensity": 1.6,
                                 "Range": 3.5}]},
                {"name": "Motes", "children": [
                    {"name": "Mote %d" % (k + 1), "scale": 0.02 + 0.008 * (k % 3), "rotation": [45, 45 * k, 30],
                     "components": [{"type": "MeshRenderer", "Mesh": "box", "Material": "kotil-mote"}]}
                    for k in range(MOTES)]},
            ]}
    effect = {"name": BURST, "position": [0, 0, 0.3], "active": False,
              "components": [{"type": "ClipPlayer", "Clips": ["KotilBurst"]}], "children": [
        {"name": "Flash", "position": [0, 0.6, 0],
         "components": [{"type": "Light", "Type": "Point", "Color": [1.0, 0.45, 0.3, 1], "Intensity": 0, "Range": 7}]},
        {"name": "Dust", "position": [0, 0.04, 0], "scale": [0.6, 1, 0.6],
         "components": [{"type": "MeshRenderer", "Mesh": "cylinder", "Material": "kotil-dust"}]},
    ] + [{"name": "Shard %d" % (k + 1), "scale": [0.05 + 0.01 * (k % 3), 0.025, 0.2 + 0.04 * (k % 4)],
          "components": [{"type": "MeshRenderer", "Mesh": "box", "Material": "kotil-splinter",
                          "Tint": [0.55, 0.35, 0.2, 1]}]} for k in range(SHARDS)]}
    body = {"name": "Body", "active": False,
            "components": [{"type": "Animator", "Controller": NAME},
                           {"type": "KotilAnimatorController", "KotilAnimator": BODY}],
            "children": [{"name": "Figure",
                          "components": [{"type": "SkinnedMeshRenderer", "Mesh": NAME, "RootBone": BODY}]}, hips]}
    return {
        "name": NAME,
        "tag": "Enemy",
        "components": [
            {"type": "Animator", "Controller": APPEARANCE},
            # Clear of the floor, over the hole and a step in front of it.
            {"type": "SphereCollider", "IsTrigger": True, "Radius": 1.0, "Center": [0, 1.1, 0.45], "enabled": False},
            {"type": "KotilSystem", "MainAnimator": ".", "Kotil": BODY, "KotilEffect": BURST, "KotilHole": HOLE,
             "KotilAttackArea": ".", "KotilStartSound": "Sounds/Start", "KotilEndSound": "Sounds/End",
             "KotilHoleSound": "Sounds/Hole"},
        ],
        "children": [
            hole,
            effect,
            {"name": RISE, "position": [0, DEPTH, 0.3], "scale": SMALL, "children": [body]},
            {"name": "Sounds", "children": [
                _sound("Start", "kotil/burst", 1.0, 26),
                _sound("End", "kotil/withdraw", 0.9, 20),
                _sound("Hole", "kotil/hole_drone", 0.0, 14, loop=True, position=(0, 0.2, 0.3)),
            ]},
        ],
    }
