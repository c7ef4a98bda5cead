"""The pause panel of the "Game" scene with its controls and sound panels, the night's music, and
the texts of the game-over panel (built with the HUD in player.py).
Used by build_game.py through game_nodes(parts)."""

from ui import ASH, BLOOD, BONE, Node, button, event, fix_slider_paths, image, label, modal, rect, slider, stretch

SETTING = "Setting Manager"

# English key -> the nine other languages (see translations.py), for the texts this part adds.
# The shared words (Controls, Sound, Save, Reset, Move, Look...) are in translations.TABLE.
TEXTS = {
    "Paused": ["已暂停", "En pause", "Pausiert", "In pausa", "一時停止中", "일시 정지", "Pausado", "Пауза", "En pausa"],
    "Resume": ["继续", "Reprendre", "Fortsetzen", "Riprendi", "再開", "계속하기", "Continuar", "Продолжить",
               "Continuar"],
    "Restart": ["重新开始", "Recommencer", "Neu starten", "Ricomincia", "やり直す", "다시 시작", "Reiniciar",
                "Начать заново", "Reiniciar"],
    "Menu": ["主菜单", "Menu", "Menü", "Menu", "メニュー", "메뉴", "Menu", "Меню", "Menú"],
    "Wake John": ["唤醒约翰", "Réveiller John", "John wecken", "Sveglia John", "ジョンを起こす", "존 깨우기",
                  "Acordar John", "Разбудить Джона", "Despertar a John"],
    "Used": ["已使用", "Utilisé", "Verbraucht", "Usato", "使用済み", "사용됨", "Usado", "Использовано", "Usado"],
    "Once per night": ["每晚一次", "Une fois par nuit", "Einmal pro Nacht", "Una volta per notte", "一晩に一度",
                       "하룻밤에 한 번", "Uma vez por noite", "Раз за ночь", "Una vez por noche"],
    "You did not survive the night": ["你没能熬过这一夜", "Vous n'avez pas survécu à la nuit",
                                      "Du hast die Nacht nicht überlebt", "Non sei sopravvissuto alla notte",
                                      "夜を生き延びられなかった", "당신은 밤을 버티지 못했습니다",
                                      "Você não sobreviveu à noite", "Вы не пережили эту ночь",
                                      "No sobreviviste a la noche"],
    "Taken by": ["夺走你性命的是", "Emporté par", "Geholt von", "Preso da", "あなたを奪ったもの", "당신을 데려간 것",
                 "Levado por", "Вас забрали", "Te llevó"],
    "The maid": ["女仆", "La servante", "Die Magd", "La domestica", "メイド", "하녀", "A criada", "Горничная",
                 "La criada"],
    "The maid's curse": ["女仆的诅咒", "La malédiction de la servante", "Der Fluch der Magd",
                         "La maledizione della domestica", "メイドの呪い", "하녀의 저주", "A maldição da criada",
                         "Проклятие горничной", "La maldición de la criada"],
    "The girl": ["女孩", "La fillette", "Das Mädchen", "La bambina", "少女", "소녀", "A menina", "Девочка", "La niña"],
    "Kotil": ["科蒂尔", "Kotil", "Kotil", "Kotil", "コティル", "코틸", "Kotil", "Котил", "Kotil"],
    "The merged bodies": ["融合之躯", "Les corps fusionnés", "Die verschmolzenen Körper", "I corpi fusi",
                          "融合した体", "융합된 몸들", "Os corpos fundidos", "Слившиеся тела",
                          "Los cuerpos fusionados"],
    "The Queen of Curses": ["诅咒女王", "La Reine des Malédictions", "Die Königin der Flüche",
                            "La Regina delle Maledizioni", "呪いの女王", "저주의 여왕", "A Rainha das Maldições",
                            "Королева проклятий", "La Reina de las Maldiciones"],
}

PANEL = "HUD/Pause Panel"
WINDOW = PANEL + "/Window"
CONTROLS = WINDOW + "/Controls Panel"
SOUND = WINDOW + "/Sound Panel"


def op(name):
    return event(SETTING, "SettingManager", name)


def switch(path, name):
    return event(path, "ActivationSwitch", name)


def controls_panel():
    c = Node("Controls Panel", rect((0.5, 0.5), None, (230, -30), (960, 680)), [{"type": "ActivationSwitch"}])
    c.add(Node("Sensitivity Label", rect((0.5, 1), None, (0, -40), (900, 60)), [label("Look sensitivity", 38, BONE)]))
    c.add(slider("Sensitivity Slider", (0, 220), (720, 44), value=0.2))
    c.add(Node("Layout Label", rect((0.5, 1), None, (0, -210), (900, 60)), [label("Joystick layout", 38, BONE)]))
    for side, x in [("Left", -220), ("Right", 220)]:
        box = c.add(Node(side + " Side", rect((0.5, 0.5), None, (x, 20), (360, 130)),
                         [image([0.12, 0.09, 0.1, 1], "rounded")]))
        for what in ["Move", "Look"]:
            box.add(Node("Joystick " + what + " " + side, stretch(10),
                         [label(what, 42, BLOOD, bold=True), {"type": "ActivationSwitch"}],
                         active=(what == "Move") == (side == "Left")))
    swap = [switch("%s/%s Side/Joystick %s %s" % (CONTROLS, s, w, s), "Toggle")
            for s in ["Left", "Right"] for w in ["Move", "Look"]]
    c.add(button("Swap Button", "Swap sides", (0, -110), (420, 80), swap, font=34))
    c.add(button("Save Button", "Save", (-220, -240), (380, 80), [op("ControlSettingSave")], font=34))
    c.add(button("Reset Button", "Reset", (220, -240), (380, 80), [op("ControlResetSetting")], font=34))
    return c


