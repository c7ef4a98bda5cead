"""The maid's part of the "Game" scene that is not her figure: her MaidSystem on "Enemies/Maid",
the curse objects she carries (inactive under her until she drops one), the curse's countdown
ring in the HUD, and what ties the house's hiding places and loose things to the scene (the
maid to call, the objects hidden while the player hides, the way out of a hiding place).
Used by build_game.py through game_nodes(parts) and finish(roots)."""

from ui import BLOOD, Node, event, image, mesh, rect, stretch

HUD = "HUD"
PLAYER = "Player"
CAM = PLAYER + "/PlayerJoystick/PlayerCamera_Joystick"
ACTION_PANEL = HUD + "/Player Action/Action Panel"
ENEMIES = "Enemies"
MAID = ENEMIES + "/Maid"
CURSES = MAID + "/Maid Curses"
COUNTDOWN = HUD + "/Maid Curse Countdown"
CURSE_COUNT = 5

# While the player hides, the crosshair has nothing to aim.
HIDING_DISABLE = [HUD + "/Crosshair"]
# A curse snuffs out the player's light while it holds.
CURSE_DISABLE = [CAM + "/Lantern", CAM + "/Flashlight"]

BONE = [0.86, 0.82, 0.72, 1]
HAIR = [0.03, 0.028, 0.03, 1]
THREAD = [0.6, 0.04, 0.05, 1]


def countdown():
    """The ring that empties while a curse holds the player (its fill is the time left)."""
    panel = Node("Maid Curse Countdown", rect((0.5, 0.5), None, (0, 190), (230, 230)), [], active=False)
    panel.add(Node("Shade", stretch(), [image([0.02, 0.0, 0.0, 0.55], "circle", RaycastTarget=False)]))
    panel.add(Node("Track", stretch(10), [image([0.3, 0.05, 0.05, 0.45], "ring", RaycastTarget=False)]))
    panel.add(Node("Ring", stretch(10), [image(BLOOD, "ring", Type="Filled", FillMethod="Radial360",
                                               FillOrigin=2, FillClockwise=True, FillAmount=1,
                                               RaycastTarget=False)]))
    # A drop of blood in the middle: the curse's mark.
    panel.add(Node("Mark", rect((0.5, 0.5), None, (0, 0), (56, 56)), [image(BLOOD, "circle", RaycastTarget=False)]))
    return panel


