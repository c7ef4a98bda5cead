"""The player's rig and the in-game interface (health, blood, on-screen controls, game-over
panel), shared by the "Game" scene and the player test fixtures."""

from actions import action_panel
import tutorial
from ui import ASH, BLOOD, BONE, Node, button, event, image, label, mesh, modal, rect, stretch

PM = "Player"  # the object that carries PlayerManager
BODY = "Player/PlayerJoystick"
CAM = BODY + "/PlayerCamera_Joystick"
HUD = "HUD"


def sound(name, clip, group, loop=False, volume=1.0):
    return Node(name, None, [{"type": "AudioSource", "Clip": clip, "Group": group, "Loop": loop, "Volume": volume}])


def player_rig(position, yaw=0.0):
    """Node tree of the player; `position` is the floor point under the player's feet."""
    player = Node(PM, None, [])
    body = player.add(Node("PlayerJoystick", None, [
        {"type": "Rigidbody", "Mass": 10, "FreezeRotation": True, "Drag": 0, "Friction": 0},
        {"type": "CapsuleCollider", "Radius": 0.15, "Height": 2.3},
        {"type": "PlayerBodyController", "cam": CAM,
         "movementSettings": {"ForwardSpeed": 3, "BackwardSpeed": 2, "StrafeSpeed": 2, "JumpForce": 30},
         "mouseLook": {"XSensitivity": 0.2, "YSensitivity": 0.2}},
        {"type": "PlayerJoystickController", "MoveJoystick": HUD + "/Joystick UI/Move Joystick",
         "JumpButtonGet": HUD + "/Joystick UI/Jump Button", "TouchField": HUD + "/Joystick UI/Look Field"},
        {"type": "PlayerDeviceInput", "MoveJoystick": HUD + "/Joystick UI/Move Joystick",
         "TouchField": HUD + "/Joystick UI/Look Field", "Jump": HUD + "/Joystick UI/Jump Button",
         "MyPlayerManager": PM, "OnScreenControls": HUD + "/Joystick UI"},
    ], tag="Player"))
    body.position = (position[0], position[1] + 1.15, position[2])
    body.rotation = (0, yaw, 0)
    cam = body.add(Node("PlayerCamera_Joystick", None, [
        {"type": "Camera", "FieldOfView": 60, "NearClip": 0.05, "FarClip": 40, "BackgroundColor": [0, 0, 0, 1],
         "CullingMask": -1 & ~(1 << 8)},  # layer 8 is the open book's, seen only by its own camera
        {"type": "AudioListener"},
        {"type": "CameraShake", "MyPlayerManager": PM, "MyJoystick": HUD + "/Joystick UI/Move Joystick"},
    ], tag="MainCamera"))
    cam.position = (0, 0.6, 0)
    lantern = cam.add(Node("Lantern", None, [
        {"type": "Light", "Type": "Point", "Color": [1.0, 0.8, 0.58, 1], "Intensity": 1.3, "Range": 8},
        {"type": "FireLight", "IntensityBase": 0.35, "intensitySpeed": 0.5},
    ]))
    lantern.position = (0.32, -0.42, 0.5)
    flame_root = lantern.add(Node("Lantern Body", None, [{"type": "ClipPlayer", "Clips": ["LanternOn", "LanternOff"],
                                                        "PlayAutomatically": False}]))
    flame_root.add(mesh("Cage", "cylinder", "metal", (0, 0, 0), (0.09, 0.16, 0.09)))
    flame_root.add(mesh("Flame", "cone", "house-flame", (0, 0.02, 0), (0.03, 0.07, 0.03)))
    flash = cam.add(Node("Flashlight", None, [
        # The beam casts the only moving shadows: the furniture it passes throws them on the walls.
        {"type": "Light", "Type": "Spot", "Color": [1.0, 0.93, 0.82, 1], "Intensity": 1.5, "Range": 13, "SpotAngle": 55,
         "Shadows": True},
        {"type": "FireLight", "IntensityBase": 0.15, "intensitySpeed": 0.2},
    ]))
    flash.position = (0.1, -0.15, 0.2)
    tools = body.add(Node("PlayerTools_Joystick", None, []))
    tools.position = (0, 0.35, 0.45)
    tools.add(Node("PlayerTools", None, []))
    sounds = body.add(Node("Sounds", None, []))
    sounds.add(sound("Footstep", "footstep_wood_1", "Footsteps", volume=0.7))
    sounds.add(sound("Jump", "footstep_wood_3", "Footsteps", volume=0.8))
    sounds.add(sound("Breath Slow", "breath_calm", "Breath", loop=True, volume=0.5))
    sounds.add(sound("Breath Normal", "breath_tired", "Breath", loop=True, volume=0.6))
    sounds.add(sound("Breath Fast", "breath_scared", "Breath", loop=True, volume=0.7))
    sounds.add(sound("Breath Deadly", "breath_panicked", "Breath", loop=True, volume=0.8))
    sounds.add(sound("Flashlight On", "click", "Effects"))
    sounds.add(sound("Flashlight Off", "click", "Effects"))
    player.add(Node("PlayerHead", None, []))
    player.add(Node("PlayerCurseTools", None, []))
    marker = player.add(Node("PlayerNavMeshAddress", None, []))
    marker.position = position

    s = BODY + "/Sounds/"
    icons = HUD + "/Game Over Panel/Icons/"
    player.components.append({
        "type": "PlayerManager",
        "PlayerNavMeshAddress": PM + "/PlayerNavMeshAddress",
        "PlayerCamera_Joystick": CAM,
        "PlayerHead": PM + "/PlayerHead",
        "PlayerCurseTools": PM + "/PlayerCurseTools",
        "PlayerTools": BODY + "/PlayerTools_Joystick/PlayerTools",
        "PlayerTools_Joystick": BODY + "/PlayerTools_Joystick",
        "PlayerJoystick": BODY,
        "PlayerJoystickUI": HUD + "/Joystick UI",
        "PlayerJoystickPlayerAction": HUD + "/Player Action",
        "MaidKilledIcon": icons + "Maid", "MaidCurseKilledIcon": icons + "Maid Curse",
        "LoliKilledIcon": icons + "Girl", "KotilKilledIcon": icons + "Kotil",
        "MergedBodiesKilledIcon": icons + "Merged Bodies", "QueenOfCursesKilledIcon": icons + "Queen of Curses",
        "PlayerHealthImage": HUD + "/Health/Health Bar",
        "BloodScreen": HUD + "/Blood Screen",
        "GameOverPanel": HUD + "/Game Over Panel",
        "PlayerJoystickCollider": BODY,
        "PlayerJoystickController": BODY,
        "JumpButton": HUD + "/Joystick UI/Jump Button",
        "FootstepSound": s + "Footstep", "JumpSound": s + "Jump",
        "BreathSlowSound": s + "Breath Slow", "BreathNormalSound": s + "Breath Normal",
        "BreathFastSound": s + "Breath Fast", "BreathDeadlySound": s + "Breath Deadly",
        "PlayerJoystickFlashlight": CAM + "/Flashlight", "PlayerJoystickLantern": CAM + "/Lantern",
        "PlayerJoystickFlashlightFirelight": CAM + "/Flashlight", "PlayerJoystickLanternFirelight": CAM + "/Lantern",
        "LanternFlameAnimation": CAM + "/Lantern/Lantern Body",
        "FlashlightOnSound": s + "Flashlight On", "FlashlightOffSound": s + "Flashlight Off",
        "MyCameraShake": CAM,
    })
    return player


