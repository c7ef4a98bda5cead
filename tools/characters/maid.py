"""The maid: her figure, clips, state machine, materials, sounds and prefab."""

import maid_body
import maid_clips

NAME = "Maid"

# The animation categories of her brain, each a list of names that are at once bool parameters and
# states of her controller, with the clip each state plays.
CATEGORIES = [
    ("Idle", [("Idle", "MaidIdle"), ("Look About", "MaidLookAbout")]),
    ("Walk", [("Walk", "MaidWalk")]),
    ("Chase", [("Chase", "MaidChase")]),
    ("Run", [("Run", "MaidRun")]),
    ("Attack", [("Attack", "MaidAttack"), ("Attack Claw", "MaidAttackClaw")]),
    ("HyperAttack", [("Hyper Attack", "MaidHyperAttack")]),
    ("HitBack", [("Hit Back", "MaidHitBack")]),
    ("TurnRight", [("Turn Right", "MaidTurnRight")]),
    ("TurnBehind", [("Turn Behind", "MaidTurnBehind")]),
    ("TurnLeft", [("Turn Left", "MaidTurnLeft")]),
    ("Death", [("Death", "MaidDeath")]),
]

# When several bools hold at once the first here wins, so leftovers never make the machine flicker.
PRIORITY = ["Death", "Hit Back", "Hyper Attack", "Attack", "Attack Claw", "Run", "Chase", "Walk", "Turn Right",
            "Turn Behind", "Turn Left", "Look About", "Idle"]
FADE = {"Hit Back": 0.1, "Hyper Attack": 0.15, "Attack": 0.15, "Attack Claw": 0.15, "Run": 0.2, "Chase": 0.2}

MATERIALS = {
    maid_body.SKIN: {"Color": [0.93, 0.92, 0.95, 1], "Texture": "white", "Smoothness": 0.35},
    maid_body.DRESS: {"Color": [1, 1, 1, 1], "Texture": "fabric", "Smoothness": 0.12, "DoubleSided": True},
    maid_body.APRON: {"Color": [0.8, 0.8, 0.8, 1], "Texture": "white", "Smoothness": 0.08,
                      "DoubleSided": True},
    maid_body.HAIR: {"Color": [1, 1, 1, 1], "Texture": "white", "Smoothness": 0.55, "DoubleSided": True},
}

# Her voice clips (content/sounds/maid, see tools/sounds/maid_voice.py): one audio source each,
# for her brain to copy clip, volume, pitch and distance from. (name, clip, volume, pitch, max distance)
VOICE_CLIPS = [
    ("Whisper", "maid/whisper_1", 0.9, 1.0, 14), ("Whisper Again", "maid/whisper_2", 0.9, 1.0, 14),
    ("Lullaby", "maid/hum_lullaby", 0.8, 1.0, 18), ("Where Are You", "maid/where_are_you", 1.0, 1.0, 20),
    ("Giggle", "maid/giggle", 0.9, 1.0, 16), ("Breath", "maid/breath", 0.7, 1.0, 10),
    ("Scream", "maid/scream_1", 1.0, 1.0, 32), ("Shriek", "maid/scream_2", 1.0, 1.0, 32),
    ("Hiss", "maid/hiss", 0.9, 1.0, 16), ("Wail", "maid/wail", 1.0, 1.0, 28),
]


def controller():
    names = [n for _, entries in CATEGORIES for n, _ in entries]
    clips = dict(e for _, entries in CATEGORIES for e in entries)
    states = [{"name": "Animator", "clip": "MaidIdle"}]
    for n in names:
        states.append({"name": n, "clip": clips[n],
                       "transitions": [{"to": "Animator", "conditions": {n: False}, "duration": 0.25}]})
    anys = []
    for i, n in enumerate(PRIORITY):
        conditions = {n: True}
        conditions.update({higher: False for higher in PRIORITY[:i]})
        anys.append({"to": n, "conditions": conditions, "duration": FADE.get(n, 0.25)})
    return {"name": NAME, "parameters": {n: False for n in names}, "defaultState": "Animator", "states": states,
            "anyStateTransitions": anys}


def prefab(skeleton, bone_objects):
    hips = bone_objects(skeleton, "Hips")

    # Her eyes, on the head bone: where a sensor looks from, facing where she faces.
    def add_eyes(node):
        if node["name"] == "Head":
            node.setdefault("children", []).append({"name": "Eyes", "position": [0, 0.11, 0.09]})
        for c in node.get("children", []):
            add_eyes(c)
    add_eyes(hips)
    sound = lambda clip, volume, pitch, max_distance, group="Effects", min_distance=1.5: {
        "type": "AudioSource", "Clip": clip, "Volume": volume, "Pitch": pitch, "SpatialBlend": 1,
        "MinDistance": min_distance, "MaxDistance": max_distance, "Group": group}
    voices = [{"name": n, "components": [sound(c, v, p, d)]} for n, c, v, p, d in VOICE_CLIPS]
    return {
        "name": NAME,
        "tag": "Maid",
        "components": [{"type": "Animator", "Controller": NAME, "ApplyRootMotion": True}],
        "children": [
            {"name": "Figure", "components": [{"type": "SkinnedMeshRenderer", "Mesh": NAME, "RootBone": "."}]},
            hips,
            {"name": "Voice", "position": [0, 1.7, 0.05], "components": [sound("", 1.0, 1.0, 24)]},
            {"name": "Footsteps", "position": [0, 0.05, 0],
             "components": [sound("maid/footstep_wood", 0.9, 1.0, 22, "Footsteps", 2.0)]},
            {"name": "Voice Clips", "position": [0, 1.7, 0.05], "children": voices},
        ],
    }
