#!/usr/bin/env python3
"""Writes the front end's scene files: content/scenes/Logo.json, Menu.json and End.json (the Story scene
is tools/story/build_story.py's, the Game scene tools/scenes/build_game.py's). Run from the repository root:
    python3 tools/scenes/build_front_end.py
The scene files are what the game loads; this tool only saves typing them by hand."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui import (ASH, BLOOD, BONE, INK, Node, button, event, fix_slider_paths, image, label, mesh, modal, rect,
                slider, stretch, write_scene)
from translations import LANGUAGES, NATIVE_NAMES, english, table_entries
from news import NEWS_TEXTS, add_news, add_update_notice

SCENES = os.path.join(os.path.dirname(__file__), "..", "..", "content", "scenes")
MENU = "Menu Manager"
LOC = "Localization"


def switch(path, op):
    return event(path, "ActivationSwitch", op)


def menu_op(op):
    return event(MENU, "MenuManager", op)


def panel(name, size=(1100, 820), active=False, title=None):
    p = Node(name, rect((0.5, 0.5), None, (0, 0), size), [image([0.06, 0.045, 0.05, 1], "rounded"),
                                                          {"type": "ActivationSwitch"}, modal()], active=active)
    # A dark-red rim lifts the panel off the dimmed menu behind it.
    p.add(Node("Rim", stretch(-3), [image([0.42, 0.06, 0.07, 0.85], "outline", RaycastTarget=False)]))
    if title:
        p.add(Node("Title", rect((0.5, 1), None, (0, -70), (size[0] - 80, 90)), [label(title, 56, BLOOD, bold=True)]))
    return p


def loading_panel():
    p = Node("Loading Panel", stretch(), [image([0, 0, 0, 1]), {"type": "ActivationSwitch"}, modal(0)],
             active=False)
    p.add(Node("Text", rect((0.5, 0.5), None, (0, 0), (900, 120)), [label("Loading...", 56, BONE)]))
    return p


def localize(root, manager_path, table=None):
    """Connects every label whose text is a table key; returns the connection paths."""
    from translations import TABLE
    table = TABLE if table is None else table
    paths = []
    for n in root.walk():
        for c in list(n.components):
            if c.get("type") == "Label" and (c["Text"] in table or c.get("Key")):
                key = c.pop("Key", None) or c["Text"]
                c["Text"] = english(key)
                n.components.append({"type": "LocalizationConnection", "localizationManager": manager_path,
                                     "MyText": n.path, "DefaultValue": key})
                paths.append(n.path)
    return paths


def build_menu():
    canvas = Node("Canvas", None, [{"type": "Canvas", "ReferenceResolution": [1920, 1080],
                                    "MatchWidthOrHeight": 0.5}, {"type": "InputReceiver"}])
    canvas.add(Node("Background", stretch(), [image([0.035, 0.025, 0.03, 1])]))
    canvas.add(Node("Glow", rect((0, 0), (1, 0.6), (0, 0), (0, 0), (0.5, 0)),
                    [image([0.35, 0.02, 0.03, 0.55], "gradient")]))
    canvas.add(Node("Title", rect((0, 1), None, (120, -170), (1500, 170), (0, 0.5)),
                    [label("MARROWMERE", 132, BLOOD, "MiddleLeft", bold=True, Wrap=False)]))
    canvas.add(Node("Tagline", rect((0, 1), None, (128, -262), (1100, 60), (0, 0.5)),
                    [label("· · ·", 40, ASH, "MiddleLeft")]))

    main = canvas.add(Node("Main Menu", rect((0, 0.5), None, (120, -90), (560, 760), (0, 0.5))))
    y = 280
    entries = [
        ("Story Button", "Story", [menu_op("PlayStory")]),
        ("Play Button", "Play", [switch("Canvas/Difficulty Panel", "Show")]),
        ("Settings Button", "Settings", [switch("Canvas/Settings Panel", "Show"), menu_op("Setting"),
                                         menu_op("ControlSetting"), menu_op("AudioSetting")]),
        ("Language Button", "Language", [switch("Canvas/Language Panel", "Show")]),
        ("Info Button", "Info", [switch("Canvas/Info Panel", "Show")]),
        ("Exit Button", "Exit", [menu_op("ExitSetting")]),
    ]
    for name, text, events in entries:
        main.add(button(name, text, (280, y), (520, 100), events))
        y -= 120

    # Difficulty choice with the finished marks.
    diff = canvas.add(panel("Difficulty Panel", (1000, 860), title="Choose the night"))
    y = 190
    for mode in ["Easy", "Normal", "Hard", "Deadly"]:
        b = diff.add(button(mode + " Button", None, (0, y), (760, 112), [menu_op("PlayMode" + mode)]))
        b.add(Node("Text", rect((0, 0.5), None, (40, 0), (420, 100), (0, 0.5)), [label(mode, 48, BONE, "MiddleLeft")]))
        done = b.add(Node(mode + " Done", rect((1, 0.5), None, (-30, 0), (300, 100), (1, 0.5)), []))
        done.add(Node("Mark", rect((0, 0.5), None, (0, 0), (60, 80), (0, 0.5)), [label("✔", 48, BLOOD)]))
        done.add(Node("Text", rect((1, 0.5), None, (0, 0), (240, 80), (1, 0.5)),
                      [label("Finished", 34, ASH, "MiddleRight")]))
        y -= 132
    diff.add(button("Back Button", "Back", (0, -350), (360, 86), [switch("Canvas/Difficulty Panel", "Hide")],
                    back=True, font=36))

    # Settings: controls and sound.
    settings = canvas.add(panel("Settings Panel", (1280, 900), title="Settings"))
    settings.add(button("Controls Tab", "Controls", (-220, 290), (400, 80),
                        [switch("Canvas/Settings Panel/Controls Panel", "Show"),
                         switch("Canvas/Settings Panel/Sound Panel", "Hide"), menu_op("ControlSetting")], font=36))
    settings.add(button("Sound Tab", "Sound", (220, 290), (400, 80),
                        [switch("Canvas/Settings Panel/Sound Panel", "Show"),
                         switch("Canvas/Settings Panel/Controls Panel", "Hide"), menu_op("AudioSetting")], font=36))

    controls = settings.add(Node("Controls Panel", rect((0.5, 0.5), None, (0, -40), (1180, 560)),
                                 [{"type": "ActivationSwitch"}]))
    controls.add(Node("Sensitivity Label", rect((0.5, 1), None, (0, -30), (1000, 60)),
                      [label("Look sensitivity", 38, BONE)]))
    controls.add(slider("Sensitivity Slider", (0, 180), (760, 44), value=0.2))
    controls.add(Node("Layout Label", rect((0.5, 1), None, (0, -190), (1000, 60)), [label("Joystick layout", 38, BONE)]))
    for side, x in [("Left", -250), ("Right", 250)]:
        box = controls.add(Node(side + " Side", rect((0.5, 0.5), None, (x, -20), (380, 130)),
                                [image([0.12, 0.09, 0.1, 1], "rounded")]))
        for what in ["Move", "Look"]:
            box.add(Node("Joystick " + what + " " + side, stretch(10), [label(what, 42, BLOOD, bold=True),
                                                                        {"type": "ActivationSwitch"}],
                         active=(what == "Move") == (side == "Left")))
    swap = [switch("Canvas/Settings Panel/Controls Panel/%s Side/Joystick %s %s" % (s, w, s), "Toggle")
            for s in ["Left", "Right"] for w in ["Move", "Look"]]
    controls.add(button("Swap Button", "Swap sides", (0, -140), (420, 80), swap, font=34))
    controls.add(button("Save Button", "Save", (-230, -240), (400, 80), [menu_op("ControlSettingSave")], font=34))
    controls.add(button("Reset Button", "Reset", (230, -240), (400, 80), [menu_op("ControlResetSetting")], font=34))

    sound = settings.add(Node("Sound Panel", rect((0.5, 0.5), None, (0, -40), (1180, 560)),
                              [{"type": "ActivationSwitch"}], active=False))
    y = 210
    for key, name in [("Game", "Game Sound"), ("Music", "Music Sound"), ("Footsteps", "Footsteps Sound"),
                      ("Breath", "Breath Sound")]:
        sound.add(Node(name + " Label", rect((0.5, 0.5), None, (-330, y), (380, 60), (0.5, 0.5)),
                       [label(key, 38, BONE, "MiddleRight")]))
        sound.add(slider(name + " Slider", (170, y), (560, 44)))
        y -= 100
    sound.add(button("Save Button", "Save", (-230, -240), (400, 80), [menu_op("AudioSettingSave")], font=34))
    sound.add(button("Reset Button", "Reset", (230, -240), (400, 80), [menu_op("AudioResetSetting")], font=34))
    settings.add(button("Close Button", "Close", (0, -390), (360, 80),
                        [menu_op("Resume"), switch("Canvas/Settings Panel", "Hide")], back=True, font=34))

    # Languages, each named in itself, with the mark of the chosen one.
    langs = canvas.add(panel("Language Panel", (1200, 900), title="Language"))
    icons = {}
    for i, (lang, native) in enumerate(zip(LANGUAGES, NATIVE_NAMES)):
        col, row = i % 2, i // 2
        b = langs.add(button(lang + " Button", None, (-270 + 540 * col, 230 - row * 118), (500, 100),
                             [event(LOC, "LocalizationManager", lang)]))
        b.add(Node("Text", rect((0, 0.5), None, (40, 0), (380, 90), (0, 0.5)), [label(native, 42, BONE, "MiddleLeft")]))
        icon = b.add(Node(lang + " Select Icon", rect((1, 0.5), None, (-30, 0), (70, 80), (1, 0.5)),
                          [label("✔", 46, BLOOD)], active=(lang == "English")))
        icons[lang + "SelectIcon"] = icon.path
    langs.add(button("Close Button", "Close", (0, -380), (360, 80), [switch("Canvas/Language Panel", "Hide")],
                     back=True, font=34))

    info = canvas.add(panel("Info Panel", (1200, 860), title="Info"))
    info.add(Node("Info Text", rect((0.5, 0.5), None, (0, 110), (1000, 300)),
                  [label("Info text", 36, BONE, "MiddleCenter", Key="Info text")]))
    info.add(button("Website Button", "Website", (-360, -150), (330, 86), [menu_op("Info")], font=32))
    info.add(button("Privacy Button", "Privacy policy", (0, -150), (330, 86), [menu_op("PrivacyPolicy")], font=30))
    info.add(button("Bug Report Button", "Report a bug", (360, -150), (330, 86), [menu_op("BugReport")], font=30))
    info.add(button("Back Button", "Back", (0, -320), (360, 80), [switch("Canvas/Info Panel", "Hide")], back=True,
                    font=34))
    news = add_news(canvas, panel)
    canvas.add(loading_panel())
    block = add_update_notice(canvas)
    fix_slider_paths(canvas)

    from translations import TABLE
    table = dict(TABLE)
    table.update(NEWS_TEXTS)
    connections = localize(canvas, LOC, table)
    localization = Node(LOC, None, [{
        "type": "LocalizationManager",
        "AllLanguageSelectIcon": icons,
        "AllLocalizationID": table_entries(list(table.keys()), table),
        "AllLocalizationConnection": connections,
    }])
    d = "Canvas/Difficulty Panel/"
    s = "Canvas/Settings Panel/"
    c = s + "Controls Panel/"
    manager = Node(MENU, None, [{
        "type": "MenuManager",
        "Loading": "Canvas/Loading Panel",
        "PlayButton": "Canvas/Main Menu/Play Button",
        "StoryButton": "Canvas/Main Menu/Story Button",
        "LanguagePanel": "Canvas/Language Panel",
        "EasyDone": d + "Easy Button/Easy Done",
        "NormalDone": d + "Normal Button/Normal Done",
        "HardDone": d + "Hard Button/Hard Done",
        "DeadlyDone": d + "Deadly Button/Deadly Done",
        "JoystickRotationSensitivitySlider": c + "Sensitivity Slider",
        "JoystickMoveRight": c + "Right Side/Joystick Move Right",
        "JoystickLookRight": c + "Right Side/Joystick Look Right",
        "JoystickMoveLeft": c + "Left Side/Joystick Move Left",
        "JoystickLookLeft": c + "Left Side/Joystick Look Left",
        "GameSoundSlider": s + "Sound Panel/Game Sound Slider",
        "MusicSoundSlider": s + "Sound Panel/Music Sound Slider",
        "FootstepsSoundSlider": s + "Sound Panel/Footsteps Sound Slider",
        "BreathSoundSlider": s + "Sound Panel/Breath Sound Slider",
        "InfoText": "Canvas/Info Panel/Info Text",
    }])
    music = Node("Menu Music", None, [{"type": "AudioSource", "Clip": "menu_ambience", "Loop": True,
                                       "PlayOnAwake": True, "Volume": 0.8, "Group": "Music"}])
    return [manager, localization, news, block, music, canvas]


def build_logo():
    canvas = Node("Canvas", None, [{"type": "Canvas", "ReferenceResolution": [1920, 1080],
                                    "MatchWidthOrHeight": 0.5}])
    canvas.add(Node("Background", stretch(), [image([0, 0, 0, 1])]))
    logo = canvas.add(Node("Logo", rect((0.5, 0.5), None, (0, 0), (1400, 700)),
                           [{"type": "ClipPlayer", "Clips": ["Logo"], "DefaultClip": "Logo",
                             "PlayAutomatically": False}]))
    logo.add(Node("Eye", rect((0.5, 0.5), None, (0, 120), (260, 260)), [image([0.62, 0.05, 0.06, 0], "ring")]))
    logo.add(Node("Pupil", rect((0.5, 0.5), None, (0, 120), (70, 70)), [image([0.86, 0.82, 0.74, 0], "circle")]))
    logo.add(Node("Title", rect((0.5, 0.5), None, (0, -120), (1400, 160)),
                  [label("MARROWMERE", 120, [0.86, 0.82, 0.74, 0], bold=True)]))
    logo.add(Node("Sting", None, [{"type": "AudioSource", "Clip": "logo_sting", "PlayOnAwake": True,
                                   "Volume": 0.9, "Group": "Effects"}]))
    canvas.add(loading_panel())
    manager = Node("Logo Manager", None, [{"type": "LogoManager", "MyLogoAnimation": "Canvas/Logo",
                                           "Loading": "Canvas/Loading Panel"}])
    return [manager, canvas]


# --- the ending -------------------------------------------------------------------------------

END = "End Manager"

# English key -> the nine other languages (see translations.py): the ending's captions and credits.
END_TEXTS = {
    "The Gate of Curses is shut.": ["诅咒之门已经关闭。", "La Porte des Malédictions est close.",
                                    "Das Tor der Flüche ist verschlossen.", "Il Cancello delle Maledizioni è chiuso.",
                                    "呪いの門は閉ざされた。", "저주의 문이 닫혔다.", "O Portão das Maldições está fechado.",
                                    "Врата проклятий закрыты.", "La Puerta de las Maldiciones está cerrada."],
    "Dawn breaks over Marrowmere.": ["黎明降临马罗米尔。", "L'aube se lève sur Marrowmere.",
                                     "Über Marrowmere bricht der Morgen an.", "L'alba sorge su Marrowmere.",
                                     "マロウミアに夜明けが訪れる。", "마로우미어에 새벽이 밝아온다.",
                                     "O dia nasce sobre Marrowmere.", "Над Марроумиром встаёт рассвет.",
                                     "Amanece sobre Marrowmere."],
    "Credits": ["制作人员", "Générique", "Mitwirkende", "Riconoscimenti", "クレジット", "크레딧", "Créditos",
                "Титры", "Créditos"],
    "Design and writing": ["设计与剧本", "Conception et écriture", "Design und Texte", "Design e testi",
                           "デザインとシナリオ", "디자인 및 시나리오", "Design e roteiro", "Дизайн и сценарий",
                           "Diseño y guion"],
    "Programming": ["程序", "Programmation", "Programmierung", "Programmazione", "プログラム", "프로그래밍",
                    "Programação", "Программирование", "Programación"],
    "Art and the house": ["美术与宅邸", "Graphismes et la maison", "Grafik und das Haus", "Grafica e la casa",
                          "アートと館", "아트와 저택", "Arte e a casa", "Графика и дом", "Arte y la casa"],
    "Sound and music": ["音效与音乐", "Son et musique", "Ton und Musik", "Suoni e musica", "サウンドと音楽",
                        "사운드 및 음악", "Som e música", "Звук и музыка", "Sonido y música"],
    "Translation": ["翻译", "Traduction", "Übersetzung", "Traduzione", "翻訳", "번역", "Tradução", "Перевод",
                    "Traducción"],
    "Testing": ["测试", "Tests", "Tests", "Test", "テスト", "테스트", "Testes", "Тестирование", "Pruebas"],
    "The Marrowmere team": ["Marrowmere 团队", "L'équipe Marrowmere", "Das Marrowmere-Team", "Il team di Marrowmere",
                            "Marrowmere チーム", "Marrowmere 팀", "A equipe Marrowmere", "Команда Marrowmere",
                            "El equipo de Marrowmere"],
    "Thank you for surviving the night.": ["感谢你熬过了这一夜。", "Merci d'avoir survécu à la nuit.",
                                           "Danke, dass du die Nacht überlebt hast.",
                                           "Grazie per essere sopravvissuto alla notte.",
                                           "夜を生き延びてくれてありがとう。", "밤을 견뎌 주셔서 감사합니다.",
                                           "Obrigado por sobreviver à noite.", "Спасибо, что пережили эту ночь.",
                                           "Gracias por sobrevivir a la noche."],
    "Menu": ["主菜单", "Menu", "Menü", "Menu", "メニュー", "메뉴", "Menu", "Меню", "Menú"],
}

CREDIT_ROLES = ["Design and writing", "Programming", "Art and the house", "Sound and music", "Translation", "Testing"]


def ending_set():
    """The 3D ending: the house at the end of the night, the Gate's light dying, the sun coming up.
    Its clip (content/animations/EndDawn.json) animates the children by these names."""
    root = Node("Ending", None, [{"type": "ClipPlayer", "Clips": ["EndDawn"], "DefaultClip": "EndDawn",
                                  "PlayAutomatically": False}])
    cam = root.add(Node("Camera", None, [
        {"type": "Camera", "FieldOfView": 55, "NearClip": 0.1, "FarClip": 150, "BackgroundColor": [0.01, 0.01, 0.03, 1]},
        {"type": "AudioListener"}], tag="MainCamera"))
    cam.position = (0, 1.7, -10)
    cam.rotation = (-6, 0, 0)
    root.add(mesh("Sky", "quad", "house-flame", (0, 22, 80), (260, 120, 1)))
    root.add(mesh("Sun", "sphere", "house-bulb", (-40, -9, 70), (6, 6, 6)))
    sun_light = root.add(Node("Sun Light", None, [{"type": "Light", "Type": "Directional",
                                                   "Color": [1.0, 0.78, 0.55, 1], "Intensity": 0.0}]))
    sun_light.rotation = (28, 25, 0)  # from over the left shoulder onto the front
    moon = root.add(Node("Night Light", None, [{"type": "Light", "Type": "Directional",
                                                "Color": [0.45, 0.5, 0.75, 1], "Intensity": 0.35}]))
    moon.rotation = (40, -30, 0)
    ground = root.add(mesh("Ground", "box", "house-stone", (0, -0.1, 20), (160, 0.2, 120), tint=[0.3, 0.38, 0.26, 1]))
    ground.components[0]["TextureScale"] = [0.2, 0.2]
    root.add(mesh("Path", "box", "house-stone", (0, 0.01, 2), (2.2, 0.04, 13), tint=[0.55, 0.5, 0.45, 1]))
    for i, (x, z, h) in enumerate([(-9, 19, 6), (12, 18, 7), (-18, 4, 5), (16, 7, 5.5), (-24, 30, 8)]):
        root.add(mesh("Tree %d" % (i + 1), "cone", "house-wood-dark", (x, h / 2, z), (2.4, h, 2.4),
                      tint=[0.18, 0.26, 0.16, 1]))

    house = root.add(Node("House", None, []))
    house.add(mesh("Walls", "box", "house-brick", (0, 3, 12), (12, 6, 7)))
    front = house.add(mesh("Roof Front", "wedge", "house-wood-dark", (0, 7.2, 10.25), (12.8, 2.4, 3.5)))
    back = house.add(mesh("Roof Back", "wedge", "house-wood-dark", (0, 7.2, 13.75), (12.8, 2.4, 3.5)))
    back.rotation = (0, 180, 0)
    house.add(mesh("Chimney", "box", "house-brick", (3.8, 8.2, 12.6), (0.9, 2.6, 0.9)))
    house.add(mesh("Door", "box", "house-red-door", (0, 1.3, 8.46), (1.6, 2.6, 0.1)))
    windows = house.add(Node("Windows", None, []))
    spots = [(-4, 1.8), (-2.3, 1.8), (2.3, 1.8), (4, 1.8), (-4, 4.4), (-1.4, 4.4), (1.4, 4.4), (4, 4.4)]
    for i, (x, y) in enumerate(spots):
        windows.add(mesh("Window %d" % (i + 1), "quad", "lamp-glow", (x, y, 8.44), (1.1, 1.4, 1)))
        house.add(mesh("Frame %d" % (i + 1), "box", "house-wood-dark", (x, y, 8.47), (1.3, 1.6, 0.05)))

    gate = root.add(Node("Gate", None, []))
    for side, x in (("Left", -1.5), ("Right", 1.5)):
        gate.add(mesh(side + " Post", "cylinder", "house-red-door", (x, 1.8, 2), (0.35, 3.6, 0.35)))
    gate.add(mesh("Lintel", "box", "house-red-door", (0, 3.75, 2), (3.7, 0.4, 0.5)))
    gate.add(mesh("Portal", "quad", "house-flame", (0, 1.8, 2), (2.6, 3.4, 1), tint=[1, 0.25, 0.2, 1]))
    glow = gate.add(Node("Glow", None, [{"type": "Light", "Type": "Point", "Color": [1, 0.15, 0.1, 1],
                                         "Intensity": 6, "Range": 12}]))
    glow.position = (0, 1.8, 1.2)
    root.add(Node("Music", None, [{"type": "AudioSource", "Clip": "menu_ambience", "Loop": True,
                                   "PlayOnAwake": True, "Volume": 0.7, "Group": "Music"}]))
    return root


def build_end():
    canvas = Node("Canvas", None, [{"type": "Canvas", "ReferenceResolution": [1920, 1080],
                                    "MatchWidthOrHeight": 0.5}, {"type": "InputReceiver"}])
    # The captions have their own clip, started with the scene, alongside the 3D one.
    captions = canvas.add(Node("Ending Captions", stretch(), [{"type": "ClipPlayer", "Clips": ["EndCaptions"],
                                                                "DefaultClip": "EndCaptions",
                                                                "PlayAutomatically": True}]))
    clear = [0.86, 0.82, 0.74, 0]
    captions.add(Node("Line 1", rect((0.5, 0), None, (0, 170), (1600, 90)),
                      [label("The Gate of Curses is shut.", 58, clear, RaycastTarget=False)]))
    captions.add(Node("Line 2", rect((0.5, 0), None, (0, 170), (1600, 90)),
                      [label("Dawn breaks over Marrowmere.", 58, clear, RaycastTarget=False)]))

    credits = canvas.add(Node("Credits", stretch(), [image([0.03, 0.02, 0.025, 1])], active=False))
    credits.add(Node("Glow", rect((0, 0), (1, 0.5), (0, 0), (0, 0), (0.5, 0)),
                     [image([0.45, 0.18, 0.08, 0.35], "gradient")]))
    credits.add(Node("Title", rect((0.5, 1), None, (0, -120), (1400, 140)),
                     [label("MARROWMERE", 110, BLOOD, bold=True, Wrap=False)]))
    credits.add(Node("Heading", rect((0.5, 1), None, (0, -215), (1000, 60)), [label("Credits", 44, ASH)]))
    y = -300
    for role in CREDIT_ROLES:
        credits.add(Node(role, rect((0.5, 1), None, (-30, y), (700, 56), (1, 0.5)),
                         [label(role, 36, ASH, "MiddleRight")]))
        credits.add(Node(role + " Name", rect((0.5, 1), None, (30, y), (700, 56), (0, 0.5)),
                         [label("The Marrowmere team", 36, BONE, "MiddleLeft")]))
        y -= 66
    credits.add(Node("Thanks", rect((0.5, 1), None, (0, y - 40), (1400, 60)),
                     [label("Thank you for surviving the night.", 40, BONE)]))
    credits.add(button("Menu Button", "Menu", (0, 110), (420, 96), [event(END, "EndManager", "Menu")],
                       anchor=(0.5, 0), back=True))
    canvas.add(loading_panel())

    from translations import TABLE
    table = dict(TABLE)
    table.update(END_TEXTS)
    connections = localize(canvas, LOC, table)
    localization = Node(LOC, None, [{
        "type": "LocalizationManager",
        "AllLocalizationID": table_entries(list(table.keys()), table),
        "AllLocalizationConnection": connections,
    }])
    ending = ending_set()
    manager = Node(END, None, [{
        "type": "EndManager",
        "AllGameObjects": [ending.path, captions.path],
        "EndAnimation": ending.path,
        "CreditsList": credits.path,
        "Loading": "Canvas/Loading Panel",
    }])
    settings = Node("Render Settings", None, [{"type": "RenderSettings", "AmbientColor": [0.16, 0.15, 0.2, 1],
                                               "Fog": False}])
    return [manager, localization, settings, ending, canvas]



def main():
    write_scene(os.path.join(SCENES, "Menu.json"), "Menu", build_menu())
    write_scene(os.path.join(SCENES, "Logo.json"), "Logo", build_logo())
    write_scene(os.path.join(SCENES, "End.json"), "End", build_end())


if __name__ == "__main__":
    main()