def curse(index):
    """A bundle of black hair and bone bound with red thread, lying where the maid dropped it."""
    path = CURSES + "/Maid Curse %d" % index
    n = Node("Maid Curse %d" % index, None, [
        {"type": "BoxCollider", "Size": [0.24, 0.09, 0.1], "Center": [0, 0.045, 0]},
        {"type": "Rigidbody", "Mass": 0.3, "Drag": 0.5, "AngularDrag": 1.0},
    ], active=False, tag="Maid Curse")
    n.position = (0, 0.4, 0.3 * (index - (CURSE_COUNT + 1) / 2))
    n.add(mesh("Hair", "capsule", "house-fabric", (0, 0.045, 0), (0.08, 0.11, 0.08), rotation=(0, 0, 90), tint=HAIR))
    n.add(mesh("Strands", "cone", "house-fabric", (0.14, 0.04, 0.0), (0.07, 0.12, 0.05), rotation=(0, 0, -90),
               tint=HAIR))
    n.add(mesh("Bone 1", "cylinder", "house-porcelain", (0.0, 0.08, 0.015), (0.018, 0.26, 0.018),
               rotation=(0, 20, 90), tint=BONE))
    n.add(mesh("Bone 2", "cylinder", "house-porcelain", (-0.02, 0.075, -0.02), (0.014, 0.2, 0.014),
               rotation=(0, -35, 90), tint=BONE))
    n.add(mesh("Knuckle", "sphere", "house-porcelain", (-0.12, 0.06, 0.0), (0.04, 0.035, 0.035), tint=BONE))
    for i, x in enumerate((-0.06, 0.0, 0.06)):
        n.add(mesh("Thread %d" % (i + 1), "cylinder", "house-fabric", (x, 0.045, 0), (0.09, 0.012, 0.09),
                   rotation=(0, 0, 90), tint=THREAD))
    effect = n.add(Node("Effect", None, [], active=False))
    # A red haze round it and a wisp rising from it.
    effect.add(mesh("Haze", "sphere", "curse-haze", (0, 0.04, 0), (0.6, 0.1, 0.6)))
    effect.add(mesh("Wisp", "cone", "curse-haze", (0, 0.3, 0), (0.12, 0.5, 0.12), rotation=(180, 0, 0)))
    light = effect.add(Node("Light", None, [{"type": "Light", "Type": "Point", "Color": [1.0, 0.12, 0.08, 1],
                                            "Intensity": 1.4, "Range": 2.5}]))
    light.position = (0, 0.25, 0)
    sounds = n.add(Node("Sounds", None, []))
    sounds.add(Node("Curse Hum", None, [{"type": "AudioSource", "Clip": "curse_hum", "Group": "Effects", "Loop": True,
                                         "PlayOnAwake": True, "Volume": 0.7, "SpatialBlend": 1.0,
                                         "MinDistance": 0.5, "MaxDistance": 4.0}]))
    sounds.add(Node("Curse Break", None, [{"type": "AudioSource", "Clip": "curse_break", "Group": "Effects",
                                           "Volume": 1.0, "SpatialBlend": 1.0, "MaxDistance": 15.0}]))
    n.components.append({
        "type": "MaidCurseSystem",
        "MyPlayerManager": PLAYER,
        "MyMaidSystem": MAID,
        "PlayerDisableObjects": CURSE_DISABLE,
        "CurseBreakSound": path + "/Sounds/Curse Break",
        "CurseSound": path + "/Sounds/Curse Hum",
        "CurseBreakTimerUI": COUNTDOWN + "/Ring",
        "CurseEffect": path + "/Effect",
        "MyCollider": path,
        "MyRigidbody": path,
    })
    return n


def _walk(obj, path=""):
    here = obj["name"] if not path else path + "/" + obj["name"]
    yield here, obj
    for child in obj.get("children", []):
        yield from _walk(child, here)


def house_overrides(house, house_root="House"):
    """The house prefab's settings that point into the scene, by path below the prefab's root,
    and the paths of its labels for the translations."""
    overrides, labels = {}, []

    def set_fields(path, component, fields):
        overrides.setdefault(path, {}).setdefault("components", {})[component] = fields

    for child in house.get("children", []):
        for path, obj in _walk(child):
            types = {c["type"] for c in obj.get("components", [])}
            if "DropSystem" in types:
                set_fields(path, "DropSystem", {"MyMaidSystem": MAID})
            for hiding in ("Wardrobe_Interaction", "Bed_Interaction"):
                if hiding in types:
                    set_fields(path, hiding, {"DisableObjects": HIDING_DISABLE})
            if obj["name"] == "Leave Button" and "Button" in types:
                set_fields(path, "Button", {"OnClick": [event(ACTION_PANEL, "PlayerActionConnection",
                                                              "PlayerActionActivate")]})
            if "LocalizationConnection" in types:
                set_fields(path, "LocalizationConnection", {"localizationManager": "Localization Manager"})
                labels.append(house_root + "/" + path)
    return overrides, labels


def game_nodes(parts):
    """Adds the countdown ring to the HUD and the house's overrides; no roots of its own."""
    for i, c in enumerate(parts.canvas.children):
        if c.name == "Game Over Panel":
            ring = countdown()
            parts.canvas.children.insert(i, ring)
            ring._reparent(parts.canvas.path)
            break
    overrides, labels = house_overrides(parts.house)
    parts.house_overrides.update(overrides)
    parts.connections += labels
    return [], {}


def finish(roots):
    """The maid's brain and her curses on the maid's object, once "Enemies" exists."""
    enemies = next(r for r in roots if isinstance(r, Node) and r.name == ENEMIES)
    maid = next(c for c in enemies.children if c.name == "Maid")
    holder = maid.add(Node("Maid Curses", None, []))
    for i in range(1, CURSE_COUNT + 1):
        holder.add(curse(i))
    maid.components.append({"type": "MaidSystem", "PlayerLookSpeed": 5,
                            "MaidCurse": [c.path for c in holder.children]})