def setting_manager():
    c = HUD + "/Joystick UI/"
    s = BODY + "/Sounds/"
    return Node("Setting Manager", None, [{
        "type": "SettingManager",
        "Loading": HUD + "/Loading Panel",
        "PlayerActions": HUD + "/Player Action",
        "MyJoystickController": BODY,
        "JoystickMove": c + "Move Joystick", "JoystickLook": c + "Look Field",
        "JoystickMoveRight_Rect": c + "Layout/Move Right Rect", "JoystickLookRight_Rect": c + "Layout/Look Right Rect",
        "JoystickMoveLeft_Rect": c + "Layout/Move Left Rect", "JoystickLookLeft_Rect": c + "Layout/Look Left Rect",
        "FootstepsAudioSource": [s + "Footstep", s + "Jump"],
        "BreathAudioSource": [s + "Breath Slow", s + "Breath Normal", s + "Breath Fast", s + "Breath Deadly"],
    }])


def pm(op):
    return event(PM, "PlayerManager", op)


def round_button(name, text, pos, size, events, anchor=(1, 0), extra=()):
    b = button(name, text, pos, size, events, anchor=anchor, font=26, color=(0.08, 0.06, 0.07, 0.55))
    b.components[0]["Sprite"] = "circle"
    for child in b.children:
        for c in child.components:
            if c.get("type") == "Label":
                # One line inside the circle, in every language: long words shrink.
                c.update(Wrap=False, BestFit=True, BestFitMinSize=14)
    b.components.extend(extra)
    return b


