"""The girl ghost (Loli): her figure and clips, her state machine (the names of her brain's idle,
crawl and attack categories, each a bool parameter and a state), her eyes, her sounds, materials
and prefab: she moves by her crawl's own motion over her navigation agent."""

import girl_body
import girl_clips  # noqa: F401
import writer

NAME = "GirlGhost"

CATEGORIES = [
    ("Idle", [("Idle", "GirlIdle"), ("Idle Twitch", "GirlIdleTwitch")]),
    ("Crawl", [("Crawl", "GirlCrawl")]),
    ("Attack", [("Attack", "GirlAttack"), ("Attack Reach", "GirlAttackReach")]),
]
PRIORITY = ["Attack", "Attack Reach", "Crawl", "Idle Twitch", "Idle"]
FADE = {"Attack": 0.15, "Attack Reach": 0.15}
SCREAMS = ["girl/scream_1", "girl/scream_2", "girl/scream_3"]

MATERIALS = {
    girl_body.SKIN: {"Color": [1, 1, 1, 1], "Texture": "white", "Smoothness": 0.3},
    girl_body.DRESS: {"Color": [1, 1, 1, 1], "Texture": "fabric", "Smoothness": 0.1, "DoubleSided": True},
    girl_body.HAIR: {"Color": [1, 1, 1, 1], "Texture": "white", "Smoothness": 0.55, "DoubleSided": True},
}


def names(category):
    return [n for c, entries in CATEGORIES if c == category for n, _ in entries]


def controller():
    return writer.category_controller(NAME, CATEGORIES, PRIORITY, FADE, "GirlIdle", fade=0.3)


def eyes_path(skeleton):
    # Her eyes look where her body faces, at the height of her bowed head: on her own object, not
    # on the head bone, which her attack throws back (eyes turned to the ceiling would keep
    # their last sight of the player for ever).
    return "Eyes"


def prefab(skeleton, bone_objects):
    hips = bone_objects(skeleton, "Hips")
    sound = lambda name, clip, volume, max_distance, loop, position: {
        "name": name, "position": list(position),
        "components": [{"type": "AudioSource", "Clip": clip, "Volume": volume, "Loop": loop, "SpatialBlend": 1,
                        "MinDistance": 1.5, "MaxDistance": max_distance, "Group": "Effects"}]}
    screams = [sound("Scream %d" % (i + 1), c, 1.0, 40, False, (0, 0.8, 0.3)) for i, c in enumerate(SCREAMS)]
    return {
        "name": NAME,
        "tag": "Loli",
        "components": [
            {"type": "NavMeshAgent", "Speed": 0.6, "AngularSpeed": 160, "Acceleration": 4, "UpdateRotation": False},
            {"type": "Animator", "Controller": NAME, "ApplyRootMotion": True},
            {"type": "ArtificialIntelligenceSystem", "MyNavMeshAgent": ".", "MyAnimator": "."},
            # What the doors' triggers feel of her: the girl ghost's tag, no solid body; clear of
            # the floor, which it would otherwise report overlapping every physics step.
            {"type": "CapsuleCollider", "IsTrigger": True, "Radius": 0.25, "Height": 0.6, "Center": [0, 0.45, 0]},
            {"type": "LoliSystem", "LoliAnimator": ".", "LoliNavMeshAgent": ".",
             "LoliSensorDetect": eyes_path(skeleton),
             "LoliIdleAnimations": names("Idle"), "LoliCrawlAnimations": names("Crawl"),
             "LoliAttackAnimations": names("Attack"),
             "LoliAudioIdle": "Sounds/Sob", "LoliAudioCrawl": "Sounds/Crawl",
             "LoliAudioAttack": ["Sounds/" + s["name"] for s in screams]},
        ],
        "children": [
            {"name": "Figure", "components": [{"type": "SkinnedMeshRenderer", "Mesh": NAME, "RootBone": "."}]},
            hips,
            {"name": "Eyes", "position": [0, 0.45, 0.45], "components": [{"type": "LoliCameraSensor"}]},
            {"name": "Sounds", "children": [sound("Sob", "girl/sob", 0.8, 16, True, (0, 0.5, 0.3)),
                                            sound("Crawl", "girl/crawl", 0.9, 14, True, (0, 0.2, 0))] + screams},
        ],
    }
