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
}