def sound_panel():
    s = Node("Sound Panel", rect((0.5, 0.5), None, (230, -30), (960, 680)), [{"type": "ActivationSwitch"}],
             active=False)
    y = 230
    for key, name in [("Game", "Game Sound"), ("Music", "Music Sound"), ("Footsteps", "Footsteps Sound"),
                      ("Breath", "Breath Sound")]:
        s.add(Node(name + " Label", rect((0.5, 0.5), None, (-290, y), (300, 60)), [label(key, 38, BONE, "MiddleRight")]))
        s.add(slider(name + " Slider", (150, y), (540, 44)))
        y -= 100
    s.add(button("Save Button", "Save", (-220, -240), (380, 80), [op("AudioSettingSave")], font=34))
    s.add(button("Reset Button", "Reset", (220, -240), (380, 80), [op("AudioResetSetting")], font=34))
    return s


def pause_panel():
    panel = Node("Pause Panel", stretch(), [image([0.0, 0.0, 0.0, 0.72]), {"type": "ActivationSwitch"}, modal(0)],
                 active=False)
    window = panel.add(Node("Window", rect((0.5, 0.5), None, (0, 0), (1540, 900)),
                            [image([0.045, 0.035, 0.04, 1], "rounded")]))
    window.add(Node("Title", rect((0.5, 1), None, (0, -70), (1400, 90)), [label("Paused", 56, BLOOD, bold=True)]))
    window.add(Node("Divider", rect((0.5, 0.5), None, (-255, -30), (4, 640)), [image([0.2, 0.1, 0.1, 1])]))
    x, w = -510, (420, 86)
    entries = [
        ("Resume Button", "Resume", [op("Resume"), switch(PANEL, "Hide")]),
        ("Controls Tab", "Controls", [switch(CONTROLS, "Show"), switch(SOUND, "Hide"), op("ControlSetting")]),
        ("Sound Tab", "Sound", [switch(SOUND, "Show"), switch(CONTROLS, "Hide"), op("AudioSetting")]),
        ("John Button", "Wake John", [op("JohnWakeUp")]),
        # The panel makes way for the loading panel below it.
        ("Restart Button", "Restart", [switch(PANEL, "Hide"), op("Restart")]),
        ("Menu Button", "Menu", [switch(PANEL, "Hide"), op("ExitSetting")]),
    ]
    y = 240
    for name, text, events in entries:
        b = window.add(button(name, text, (x, y), w, events, font=36, back=(name == "Resume Button")))
        if name == "John Button":
            b.add(Node("Hint", rect((0.5, 0), None, (0, -22), (420, 40)), [label("Once per night", 26, ASH)]))
            lock = b.add(Node("Lock", stretch(), [image([0.06, 0.045, 0.05, 1], "rounded")], active=False))
            lock.add(Node("Mark", rect((0, 0.5), None, (50, 0), (60, 70)), [label("✔", 40, BLOOD)]))
            lock.add(Node("Text", stretch(8), [label("Used", 36, ASH)]))
            y -= 40
        y -= 104
    window.add(controls_panel())
    window.add(sound_panel())
    return panel


def _insert_before(canvas, node, name):
    """Adds `node` to the canvas drawn (and hit) below the child called `name`."""
    canvas.add(node)
    names = [c.name for c in canvas.children]
    if name in names:
        canvas.children.remove(node)
        canvas.children.insert(names.index(name), node)


def game_nodes(parts):
    """Adds to parts.canvas / parts.setting; returns (scene roots, Game Manager fields)."""
    canvas = parts.canvas
    # Left of the book button (-200) and the rig switch (-80) in the top-right corner.
    # Also the back action while nothing covers the game: Esc (or the back key) pauses it.
    pause_button = button("Pause Button", "II", (-330, -80), (90, 90),
                          [switch(PANEL, "Show"), op("Setting"), op("ControlSetting"), op("AudioSetting")],
                          anchor=(1, 1), font=34, color=(0.08, 0.06, 0.07, 0.55), back=True)
    pause_button.components[0]["Sprite"] = "circle"
    # The button lies below the game-over panel and the tutorial, which cover it while they are up;
    # the panel lies over everything else on the HUD (the book's button too) while the game is paused.
    _insert_before(canvas, pause_button, "Game Over Panel")
    canvas.add(pause_panel())
    fix_slider_paths(canvas)

    music = Node("Night Music", None, [{"type": "AudioSource", "Clip": "drone", "Loop": True, "PlayOnAwake": True,
                                        "Volume": 0.8, "Group": "Music"}])
    setting = parts.setting.components[0]
    setting.update({
        "JohnWakeUpLock": WINDOW + "/John Button/Lock",
        "Tutorial": "HUD/Tutorial",
        "JoystickRotationSensitivitySlider": CONTROLS + "/Sensitivity Slider",
        "JoystickMoveRight": CONTROLS + "/Right Side/Joystick Move Right",
        "JoystickLookRight": CONTROLS + "/Right Side/Joystick Look Right",
        "JoystickMoveLeft": CONTROLS + "/Left Side/Joystick Move Left",
        "JoystickLookLeft": CONTROLS + "/Left Side/Joystick Look Left",
        "MusicAudioSource": [music.path],
        "GameSoundSlider": SOUND + "/Game Sound Slider",
        "MusicSoundSlider": SOUND + "/Music Sound Slider",
        "FootstepsSoundSlider": SOUND + "/Footsteps Sound Slider",
        "BreathSoundSlider": SOUND + "/Breath Sound Slider",
    })
    return [music], {"PauseButton": "HUD/Pause Button", "ResumeButton": WINDOW + "/Resume Button"}
