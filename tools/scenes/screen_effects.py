"""The Game scene's screen effects: the blur of the player camera's picture, which the game-over
panel drives (the night that killed the player goes soft behind the killers' icons), and the fog
that clears while the game is paused. Writes content/materials/screen-blur.json.
Used by build_game.py through game_nodes(parts) and finish(roots); deterministic."""

import json
import os

from ui import Node

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
CAMERA = "Player/PlayerJoystick/PlayerCamera_Joystick"
BLUR_MATERIAL = "screen-blur"
GAME_OVER_BLUR = 2.5  # "_BlurScale" while the game-over panel shows


def write_materials():
    with open(os.path.join(ROOT, "content", "materials", BLUR_MATERIAL + ".json"), "w", encoding="utf-8") as f:
        json.dump({"Floats": {"_BlurScale": 0.0}}, f, indent=1)
        f.write("\n")


def game_nodes(parts):
    """Returns (scene roots, Game Manager fields)."""
    return [Node("Screen Effects", None, [{"type": "NoFog"}])], {}


def _find(roots, path):
    names = path.split("/")
    node = next((r for r in roots if getattr(r, "name", None) == names[0]), None)
    for name in names[1:]:
        node = next((c for c in node.children if c.name == name), None) if node else None
    return node


def finish(roots):
    camera = _find(roots, CAMERA)
    camera.components.append({"type": "ScreenBlur", "Material": BLUR_MATERIAL})
    over = _find(roots, "HUD/Game Over Panel")
    over.add(Node("Screen Blur", None, [{"type": "MobileBlurScaleSystem", "MyBlurMaterial": CAMERA,
                                         "MobileBlurScale_BlurAmount": GAME_OVER_BLUR, "Power": 1}]))