LANTERN_LIT = [1.0, 0.78, 0.42, 1]


def lantern_button(name, lit, events):
    """The lantern's button as it looks while the lantern is lit (a warm glow, "On") or dark."""
    fill = (0.42, 0.24, 0.06, 0.78) if lit else (0.05, 0.04, 0.05, 0.5)
    b = round_button(name, None, (-150, 380), (130, 130), events)
    b.components[0]["Color"] = list(fill)
    b.add(Node("Ring", stretch(4), [image(LANTERN_LIT if lit else [0.55, 0.52, 0.48, 0.45], "ring",
                                          RaycastTarget=False)]))
    text = [1.0, 0.93, 0.8, 1] if lit else ASH
    # Inside the ring's hole (radius about 48 of the button's 130): "Laterne" shrinks a little.
    b.add(Node("Text", rect((0.5, 0.5), None, (0, 12), (88, 36)),
               [label("Lantern", 24, text, Wrap=False, BestFit=True, BestFitMinSize=12, RaycastTarget=False)]))
    b.add(Node("State", rect((0.5, 0.5), None, (0, -20), (100, 30)),
               [label("On" if lit else "Off", 22, LANTERN_LIT if lit else ASH, bold=lit, Wrap=False, BestFit=True,
                      BestFitMinSize=12, RaycastTarget=False)]))
    return b


