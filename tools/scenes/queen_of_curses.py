"""The Queen of Curses' part of the "Game" scene: her prefab (tools/characters) under "Enemies",
present from the start and dormant until her hour, with its scene settings; the HUD's overlay
view and its panel, and her scares (pictures of tools/ui/draw_queen_visions.py, each with its
sound); and what of hers other parts name: the ghost poison puts her to sleep while it works, the
curse breaker wakes for her ghost, the whisper curse hides the player from her.
Used by build_game.py through game_nodes(parts) and finish(roots)."""

from ui import Node, image, rect, stretch

ENEMIES = "Enemies"
QUEEN = ENEMIES + "/The Queen of Curses"
GHOST = QUEEN + "/Ghost"
HUD = "HUD"
VIEW = HUD + "/Queen of Curses View"
PANEL = HUD + "/Queen of Curses Panel"
SCARES = HUD + "/Queen of Curses Scares"
PLAYER = "Player"
BODY = PLAYER + "/PlayerJoystick"
TOOLS = BODY + "/PlayerTools_Joystick/PlayerTools"
WHISPER = TOOLS + "/Voodoo Whisper Curse Tool"
BREAKER = TOOLS + "/Voodoo Curse Breaker Tool"
POISON = TOOLS + "/Ghost Poison Tool"
CLOCK = "Night Clock"
# Where she waits for her hour: the attic, above everything (the Gate Room is shut off behind the
# red door, no place to walk out of).
PLACE = (11.0, 6.0, 10.5)

# (name, picture, its place on the screen, sound)
SCARES_LIST = [
    ("Face", "ui/queen/face.png", rect((0.5, 0.5), None, (0, 20), (620, 620)), "queen/scare_shriek"),
    ("Hands", "ui/queen/hands.png", stretch(), "queen/scare_breath"),
    ("Eyes", "ui/queen/eyes.png", stretch(), "queen/scare_laugh"),
]


def _scare(name, picture, where, sound):
    return Node(name, where, [image([1, 1, 1, 1], picture, RaycastTarget=False),
                              {"type": "AudioSource", "Clip": sound, "PlayOnAwake": True, "Volume": 0.9,
                               "SpatialBlend": 0, "Group": "Effects"}], active=False)


def hud_nodes():
    view = Node("Queen of Curses View", stretch(), [image([1, 1, 1, 0], "ui/queen/vision.png", RaycastTarget=False)])
    panel = Node("Queen of Curses Panel", stretch(), [image([1, 1, 1, 0.9], "ui/queen/frame.png",
                                                            RaycastTarget=False)], active=False)
    scares = Node("Queen of Curses Scares", stretch(), [], active=False)
    for s in SCARES_LIST:
        scares.add(_scare(*s))
    return [view, scares, panel]


def game_nodes(parts):
    """The view, the scares and the panel go into the HUD under the game-over panel."""
    for i, c in enumerate(parts.canvas.children):
        if c.name == "Game Over Panel":
            for k, n in enumerate(hud_nodes()):
                parts.canvas.children.insert(i + k, n)
                n._reparent(parts.canvas.path)
            break
    return [], {}


def queen_node(prefab_node, eyes):
    """The Queen's prefab instance with the scene's settings."""
    return prefab_node("The Queen of Curses", "TheQueenOfCurses", position=PLACE, settings={
        "TheQueenOfCursesSystem": {
            "TheQueenOfCursesGateViewPanel": PANEL,
            "TheQueenOfCursesGateView": VIEW,
            "TheQueenOfCurses_AllHorrorActions": SCARES,
            "TheQueenOfCurses_HorrorActions": [SCARES + "/" + s[0] for s in SCARES_LIST],
            "MyClockSystem": CLOCK,
            "VoodooWhisperCurse": WHISPER,
            "VoodooCurseBreaker": BREAKER,
        }}, child_settings={eyes: {"TheQueenOfCursesGhostCameraSensor": {"MyPlayer": BODY}}})


def _child(node, path):
    for name in path.split("/"):
        node = next(c for c in node.children if c.name == name)
    return node


def _component(node, type_name):
    return next(c for c in node.components if c["type"] == type_name)


def finish(roots):
    """Her instance under "Enemies", once every root exists; the tools that name her."""
    import os
    import sys
    sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "characters"))
    import queen_body  # noqa: E402  her skeleton: where her eyes sit
    from playthrough import PrefabNode
    by_name = {r.name: r for r in roots if isinstance(r, Node)}
    eyes = "Ghost/" + queen_body.skeleton().path("Head") + "/Eyes"
    by_name[ENEMIES].add(queen_node(PrefabNode, eyes))
    player = by_name[PLAYER]
    tools = "/".join(TOOLS.split("/")[1:])
    _component(_child(player, tools + "/Ghost Poison Tool"), "GhostPoisonSystem")["TheQueenOfCurses"] = QUEEN
    _component(_child(player, tools + "/Voodoo Curse Breaker Tool"), "VoodooCurseBreakerSystem")[
        "TheQueenOfCurses_Ghost"] = GHOST
