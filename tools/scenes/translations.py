"""The front end's translation table: English key -> the other nine languages, in the game's
language order (Chinese, French, German, Italian, Japanese, Korean, Portuguese, Russian, Spanish)."""

LANGUAGES = ["English", "Chinese", "French", "German", "Italian", "Japanese", "Korean", "Portuguese", "Russian",
             "Spanish"]

# How each language names itself on the language panel.
NATIVE_NAMES = ["English", "中文", "Français", "Deutsch", "Italiano", "日本語", "한국어", "Português", "Русский",
                "Español"]

TABLE = {
    "One night. One house. One way out.": ["一夜。一宅。一条生路。", "Une nuit. Une maison. Une seule issue.",
                                           "Eine Nacht. Ein Haus. Ein Ausweg.",
                                           "Una notte. Una casa. Una sola via d'uscita.", "一夜。一軒の家。出口はひとつ。",
                                           "하룻밤. 한 채의 집. 단 하나의 출구.", "Uma noite. Uma casa. Uma só saída.",
                                           "Одна ночь. Один дом. Один выход.", "Una noche. Una casa. Una sola salida."],
    "Story": ["故事", "Histoire", "Geschichte", "Storia", "ストーリー", "스토리", "História", "История", "Historia"],
    "Play": ["开始游戏", "Jouer", "Spielen", "Gioca", "プレイ", "플레이", "Jogar", "Играть", "Jugar"],
    "Settings": ["设置", "Paramètres", "Einstellungen", "Impostazioni", "設定", "설정", "Configurações", "Настройки",
                 "Ajustes"],
    "Language": ["语言", "Langue", "Sprache", "Lingua", "言語", "언어", "Idioma", "Язык", "Idioma"],
    "Info": ["信息", "Infos", "Info", "Info", "情報", "정보", "Info", "Инфо", "Info"],
    "Exit": ["退出", "Quitter", "Beenden", "Esci", "終了", "종료", "Sair", "Выход", "Salir"],
    "Choose the night": ["选择你的夜晚", "Choisissez la nuit", "Wähle die Nacht", "Scegli la notte", "夜を選べ",
                         "밤을 선택하세요", "Escolha a noite", "Выберите ночь", "Elige la noche"],
    "Easy": ["简单", "Facile", "Leicht", "Facile", "イージー", "쉬움", "Fácil", "Легко", "Fácil"],
    "Normal": ["普通", "Normal", "Normal", "Normale", "ノーマル", "보통", "Normal", "Нормально", "Normal"],
    "Hard": ["困难", "Difficile", "Schwer", "Difficile", "ハード", "어려움", "Difícil", "Сложно", "Difícil"],
    "Deadly": ["致命", "Mortel", "Tödlich", "Mortale", "デッドリー", "치명적", "Mortal", "Смертельно", "Mortal"],
    "Finished": ["已完成", "Terminé", "Geschafft", "Completato", "クリア", "완료", "Concluído", "Пройдено",
                 "Completado"],
    "Back": ["返回", "Retour", "Zurück", "Indietro", "戻る", "뒤로", "Voltar", "Назад", "Volver"],
    "Controls": ["操作", "Commandes", "Steuerung", "Comandi", "操作", "조작", "Controles", "Управление",
                 "Controles"],
    "Sound": ["声音", "Son", "Ton", "Audio", "サウンド", "사운드", "Som", "Звук", "Sonido"],
    "Look sensitivity": ["视角灵敏度", "Sensibilité de la vue", "Blickempfindlichkeit", "Sensibilità visuale",
                         "視点感度", "시점 감도", "Sensibilidade da visão", "Чувствительность обзора",
                         "Sensibilidad de la vista"],
    "Joystick layout": ["摇杆布局", "Disposition des joysticks", "Joystick-Anordnung", "Disposizione joystick",
                        "ジョイスティック配置", "조이스틱 배치", "Layout dos joysticks", "Расположение джойстиков",
                        "Disposición de joysticks"],
    "Move": ["移动", "Bouger", "Bewegen", "Muovi", "移動", "이동", "Mover", "Ходьба", "Mover"],
    "Look": ["视角", "Regarder", "Umsehen", "Guarda", "視点", "시점", "Olhar", "Обзор", "Mirar"],
    "Swap sides": ["交换左右", "Inverser", "Seiten tauschen", "Inverti lati", "左右入れ替え", "좌우 바꾸기",
                   "Trocar lados", "Поменять стороны", "Cambiar lados"],
    "Save": ["保存", "Enregistrer", "Speichern", "Salva", "保存", "저장", "Salvar", "Сохранить", "Guardar"],
    "Reset": ["重置", "Réinitialiser", "Zurücksetzen", "Ripristina", "リセット", "초기화", "Redefinir", "Сбросить",
              "Restablecer"],
    "Close": ["关闭", "Fermer", "Schließen", "Chiudi", "閉じる", "닫기", "Fechar", "Закрыть", "Cerrar"],
    "Game": ["游戏", "Jeu", "Spiel", "Gioco", "ゲーム", "게임", "Jogo", "Игра", "Juego"],
    "Music": ["音乐", "Musique", "Musik", "Musica", "音楽", "음악", "Música", "Музыка", "Música"],
    "Footsteps": ["脚步声", "Pas", "Schritte", "Passi", "足音", "발소리", "Passos", "Шаги", "Pasos"],
    "Breath": ["呼吸声", "Respiration", "Atem", "Respiro", "呼吸", "호흡", "Respiração", "Дыхание", "Respiración"],
    "Loading...": ["加载中…", "Chargement…", "Wird geladen…", "Caricamento…", "読み込み中…", "로딩 중…",
                   "Carregando…", "Загрузка…", "Cargando…"],
    "Website": ["官网", "Site web", "Webseite", "Sito web", "ウェブサイト", "웹사이트", "Site", "Сайт", "Sitio web"],
    "Privacy policy": ["隐私政策", "Confidentialité", "Datenschutz", "Privacy", "プライバシーポリシー",
                       "개인정보 처리방침", "Privacidade", "Конфиденциальность", "Privacidad"],
    "Report a bug": ["报告错误", "Signaler un bug", "Fehler melden", "Segnala un bug", "バグ報告", "버그 신고",
                     "Relatar um erro", "Сообщить об ошибке", "Informar de un error"],
    "Info text": [
        "在被诅咒的房子里度过一夜。找到诅咒之书所需的一切，躲避女仆，在夜晚的时钟夺走你的生命之前打开诅咒之门。",
        "Une nuit dans une maison maudite. Trouvez ce que réclame le Livre des Malédictions, cachez-vous de la "
        "servante et ouvrez la Porte des Malédictions avant que l'horloge de la nuit ne vous tue.",
        "Eine Nacht in einem verfluchten Haus. Finde, was das Buch der Flüche verlangt, versteck dich vor der Magd "
        "und öffne das Tor der Flüche, bevor dich die Nachtuhr tötet.",
        "Una notte in una casa maledetta. Trova ciò che chiede il Libro delle Maledizioni, nasconditi dalla domestica "
        "e apri il Cancello delle Maledizioni prima che l'orologio della notte ti uccida.",
        "呪われた家での一夜。呪いの書が求めるものを探し、メイドから隠れ、夜の時計に命を奪われる前に呪いの門を開け。",
        "저주받은 집에서의 하룻밤. 저주의 책이 요구하는 것을 찾고, 하녀에게서 숨고, 밤의 시계가 당신을 죽이기 전에 "
        "저주의 문을 여세요.",
        "Uma noite numa casa amaldiçoada. Encontre o que o Livro das Maldições pede, esconda-se da criada e abra o "
        "Portão das Maldições antes que o relógio da noite o mate.",
        "Одна ночь в проклятом доме. Найдите всё, что требует Книга проклятий, прячьтесь от горничной и откройте "
        "Врата проклятий, пока ночные часы не убили вас.",
        "Una noche en una casa maldita. Encuentra lo que pide el Libro de las Maldiciones, escóndete de la criada y "
        "abre la Puerta de las Maldiciones antes de que el reloj de la noche te mate.",
    ],
}

ENGLISH_OVERRIDES = {
    "Info text": "One night in a cursed house. Find what the Book of Curses asks for, hide from the maid, and open "
                 "the Gate of Curses before the night clock kills you.",
}


def english(key):
    return ENGLISH_OVERRIDES.get(key, key)


def table_entries(keys, table=None):
    table = TABLE if table is None else table
    entries = []
    for key in keys:
        values = table[key]
        e = {"IDName": key, "English": True, "EnglishValue": english(key)}
        for lang, value in zip(LANGUAGES[1:], values):
            e[lang] = True
            e[lang + "Value"] = value
        entries.append(e)
    return entries
