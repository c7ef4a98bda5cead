"""The Queen of Curses: her ghost (figure, floating and beckoning, navigation agent, eyes, the
whispers heard while she senses the player, the light that shows her once the curse breaker
woke), the announcement (a tolling sound and a red light over the whole house), materials and
prefab. Her scares and the overlay view live in the HUD (tools/scenes/queen.py)."""

import queen_body
import queen_clips

NAME = "TheQueenOfCurses"
CONTROLLER = "QueenOfCurses"
GHOST = "Ghost"

MATERIALS = {
    queen_body.SKIN: {"Color": [1, 1, 1, 1], "Texture": "white", "Smoothness": 0.4, "EmissionColor": [0.07, 0.08, 0.11]},
    queen_body.GOWN: {"Color": [1, 1, 1, 1], "Texture": "fabric", "Smoothness": 0.15, "DoubleSided": True},
    queen_body.HAIR: {"Color": [1, 1, 1, 1], "Texture": "white", "Smoothness": 0.5, "DoubleSided": True,
                      "EmissionColor": [0.05, 0.05, 0.07]},
    queen_body.CROWN: {"Color": [1, 1, 1, 1], "Texture": "metal", "Smoothness": 0.7},
    queen_body.GLOW: {"Color": [0.9, 0.95, 1.0, 1], "EmissionColor": [0.9, 0.95, 1.0], "Unlit": True},
    "queen-aura": {"Color": [0.7, 0.8, 1.0, 0.18], "Texture": "white", "Unlit": True, "Transparent": True,
                   "EmissionColor": [0.15, 0.2, 0.35]},
}


def controller():
    return {"name": CONTROLLER, "parameters": {}, "defaultState": "Float", "states": [
        {"name": "Float", "clip": "QueenFloat",
         "transitions": [{"to": "Beckon", "duration": 0.5, "exitTime": 0.98}]},
        {"name": "Beckon", "clip": "QueenBeckon",
         "transitions": [{"to": "Float", "duration": 0.5, "exitTime": 0.98}]}]}


def _eyes(node):
    if node["name"] == "Head":
        node.setdefault("children", []).append({
            "name": "Eyes", "position": [0, 0.1, 0.1],
            "components": [{"type": "TheQueenOfCursesGhostCameraSensor"}]})
    for c in node.get("children", []):
        _eyes(c)


def eyes_path(skeleton):
    return GHOST + "/" + skeleton.path("Head") + "/Eyes"


def prefab(skeleton, bone_objects):
    hips = bone_objects(skeleton, "Hips")
    _eyes(hips)
    ghost = {"name": GHOST, "active": False,
             "components": [
                 {"type": "NavMeshAgent", "Speed": 0, "AngularSpeed": 200, "Acceleration": 12, "StoppingDistance": 0.5,
                  "AutoBraking": True},
                 {"type": "Animator", "Controller": CONTROLLER}],
             "children": [
                 {"name": "Figure", "components": [{"type": "SkinnedMeshRenderer", "Mesh": NAME, "RootBone": GHOST}]},
                 hips,
                 {"name": "Whispers", "position": [0, 1.8, 0],
                  "components": [{"type": "AudioSource", "Clip": "queen/whispers", "Volume": 0.9, "Loop": True,
                                  "PlayOnAwake": True, "SpatialBlend": 1, "MinDistance": 2, "MaxDistance": 30,
                                  "Group": "Effects", "enabled": False}]},
                 {"name": "Shown", "active": False, "children": [
                     {"name": "Halo", "position": [0, 1.0, 0], "scale": [0.9, 2.1, 0.9],
                      "components": [{"type": "MeshRenderer", "Mesh": "sphere", "Material": "queen-aura"}]},
                     {"name": "Light", "position": [0, 1.4, 0.4],
                      "components": [{"type": "Light", "Type": "Point", "Color": [0.7, 0.8, 1.0, 1], "Intensity": 2.2,
                                     "Range": 6}]}]},
             ]}
    return {
        "name": NAME,
        "components": [{
            "type": "TheQueenOfCursesSystem",
            "TheQueenOfCursesActiveSound_LightEffect": "Announcement Light",
            "TheQueenOfCursesActiveSound": "Announcement Sound",
            "TheQueenOfCurses_Ghost": GHOST,
            "TheQueenOfCurses_GhostShow": GHOST + "/Shown",
            "TheQueenOfCursesGhostSensorDetect": eyes_path(skeleton),
            "TheQueenOfCurses_Ghost_Audio": GHOST + "/Whispers",
            "TheQueenOfCurses_Ghost_NavMeshAgent": GHOST,
        }],
        "children": [
            {"name": "Announcement Light", "active": False, "rotation": [60, 30, 0],
             "components": [{"type": "Light", "Type": "Directional", "Color": [0.9, 0.12, 0.1, 1], "Intensity": 0.8},
                            {"type": "ClipPlayer", "Clips": ["QueenAnnouncementFlicker"]}]},
            {"name": "Announcement Sound",
             "components": [{"type": "AudioSource", "Clip": "queen/announce", "Volume": 1.0, "SpatialBlend": 0,
                             "Group": "Effects"}]},
            ghost,
        ],
    }


def extra(writer, skeleton):
    from clips import Clip, curve
    c = Clip("QueenAnnouncementFlicker", 2.0, True)
    curve(c, "", "light.intensity", [(0, 0.2), (0.15, 1.1), (0.3, 0.4), (0.5, 0.9), (0.9, 0.15), (1.2, 1.0),
                                     (1.5, 0.5), (1.7, 1.2), (2.0, 0.2)])
    writer.write_clip(c.to_json(skeleton))
