"""The pause panel of the "Game" scene with its controls and sound panels, and the game-over
panel's buttons.
Used by build_game.py through game_nodes(parts)."""

# English key -> the nine other languages (see translations.py), for the texts this part adds.
TEXTS = {}


def game_nodes(parts):
    """Adds to parts.canvas / parts.setting; returns (scene roots, Game Manager fields)."""
    return [], {}