def hud(game_manager=None):
    canvas = Node(HUD, None, [{"type": "Canvas", "ReferenceResolution": [1920, 1080], "MatchWidthOrHeight": 0.5},
                              {"type": "InputReceiver", "KeyboardFocus": False}])
    canvas.add(Node("Blood Screen", stretch(), [image([0.45, 0.0, 0.02, 0.0], "gradient", RaycastTarget=False)]))
    canvas.add(Node("Clock", rect((0.5, 1), None, (0, -45), (300, 70)),
                    [label("12:00", 48, BONE, bold=True, RaycastTarget=False)]))
    canvas.add(Node("Crosshair", rect((0.5, 0.5), None, (0, 0), (10, 10)), [image([0.9, 0.88, 0.8, 0.6], "circle",
                                                                                 RaycastTarget=False)]))
    health = canvas.add(Node("Health", rect((0, 1), None, (40, -40), (440, 30), (0, 1)),
                             [image([0, 0, 0, 0.55], "rounded", RaycastTarget=False)]))
    health.add(Node("Health Bar", stretch(4), [image([0, 1, 0, 1], "rounded", Type="Filled", FillMethod="Horizontal",
                                                     FillOrigin=0, FillAmount=1, RaycastTarget=False)]))

    controls = canvas.add(Node("Joystick UI", stretch(), []))
    look = controls.add(Node("Look Field", rect((0.4, 0), (1, 1), (0, 0), (0, 0)), [{"type": "LookTouchField"}]))
    joy = controls.add(Node("Move Joystick", rect((0, 0), (0.4, 0.8), (0, 0), (0, 0)), []))
    bg = joy.add(Node("Background", rect((0, 0), None, (260, 260), (260, 260)),
                      [image([0.9, 0.88, 0.8, 0.18], "ring", RaycastTarget=False)]))
    bg.add(Node("Handle", rect((0.5, 0.5), None, (0, 0), (110, 110)),
                [image([0.9, 0.88, 0.8, 0.35], "circle", RaycastTarget=False)]))
    joy.components.append({"type": "FloatingJoystick", "Background": joy.path + "/Background",
                           "Handle": joy.path + "/Background/Handle", "HandleRange": 1, "DeadZone": 0.05})
    c = controls.path + "/"
    controls.add(round_button("Jump Button", "Jump", (-150, 170), (170, 170), [pm("PlayerJump")],
                              extra=[{"type": "JumpButton"}]))
    # ControlButtonsSystem shows one of each pair by the player's state, however it changed.
    controls.add(round_button("Crouch Button", "Crouch", (-340, 110), (140, 140), [pm("PlayerCrouch")]))
    controls.add(round_button("Stand Button", "Stand", (-340, 110), (140, 140), [pm("PlayerStand")])).active = False
    controls.add(lantern_button("Lantern Button", True, [pm("FlashlightOff")]))
    controls.add(lantern_button("Lantern On Button", False, [pm("FlashlightOn")])).active = False
    controls.components.append({"type": "ControlButtonsSystem", "MyPlayerManager": PM,
                                "CrouchButton": c + "Crouch Button", "StandButton": c + "Stand Button",
                                "LanternOnButton": c + "Lantern Button", "LanternOffButton": c + "Lantern On Button"})
    controls.add(round_button("Rig Switch Button", "⟲", (-80, -80), (90, 90), [pm("PlayerJoystickSwitch")],
                              anchor=(1, 1)))
    # The places the two joysticks can take; the settings copy one of each onto the live ones.
    layout = controls.add(Node("Layout", stretch(), []))
    layout.add(Node("Move Left Rect", rect((0, 0), (0.4, 0.8), (0, 0), (0, 0)), []))
    layout.add(Node("Move Right Rect", rect((0.6, 0), (1, 0.8), (0, 0), (0, 0)), []))
    layout.add(Node("Look Left Rect", rect((0, 0), (0.6, 1), (0, 0), (0, 0)), []))
    layout.add(Node("Look Right Rect", rect((0.4, 0), (1, 1), (0, 0), (0, 0)), []))
    action_panel(canvas, game_manager=game_manager)

    # GameOverSystem freezes time while the panel is up and asks for the resume when it goes.
    over = canvas.add(Node("Game Over Panel", stretch(), [image([0.02, 0.0, 0.0, 0.88]), {"type": "GameOverSystem"},
                                                          modal(0)], active=False))
    over.add(Node("Title", rect((0.5, 0.5), None, (0, 260), (1400, 140)),
                  [label("You did not survive the night", 72, BLOOD, bold=True)]))
    over.add(Node("Subtitle", rect((0.5, 0.5), None, (0, 160), (1400, 60)), [label("Taken by", 38, ASH)]))
    icons = over.add(Node("Icons", rect((0.5, 0.5), None, (0, 20), (1500, 180)), []))
    names = [("Maid", "The maid"), ("Maid Curse", "The maid's curse"), ("Girl", "The girl"), ("Kotil", "Kotil"),
             ("Merged Bodies", "The merged bodies"), ("Queen of Curses", "The Queen of Curses")]
    for i, (obj, text) in enumerate(names):
        icon = icons.add(Node(obj, rect((0.5, 0.5), None, (-625 + 250 * i, 0), (220, 170)), [], active=False))
        icon.add(Node("Mark", rect((0.5, 1), None, (0, -50), (90, 90)), [image(BLOOD, "ring")]))
        icon.add(Node("Name", rect((0.5, 0), None, (0, 30), (240, 60)), [label(text, 26, BONE)]))
    over.add(button("Restart Button", "Restart", (-240, -220), (400, 100),
                    [event("Setting Manager", "SettingManager", "Restart")]))
    over.add(button("Menu Button", "Menu", (240, -220), (400, 100),
                    [event("Setting Manager", "SettingManager", "ExitSetting")]))
    if game_manager:
        # The first game opens this paused (tools/scenes/tutorial.py).
        tutorial.tutorial_panel(canvas)
    loading = canvas.add(Node("Loading Panel", stretch(), [image([0, 0, 0, 1]), modal(0)], active=False))
    loading.add(Node("Text", rect((0.5, 0.5), None, (0, 0), (900, 120)), [label("Loading...", 56, BONE)]))
    # The game-over panel takes pointers only while shown: its own canvas sits above the controls.
    return canvas
