"""The merged bodies: their figure and writhing, the appearance (the heap swelling up out of a
flat smear on the floor and sinking back, on the whole object's animator), materials and prefab."""

import merged_body
import merged_clips
from clips import Clip, curve, step_keys

NAME = "MergedBodies"
APPEARANCE = "MergedBodiesAppearance"
HEAP = "Heap"
BODY = HEAP + "/Body"
FLAT = 0.06  # the heap's height scale while hidden: a stain on the floor

MATERIALS = {merged_body.SKIN: {"Color": [1, 1, 1, 1], "Texture": "white", "Smoothness": 0.45}}


def controller():
    """Writhing, now and then breaking into a frenzy for a loop, then back."""
    return {"name": NAME, "parameters": {}, "defaultState": "Writhe", "states": [
        {"name": "Writhe", "clip": "MergedWrithe",
         "transitions": [{"to": "Frenzy", "duration": 0.3, "hasExitTime": True, "exitTime": 0.98}]},
        {"name": "Frenzy", "clip": "MergedFrenzy",
         "transitions": [{"to": "Writhe", "duration": 0.4, "hasExitTime": True, "exitTime": 0.98}]}]}


def appearance_controller():
    back = lambda n: [{"to": "Hidden", "conditions": {n: False}, "duration": 0}]
    return {"name": APPEARANCE, "parameters": {"Merged Bodies Start": False, "Merged Bodies End": False},
            "defaultState": "Hidden",
            "states": [{"name": "Hidden", "clip": "MergedBodiesHidden"},
                       {"name": "Merged Bodies Start", "clip": "MergedBodiesStart",
                        "transitions": back("Merged Bodies Start")},
                       {"name": "Merged Bodies End", "clip": "MergedBodiesEnd",
                        "transitions": back("Merged Bodies End")}]}


def hidden():
    c = Clip("MergedBodiesHidden", 0.5, False)
    curve(c, HEAP, "localScale.y", [(0, FLAT)])
    curve(c, BODY, "active", [(0, 0)])
    return c


def start():
    """The stain on the floor swells into the heap over a second, lurching as it comes."""
    c = Clip("MergedBodiesStart", 5.0, False)
    curve(c, HEAP, "localScale.y", [(0, FLAT), (0.45, 0.7), (0.6, 0.62), (1.0, 1.08), (1.3, 1.0)])
    for axis in "xz":
        curve(c, HEAP, "localScale." + axis, [(0, 1.35), (1.0, 0.96), (1.3, 1.0)])
    curve(c, BODY, "active", step_keys([(0, 1)]))
    return c


def end():
    """It sags and spreads back into the floor."""
    c = Clip("MergedBodiesEnd", 3.0, False)
    curve(c, HEAP, "localScale.y", [(0, 1.0), (0.2, 1.05), (1.4, FLAT)])
    for axis in "xz":
        curve(c, HEAP, "localScale." + axis, [(0, 1.0), (1.4, 1.35)])
    curve(c, BODY, "active", step_keys([(0, 1), (1.4, 0)]))
    return c


def extra(writer, skeleton):
    for clip in (hidden(), start(), end()):
        writer.write_clip(clip.to_json(skeleton))
    writer.write_controller(appearance_controller())


def _sound(name, clip, volume, max_distance, loop=False):
    return {"name": name, "position": [0, 0.6, 0],
            "components": [{"type": "AudioSource", "Clip": clip, "Volume": volume, "Loop": loop, "SpatialBlend": 1,
                            "MinDistance": 1.5, "MaxDistance": max_distance, "Group": "Effects"}]}


def prefab(skeleton, bone_objects):
    mass = bone_objects(skeleton, "Mass")
    body = {"name": "Body", "active": False, "components": [{"type": "Animator", "Controller": NAME}],
            "children": [{"name": "Figure",
                          "components": [{"type": "SkinnedMeshRenderer", "Mesh": NAME, "RootBone": BODY}]}, mass]}
    return {
        "name": NAME,
        "tag": "Enemy",
        "components": [
            {"type": "Animator", "Controller": APPEARANCE},
            # Clear of the floor (a standing player reaches down into it anyway).
            {"type": "BoxCollider", "IsTrigger": True, "Size": [2.2, 1.5, 2.2], "Center": [0, 0.9, 0],
             "enabled": False},
            {"type": "MergedBodiesSystem", "MainAnimator": ".", "MergedBodies": BODY, "MergedBodiesAttackArea": ".",
             "MergedBodiesStartSound": "Sounds/Start", "MergedBodiesEndSound": "Sounds/End",
             "MergedBodiesSound": "Sounds/Moans"},
        ],
        "children": [
            {"name": HEAP, "scale": [1, FLAT, 1], "children": [body]},
            {"name": "Sounds", "children": [
                _sound("Start", "merged/emerge", 1.0, 22),
                _sound("End", "merged/collapse", 0.9, 18),
                _sound("Moans", "merged/moans", 0.0, 14, loop=True),
            ]},
        ],
    }
