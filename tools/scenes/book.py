"""The Book of Curses in the "Game" scene: the book button and badge, the book panel with its
buttons, the page interface drawn into textures and the open book in 3D.
Used by build_game.py through game_nodes(parts)."""

# English key -> the nine other languages (see translations.py), for the texts this part adds.
TEXTS = {}


def game_nodes(parts):
    """Adds to parts.canvas / parts.setting; returns (scene roots, Game Manager fields)."""
    return [], {}
