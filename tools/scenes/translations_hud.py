"""Translations of the in-game interface's own words (the controls, the action panel, the safes'
screens, the first-run tutorial), in the order of translations.LANGUAGES after English."""

HUD_TEXTS = {
    "Jump": ["跳跃", "Sauter", "Springen", "Salta", "ジャンプ", "점프", "Pular", "Прыжок", "Saltar"],
    "Crouch": ["蹲下", "S'accroupir", "Ducken", "Accovacciati", "しゃがむ", "웅크리기", "Agachar", "Присесть",
               "Agacharse"],
    "Stand": ["站起", "Se lever", "Aufstehen", "Alzati", "立つ", "일어서기", "Levantar", "Встать", "Levantarse"],
    "Lantern": ["提灯", "Lanterne", "Laterne", "Lanterna", "ランタン", "랜턴", "Lanterna", "Фонарь", "Linterna"],
    # The lantern button's state.
    "On": ["开", "Allumée", "An", "Accesa", "点灯", "켜짐", "Acesa", "Вкл.", "Encendida"],
    "Off": ["关", "Éteinte", "Aus", "Spenta", "消灯", "꺼짐", "Apagada", "Выкл.", "Apagada"],
    "Door": ["门", "Porte", "Tür", "Porta", "ドア", "문", "Porta", "Дверь", "Puerta"],
    "Light": ["灯", "Lumière", "Licht", "Luce", "明かり", "불빛", "Luz", "Свет", "Luz"],
    "Curtain": ["窗帘", "Rideau", "Vorhang", "Tenda", "カーテン", "커튼", "Cortina", "Штора", "Cortina"],
    "Hide": ["躲藏", "Se cacher", "Verstecken", "Nasconditi", "隠れる", "숨기", "Esconder", "Спрятаться",
             "Esconderse"],
    "Take": ["拾取", "Prendre", "Nehmen", "Prendi", "取る", "줍기", "Pegar", "Взять", "Coger"],
    "Heal": ["治疗", "Soigner", "Heilen", "Cura", "回復", "치료", "Curar", "Лечение", "Curar"],
    "OK": ["确定", "OK", "OK", "OK", "OK", "확인", "OK", "ОК", "OK"],
    "Begin": ["开始", "Commencer", "Beginnen", "Inizia", "始める", "시작", "Começar", "Начать", "Empezar"],
    "Blue safe": ["蓝色保险箱", "Coffre bleu", "Blauer Tresor", "Cassaforte blu", "青い金庫", "파란 금고", "Cofre azul",
                  "Синий сейф", "Caja fuerte azul"],
    "Green safe": ["绿色保险箱", "Coffre vert", "Grüner Tresor", "Cassaforte verde", "緑の金庫", "초록 금고",
                   "Cofre verde", "Зелёный сейф", "Caja fuerte verde"],
    "Black safe": ["黑色保险箱", "Coffre noir", "Schwarzer Tresor", "Cassaforte nera", "黒い金庫", "검은 금고",
                   "Cofre preto", "Чёрный сейф", "Caja fuerte negra"],
    "Red safe": ["红色保险箱", "Coffre rouge", "Roter Tresor", "Cassaforte rossa", "赤い金庫", "빨간 금고",
                 "Cofre vermelho", "Красный сейф", "Caja fuerte roja"],
    "One night in the cursed house": [
        "诅咒之屋的一夜", "Une nuit dans la maison maudite", "Eine Nacht im verfluchten Haus",
        "Una notte nella casa maledetta", "呪われた家の一夜", "저주받은 집에서의 하룻밤", "Uma noite na casa amaldiçoada",
        "Одна ночь в проклятом доме", "Una noche en la casa maldita"],
    "Find what the Book of Curses asks for, hide from the maid, and open the Gate of Curses before the night "
    "clock kills you. Walk with the joystick on the left, look around on the right, tap the action button to "
    "open, take and heal.": [
        "找到诅咒之书所需的一切，躲开女仆，在夜之时钟夺走你的性命之前打开诅咒之门。用左侧摇杆行走，在右侧环顾四周，"
        "点击动作按钮来打开、拾取和治疗。",
        "Trouvez ce que demande le Livre des Malédictions, cachez-vous de la servante et ouvrez la Porte des "
        "Malédictions avant que l'horloge de la nuit ne vous tue. Marchez avec le joystick à gauche, regardez autour "
        "de vous à droite, touchez le bouton d'action pour ouvrir, prendre et vous soigner.",
        "Finde, was das Buch der Flüche verlangt, versteck dich vor dem Dienstmädchen und öffne das Tor der Flüche, "
        "bevor dich die Nachtuhr tötet. Geh mit dem Joystick links, sieh dich rechts um, tippe auf die Aktionstaste "
        "zum Öffnen, Nehmen und Heilen.",
        "Trova ciò che chiede il Libro delle Maledizioni, nasconditi dalla cameriera e apri il Cancello delle "
        "Maledizioni prima che l'orologio della notte ti uccida. Cammina con il joystick a sinistra, guardati intorno "
        "a destra, tocca il pulsante azione per aprire, prendere e curarti.",
        "呪いの書が求めるものを見つけ、メイドから隠れ、夜の時計に殺される前に呪いの門を開け。左のジョイスティックで歩き、"
        "右側で見回し、アクションボタンで開ける・取る・回復する。",
        "저주의 책이 요구하는 것을 찾고, 하녀에게서 숨고, 밤의 시계가 당신을 죽이기 전에 저주의 문을 여세요. 왼쪽 "
        "조이스틱으로 걷고, 오른쪽에서 둘러보고, 액션 버튼을 눌러 열고, 줍고, 치료하세요.",
        "Encontre o que o Livro das Maldições pede, esconda-se da empregada e abra o Portão das Maldições antes que "
        "o relógio da noite o mate. Ande com o joystick à esquerda, olhe ao redor à direita, toque no botão de ação "
        "para abrir, pegar e curar.",
        "Найдите то, что требует Книга проклятий, прячьтесь от горничной и откройте Врата проклятий, пока ночные "
        "часы не убили вас. Идите джойстиком слева, осматривайтесь справа, нажимайте кнопку действия, чтобы "
        "открывать, брать и лечиться.",
        "Encuentra lo que pide el Libro de las Maldiciones, escóndete de la criada y abre la Puerta de las "
        "Maldiciones antes de que el reloj de la noche te mate. Camina con el joystick de la izquierda, mira "
        "alrededor a la derecha y toca el botón de acción para abrir, coger y curarte."],
}
