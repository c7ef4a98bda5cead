"""The horror events of the house: the possessed toys, board, television and telephone, and the
apparitions, each with the area that arms it, in one container ("Horror Actions").

kit.CLIPS holds the clips their props play. Their settings that point into the Game scene (the
player manager, the HUD's subtitles) are the scene's (tools/scenes/horror.py)."""

from .apparitions import build_apparitions
from .kit import CLIPS, EVENTS, container
from .objects import ouija, telephone, television
from .toys import build_toys

TELEPHONE_CALL = "TelephoneCall"  # content/timelines/<name>.json, written with the Game scene

__all__ = ["CLIPS", "EVENTS", "TELEPHONE_CALL", "build_horror"]


def build_horror(house):
    holder = container(house)
    build_toys(holder)
    ouija(holder)
    television(holder)
    telephone(holder, TELEPHONE_CALL)
    build_apparitions(holder)
    return holder
