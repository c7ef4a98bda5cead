"""The horror events of the house: the possessed toys, board, television and telephone, and the
apparitions, each with the area that arms it, in one container ("Horror Actions").

kit.EVENTS lists them for the Game scene's scheduler, kit.SCENE_FIELDS holds their settings that
point into the scene, and kit.CLIPS the clips their props play."""

from .apparitions import build_apparitions
from .kit import CLIPS, EVENTS, SCENE_FIELDS, container
from .objects import ouija, telephone, television
from .toys import build_toys

TELEPHONE_CALL = "TelephoneCall"  # content/timelines/<name>.json, written with the Game scene

__all__ = ["CLIPS", "EVENTS", "SCENE_FIELDS", "TELEPHONE_CALL", "build_horror"]


def build_horror(house):
    holder = container(house)
    build_toys(holder)
    ouija(holder)
    television(holder)
    telephone(holder, TELEPHONE_CALL)
    build_apparitions(holder)
    return holder
