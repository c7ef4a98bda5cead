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


# The house's level parts: each floor's furniture dressing (tools/house/builder/streaming.py),
# wanted while the player's body is inside its floor's box. The boxes reach 0.75 units above
# and below their storey (3 units), so on the stairs both floors are in.
PLAYER_BODY = "Player/PlayerJoystick"
LEVEL_PARTS = [
    ("Ground Floor Dressing", "HouseDressingGroundFloor", (8.0, 1.5, 6.75), (19.0, 4.5, 16.5)),
    ("Upper Floor Dressing", "HouseDressingUpperFloor", (8.0, 4.5, 6.75), (19.0, 4.5, 16.5)),
]


def streaming():
    manager = Node("Memory Management", None, [])
    parts = []
    for name, prefab, centre, size in LEVEL_PARTS:
        sensor = manager.add(Node(name + " Zone", None, [{"type": "MemorySensorDetection", "cubeSize": list(size)}]))
        sensor.position = centre
        parts.append({"Name": name, "AssetPartReference": prefab, "TargetTypes": "ZoneSensor",
                      "MemorySensor": [sensor.path], "ZoneTargets": [PLAYER_BODY], "DelayScan": 2.0})
    manager.components.append({"type": "MemoryManagement", "LevelParts": parts})
    return manager


def game_nodes(parts):
    """Returns (scene roots, Game Manager fields)."""
    return [performance(), streaming()], {}
