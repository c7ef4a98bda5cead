"""The player tools of the Book of Curses' pages (spells, potions, voodoo dolls, the Gate of
Curses), the Gate room's props and the area triggers of the "Game" scene.
Used by build_game.py through game_nodes(parts)."""

# English key -> the nine other languages (see translations.py), for the texts this part adds.
TEXTS = {}


def game_nodes(parts):
    """Adds to parts.canvas / parts.setting; returns (scene roots, Game Manager fields)."""
    return [], {}
