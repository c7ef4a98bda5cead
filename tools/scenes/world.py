"""The "Game" scene's performance keepers: the dynamic resolution, the loading hold that settles
the frame-rate target, and (added with the streaming) the level-part manager.
Used by build_game.py through game_nodes(parts)."""

from ui import Node


def performance():
    # The measuring overlay stays off in play (it would also log every half second); the
    # console's `resolution` shows the same figures.
    resolution = {"type": "DynamicResolutionSystem", "EnableText": False}
    # No loading panel: the scene shell covers the load itself, and holding the time scale here
    # would release the first-run tutorial's own pause when the hold ends.
    hold = {"type": "OptimizationManager", "InitializingGameTime": 10.0}
    return Node("Performance", None, [resolution, hold])


def game_nodes(parts):
    """Returns (scene roots, Game Manager fields)."""
    return [performance()], {}
