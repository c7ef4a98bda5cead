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
from ending import ending_set, write_content
from news import NEWS_TEXTS, add_news, add_update_notice

CONTENT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
SCENES = os.path.join(CONTENT, "scenes")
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
                    [label("One night. One house. One way out.", 40, ASH, "MiddleLeft")]))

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
    # What each part of the crew made, under its role.
    "The night, the house and its curses": ["夜晚、宅邸与它的诅咒", "La nuit, la maison et ses malédictions",
                                            "Die Nacht, das Haus und seine Flüche",
                                            "La notte, la casa e le sue maledizioni", "夜と館とその呪い",
                                            "밤, 저택, 그리고 그 저주", "A noite, a casa e suas maldições",
                                            "Ночь, дом и его проклятия", "La noche, la casa y sus maldiciones"],
    "The engine, the maid and the Book of Curses": ["引擎、女仆与诅咒之书",
                                                    "Le moteur, la servante et le Livre des Malédictions",
                                                    "Die Engine, die Magd und das Buch der Flüche",
                                                    "Il motore, la domestica e il Libro delle Maledizioni",
                                                    "エンジン、メイド、呪いの書", "엔진, 하녀, 그리고 저주의 책",
                                                    "O motor, a criada e o Livro das Maldições",
                                                    "Движок, горничная и Книга проклятий",
                                                    "El motor, la criada y el Libro de las Maldiciones"],
    "Rooms, lamplight and shadow": ["房间、灯光与阴影", "Les pièces, la lueur des lampes et l'ombre",
                                    "Zimmer, Lampenlicht und Schatten", "Stanze, luce delle lampade e ombra",
                                    "部屋と灯りと影", "방, 등불, 그리고 그림자", "Quartos, luz de lampião e sombra",
                                    "Комнаты, свет ламп и тени", "Habitaciones, luz de lámpara y sombra"],
    "Footsteps, breath and the Gate's hum": ["脚步、呼吸与诅咒之门的低鸣",
                                             "Les pas, le souffle et le bourdonnement de la Porte",
                                             "Schritte, Atem und das Summen des Tors",
                                             "Passi, respiro e il ronzio del Cancello", "足音、息づかい、門のうなり",
                                             "발소리, 숨소리, 그리고 문의 울림", "Passos, respiração e o zumbido do Portão",
                                             "Шаги, дыхание и гул Врат", "Pasos, respiración y el zumbido de la Puerta"],
    "Ten languages, one night": ["十种语言，一个夜晚", "Dix langues, une nuit", "Zehn Sprachen, eine Nacht",
                                 "Dieci lingue, una notte", "十の言語、ひとつの夜", "열 개의 언어, 하룻밤",
                                 "Dez línguas, uma noite", "Десять языков, одна ночь", "Diez idiomas, una noche"],
    "Every door opened, every night survived": ["打开每一扇门，熬过每一个夜晚", "Chaque porte ouverte, chaque nuit survécue",
                                                "Jede Tür geöffnet, jede Nacht überlebt",
                                                "Ogni porta aperta, ogni notte superata",
                                                "すべての扉を開け、すべての夜を生き延びた", "모든 문을 열고, 모든 밤을 견디다",
                                                "Cada porta aberta, cada noite sobrevivida",
                                                "Каждая дверь открыта, каждая ночь пережита",
                                                "Cada puerta abierta, cada noche superada"],
    "Thank you for surviving the night.": ["感谢你熬过了这一夜。", "Merci d'avoir survécu à la nuit.",
                                           "Danke, dass du die Nacht überlebt hast.",
                                           "Grazie per essere sopravvissuto alla notte.",
                                           "夜を生き延びてくれてありがとう。", "밤을 견뎌 주셔서 감사합니다.",
                                           "Obrigado por sobreviver à noite.", "Спасибо, что пережили эту ночь.",
                                           "Gracias por sobrevivir a la noche."],
    "Menu": ["主菜单", "Menu", "Menü", "Menu", "メニュー", "메뉴", "Menu", "Меню", "Menú"],
}

CREDITS = [("Design and writing", "The night, the house and its curses"),
           ("Programming", "The engine, the maid and the Book of Curses"),
           ("Art and the house", "Rooms, lamplight and shadow"),
           ("Sound and music", "Footsteps, breath and the Gate's hum"),
           ("Translation", "Ten languages, one night"),
           ("Testing", "Every door opened, every night survived")]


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
    for role, credit in CREDITS:
        credits.add(Node(role, rect((0.5, 1), None, (-30, y), (600, 56), (1, 0.5)),
                         [label(role, 34, ASH, "MiddleRight", BestFit=True, BestFitMinSize=20)]))
        credits.add(Node(role + " Name", rect((0.5, 1), None, (30, y), (900, 56), (0, 0.5)),
                         [label(credit, 34, BONE, "MiddleLeft", BestFit=True, BestFitMinSize=20)]))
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
    ending, windows = ending_set()
    manager = Node(END, None, [{
        "type": "EndManager",
        "AllGameObjects": [ending.path, captions.path],
        "EndAnimation": ending.path,
        "CreditsList": credits.path,
        "Loading": "Canvas/Loading Panel",
    }])
    # Dawn through mist: a cool sky light, a haze that swallows the far trees, the night's look.
    settings = Node("Render Settings", None, [{
        "type": "RenderSettings", "AmbientColor": [0.34, 0.36, 0.46, 1], "HemisphereAmbient": True,
        "AmbientGroundColor": [0.14, 0.14, 0.12, 1], "Fog": True, "FogMode": "Exponential", "FogDensity": 0.02,
        "FogColor": [0.38, 0.4, 0.48, 1], "Exposure": 1.3, "BloomStrength": 0.7, "BloomThreshold": 1.0,
        "Vignette": 0.32, "Grain": 0.03}])
    write_content(CONTENT, windows)
    return [manager, localization, settings, ending, canvas]



def main():
    write_scene(os.path.join(SCENES, "Menu.json"), "Menu", build_menu())
    write_scene(os.path.join(SCENES, "Logo.json"), "Logo", build_logo())
    write_scene(os.path.join(SCENES, "End.json"), "End", build_end())


if __name__ == "__main__":
    main()
