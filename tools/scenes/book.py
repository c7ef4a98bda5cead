"""The Book of Curses in the "Game" scene: the book button and badge, the hint box, the book panel
with its buttons, the page interface drawn into textures, the open book in 3D and the areas at the
red door that the last page checks.
Used by build_game.py through game_nodes(parts)."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from actions import book_button
from ui import ASH, BLOOD, BONE, INK, Node, button, event, image, label, modal, rect, stretch

HUD = "HUD"
PANEL = HUD + "/Book Panel"
PAGES = "Book Pages"          # the page interface: a canvas of its own, drawn into the page images
RIG = "Book Render"           # the 3D book, far below the house
MANAGER = "Game Manager"
BOOK_LAYER = 8                # only the book view camera draws it
BELOW = (0.0, -300.0, 0.0)    # out of every house camera's reach

PAGE_SIZE = (1600, 1000)      # pixels of a page image: both pages side by side
W, H = 0.4, 0.5               # metres of one page surface
FRAMES = 10                   # poses of the turning sheet

# The eight pages after the title page: title, description, then the materials lines as the
# GameManager fields that hold them (the single-material pages have one label with the whole text).
PAGE_LIST = [
    ("The Book of Curses", "Each page names a spell, a potion or a curse and what it needs. Find the materials in the house; a page that has them all can be activated. The last page opens the Gate of Curses.", []),
    ("Portal Eyes Spell", "An open eye watches over you: while it looks, the horrors of the house keep still.", ["PortalEyesSpell_Materials"]),
    ("Ghost Poison", "Spilled around you, it keeps evil from hurting you until the maid touches it.", ["GhostPoison_Materials"]),
    ("Cross Shield Spell", "A cross shields you from every touch of evil for thirty seconds.", ["CrossShieldSpell_Materials"]),
    ("Watch Spell", "Stops the night clock for one minute.", ["WatchSpell_Materials"]),
    ("Health Poison", "Heals your wounds.", ["HealthPoison_Materials"]),
    ("Voodoo Whisper Curse", "Set down a doll: while you stay near it, the Queen of Curses cannot sense you.",
     ["VoodooWhisperCurse_Material_" + m for m in ("VoodooDoll", "Jar", "Needle", "BlackCandle", "Fire")]),
    ("Voodoo Curse Breaker", "Set down a doll: it wakes when the Queen of Curses comes near and shows her to you.",
     ["VoodooCurseBreaker_Material_" + m for m in ("VoodooDoll", "Box", "Mirror", "MiniWhiteCandle", "Fire")]),
    ("The Gate of Curses", "Stand before the red door with no evil near, and open the Gate of Curses to end the night.",
     ["TheGateofCurses_Material_" + m for m in ("GateofCursesPainting", "BlackCandle", "WhiteCandle", "Fire")]),
]

# English key -> [Chinese, French, German, Italian, Japanese, Korean, Portuguese, Russian, Spanish].
TEXTS = {
    "Materials needed:": ["所需材料：", "Matériaux requis :", "Benötigte Materialien:", "Materiali necessari:",
                          "必要な材料：", "필요한 재료:", "Materiais necessários:", "Нужные материалы:",
                          "Materiales necesarios:"],
    "Portal Eyes Spell object": ["传送之眼法器", "Objet du sort des Yeux du Portail", "Gegenstand des Portalaugen-Zaubers",
                                 "Oggetto dell'incantesimo degli Occhi del Portale", "ポータルアイの呪具",
                                 "포털 아이 주문 물건", "Objeto do feitiço Olhos do Portal",
                                 "Предмет заклинания «Глаза портала»", "Objeto del hechizo Ojos del Portal"],
    "Ghost Poison Bottle": ["幽灵毒药瓶", "Fiole de poison spectral", "Flasche Geistergift", "Bottiglia di veleno spettrale",
                            "幽霊毒の瓶", "유령 독약 병", "Frasco de veneno fantasma", "Флакон призрачного яда",
                            "Frasco de veneno fantasmal"],
    "Cross Shield Spell object": ["十字护盾法器", "Objet du sort du Bouclier de la Croix", "Gegenstand des Kreuzschild-Zaubers",
                                  "Oggetto dell'incantesimo dello Scudo della Croce", "十字の盾の呪具",
                                  "십자 방패 주문 물건", "Objeto do feitiço Escudo da Cruz",
                                  "Предмет заклинания «Щит креста»", "Objeto del hechizo Escudo de la Cruz"],
    "Watch Spell object": ["怀表法器", "Objet du sort de la Montre", "Gegenstand des Uhren-Zaubers",
                           "Oggetto dell'incantesimo dell'Orologio", "懐中時計の呪具", "시계 주문 물건",
                           "Objeto do feitiço do Relógio", "Предмет заклинания «Часы»", "Objeto del hechizo del Reloj"],
    "Health Poison object": ["治疗药水", "Potion de soin", "Heiltrank", "Pozione curativa", "回復薬",
                             "치유 물약", "Poção de cura", "Целебное зелье", "Poción curativa"],
    "Voodoo Doll": ["巫毒娃娃", "Poupée vaudou", "Voodoo-Puppe", "Bambola voodoo", "ブードゥー人形",
                    "부두 인형", "Boneca de vodu", "Кукла вуду", "Muñeca vudú"],
    "Jar": ["罐子", "Bocal", "Glas", "Barattolo", "瓶", "항아리", "Pote", "Банка", "Frasco"],
    "Needle": ["针", "Aiguille", "Nadel", "Ago", "針", "바늘", "Agulha", "Игла", "Aguja"],
    "Black Candle": ["黑蜡烛", "Bougie noire", "Schwarze Kerze", "Candela nera", "黒いろうそく", "검은 양초",
                     "Vela preta", "Чёрная свеча", "Vela negra"],
    "Fire": ["火柴", "Allumettes", "Streichhölzer", "Fiammiferi", "マッチ", "성냥", "Fósforos", "Спички", "Cerillas"],
    "Box": ["盒子", "Boîte", "Schachtel", "Scatola", "箱", "상자", "Caixa", "Шкатулка", "Caja"],
    "Mirror": ["镜子", "Miroir", "Spiegel", "Specchio", "鏡", "거울", "Espelho", "Зеркало", "Espejo"],
    "Mini White Candle": ["白色小蜡烛", "Petite bougie blanche", "Kleine weiße Kerze", "Candelina bianca",
                          "小さな白いろうそく", "작은 흰 양초", "Vela branca pequena", "Маленькая белая свеча",
                          "Vela blanca pequeña"],
    "The Gate of Curses Painting": ["诅咒之门画作", "Tableau de la Porte des Malédictions", "Gemälde des Tors der Flüche",
                                    "Dipinto del Cancello delle Maledizioni", "呪いの門の絵", "저주의 문 그림",
                                    "Pintura do Portão das Maldições", "Картина «Врата проклятий»",
                                    "Cuadro de la Puerta de las Maldiciones"],
    "White Candle": ["白蜡烛", "Bougie blanche", "Weiße Kerze", "Candela bianca", "白いろうそく", "흰 양초",
                     "Vela branca", "Белая свеча", "Vela blanca"],
    "Find the Book of Curses in the library/office": [
        "在书房/办公室里找到诅咒之书", "Trouvez le Livre des Malédictions dans la bibliothèque ou le bureau",
        "Finde das Buch der Flüche in der Bibliothek oder im Arbeitszimmer",
        "Trova il Libro delle Maledizioni nella biblioteca o nello studio", "書斎か事務室で呪いの書を見つけよう",
        "서재나 사무실에서 저주의 책을 찾으세요", "Encontre o Livro das Maldições na biblioteca ou no escritório",
        "Найдите Книгу проклятий в библиотеке или кабинете",
        "Encuentra el Libro de las Maldiciones en la biblioteca o el despacho"],
    "The Book of Curses": ["诅咒之书", "Le Livre des Malédictions", "Das Buch der Flüche", "Il Libro delle Maledizioni",
                           "呪いの書", "저주의 책", "O Livro das Maldições", "Книга проклятий",
                           "El Libro de las Maldiciones"],
    "Each page names a spell, a potion or a curse and what it needs. Find the materials in the house; a page that has them all can be activated. The last page opens the Gate of Curses.": [
        "每一页记载一种法术、药水或诅咒及其所需之物。在屋中找齐材料，页面便可启动。最后一页将打开诅咒之门。",
        "Chaque page décrit un sort, une potion ou une malédiction et ce qu'il lui faut. Trouvez les matériaux "
        "dans la maison ; une page complète peut être activée. La dernière page ouvre la Porte des Malédictions.",
        "Jede Seite beschreibt einen Zauber, einen Trank oder einen Fluch und was er braucht. Finde die "
        "Materialien im Haus; eine vollständige Seite kann aktiviert werden. Die letzte Seite öffnet das Tor der Flüche.",
        "Ogni pagina descrive un incantesimo, una pozione o una maledizione e ciò che richiede. Trova i materiali "
        "nella casa: una pagina completa si può attivare. L'ultima pagina apre il Cancello delle Maledizioni.",
        "各ページには呪文、薬、呪いと、その材料が記されている。家の中で材料を集めれば、そのページを発動できる。"
        "最後のページは呪いの門を開く。",
        "각 페이지에는 주문, 물약, 저주와 그에 필요한 재료가 적혀 있습니다. 집에서 재료를 모두 찾으면 그 페이지를 "
        "발동할 수 있습니다. 마지막 페이지는 저주의 문을 엽니다.",
        "Cada página descreve um feitiço, uma poção ou uma maldição e o que é preciso. Encontre os materiais na "
        "casa; uma página completa pode ser ativada. A última página abre o Portão das Maldições.",
        "На каждой странице — заклинание, зелье или проклятие и то, что для него нужно. Найдите материалы в доме: "
        "полную страницу можно активировать. Последняя страница открывает Врата проклятий.",
        "Cada página describe un hechizo, una poción o una maldición y lo que necesita. Encuentra los materiales "
        "en la casa; una página completa se puede activar. La última página abre la Puerta de las Maldiciones."],
    "Portal Eyes Spell": ["传送之眼法术", "Sort des Yeux du Portail", "Portalaugen-Zauber",
                          "Incantesimo degli Occhi del Portale", "ポータルアイの呪文", "포털 아이 주문",
                          "Feitiço Olhos do Portal", "Заклинание «Глаза портала»", "Hechizo Ojos del Portal"],
    "An open eye watches over you: while it looks, the horrors of the house keep still.": [
        "睁开的眼睛守护着你：在它注视期间，屋中的恐怖都会静止。",
        "Un œil ouvert veille sur vous : tant qu'il regarde, les horreurs de la maison se tiennent tranquilles.",
        "Ein offenes Auge wacht über dich: Solange es blickt, halten die Schrecken des Hauses still.",
        "Un occhio aperto veglia su di te: finché guarda, gli orrori della casa restano fermi.",
        "開いた目があなたを見守る。見つめている間、家の恐怖は鳴りをひそめる。",
        "뜬 눈이 당신을 지켜봅니다. 눈이 지켜보는 동안 집의 공포는 잠잠해집니다.",
        "Um olho aberto vigia você: enquanto ele olha, os horrores da casa ficam quietos.",
        "Открытый глаз стережёт вас: пока он смотрит, ужасы дома затихают.",
        "Un ojo abierto vela por ti: mientras mira, los horrores de la casa se quedan quietos."],
    "Ghost Poison": ["幽灵毒药", "Poison spectral", "Geistergift", "Veleno spettrale", "幽霊毒", "유령 독약",
                     "Veneno fantasma", "Призрачный яд", "Veneno fantasmal"],
    "Spilled around you, it keeps evil from hurting you until the maid touches it.": [
        "洒在你周围，恶灵便无法伤害你，直到女仆碰到它为止。",
        "Répandu autour de vous, il empêche le mal de vous blesser jusqu'à ce que la servante le touche.",
        "Um dich verteilt, hält es alles Böse davon ab, dir zu schaden, bis die Magd es berührt.",
        "Versato intorno a te, impedisce al male di ferirti finché la domestica non lo tocca.",
        "周りにまけば、メイドが触れるまで悪しきものはあなたを傷つけられない。",
        "주위에 뿌리면 하녀가 닿을 때까지 악한 것이 당신을 해치지 못합니다.",
        "Espalhado ao seu redor, impede o mal de feri-lo até que a criada o toque.",
        "Разлитый вокруг, он не даёт злу ранить вас, пока его не коснётся горничная.",
        "Esparcido a tu alrededor, impide que el mal te hiera hasta que la criada lo toque."],
    "Cross Shield Spell": ["十字护盾法术", "Sort du Bouclier de la Croix", "Kreuzschild-Zauber",
                           "Incantesimo dello Scudo della Croce", "十字の盾の呪文", "십자 방패 주문",
                           "Feitiço Escudo da Cruz", "Заклинание «Щит креста»", "Hechizo Escudo de la Cruz"],
    "A cross shields you from every touch of evil for thirty seconds.": [
        "十字架在三十秒内保护你免受一切邪恶的触碰。",
        "Une croix vous protège de tout contact du mal pendant trente secondes.",
        "Ein Kreuz schützt dich dreißig Sekunden lang vor jeder Berührung des Bösen.",
        "Una croce ti protegge da ogni tocco del male per trenta secondi.",
        "十字架が三十秒間、あらゆる悪の手からあなたを守る。",
        "십자가가 30초 동안 모든 악의 손길로부터 당신을 지켜줍니다.",
        "Uma cruz protege você de todo toque do mal por trinta segundos.",
        "Крест тридцать секунд защищает вас от любого прикосновения зла.",
        "Una cruz te protege de todo contacto del mal durante treinta segundos."],
    "Watch Spell": ["怀表法术", "Sort de la Montre", "Uhren-Zauber", "Incantesimo dell'Orologio", "懐中時計の呪文",
                    "시계 주문", "Feitiço do Relógio", "Заклинание «Часы»", "Hechizo del Reloj"],
    "Stops the night clock for one minute.": [
        "让夜晚的时钟停止一分钟。",
        "Arrête l'horloge de la nuit pendant une minute.",
        "Hält die Uhr der Nacht eine Minute lang an.",
        "Ferma l'orologio della notte per un minuto.",
        "夜の時計を一分間止める。",
        "밤의 시계를 1분 동안 멈춥니다.",
        "Para o relógio da noite por um minuto.",
        "Останавливает часы ночи на одну минуту.",
        "Detiene el reloj de la noche durante un minuto."],
    "Health Poison": ["治疗药水", "Potion de soin", "Heiltrank", "Pozione curativa", "回復薬", "치유 물약",
                      "Poção de cura", "Целебное зелье", "Poción curativa"],
    "Heals your wounds.": [
        "治愈你的伤口。", "Soigne vos blessures.", "Heilt deine Wunden.", "Guarisce le tue ferite.",
        "あなたの傷を癒す。", "당신의 상처를 치유합니다.", "Cura seus ferimentos.", "Исцеляет ваши раны.",
        "Cura tus heridas."],
    "Voodoo Whisper Curse": ["巫毒低语诅咒", "Malédiction du Murmure vaudou", "Voodoo-Flüsterfluch",
                             "Maledizione del Sussurro voodoo", "ブードゥーのささやきの呪い", "부두 속삭임 저주",
                             "Maldição do Sussurro Vodu", "Проклятие шёпота вуду", "Maldición del Susurro vudú"],
    "Set down a doll: while you stay near it, the Queen of Curses cannot sense you.": [
        "放下一个娃娃：站在它附近时，诅咒女王无法察觉你。",
        "Posez une poupée : tant que vous restez près d'elle, la Reine des Malédictions ne vous sent pas.",
        "Setze eine Puppe ab: Solange du in ihrer Nähe bleibst, spürt dich die Königin der Flüche nicht.",
        "Posa una bambola: finché le resti vicino, la Regina delle Maledizioni non ti percepisce.",
        "人形を置く。そのそばにいる間、呪いの女王はあなたに気づかない。",
        "인형을 내려놓으세요. 그 곁에 있는 동안 저주의 여왕은 당신을 느끼지 못합니다.",
        "Deixe uma boneca: enquanto ficar perto dela, a Rainha das Maldições não sente você.",
        "Положите куклу: пока вы рядом с ней, Королева проклятий вас не чует.",
        "Deja una muñeca: mientras estés cerca de ella, la Reina de las Maldiciones no te percibe."],
    "Voodoo Curse Breaker": ["巫毒破咒", "Briseur de malédiction vaudou", "Voodoo-Fluchbrecher",
                             "Spezzamaledizioni voodoo", "ブードゥーの呪い破り", "부두 저주 파괴",
                             "Quebra-maldição Vodu", "Разрушитель проклятия вуду", "Rompemaldiciones vudú"],
    "Set down a doll: it wakes when the Queen of Curses comes near and shows her to you.": [
        "放下一个娃娃：诅咒女王靠近时它会醒来，让她现出原形。",
        "Posez une poupée : elle s'éveille quand la Reine des Malédictions approche et vous la montre.",
        "Setze eine Puppe ab: Sie erwacht, wenn die Königin der Flüche naht, und zeigt sie dir.",
        "Posa una bambola: si sveglia quando la Regina delle Maledizioni si avvicina e te la mostra.",
        "人形を置く。呪いの女王が近づくと目覚め、その姿をあらわにする。",
        "인형을 내려놓으세요. 저주의 여왕이 다가오면 깨어나 그녀의 모습을 드러냅니다.",
        "Deixe uma boneca: ela desperta quando a Rainha das Maldições se aproxima e a revela.",
        "Положите куклу: она проснётся, когда подойдёт Королева проклятий, и покажет её.",
        "Deja una muñeca: despierta cuando se acerca la Reina de las Maldiciones y te la muestra."],
    "The Gate of Curses": ["诅咒之门", "La Porte des Malédictions", "Das Tor der Flüche", "Il Cancello delle Maledizioni",
                           "呪いの門", "저주의 문", "O Portão das Maldições", "Врата проклятий",
                           "La Puerta de las Maldiciones"],
    "Stand before the red door with no evil near, and open the Gate of Curses to end the night.": [
        "站在红门前，确保附近没有邪恶，打开诅咒之门，结束这一夜。",
        "Tenez-vous devant la porte rouge, sans aucun mal alentour, et ouvrez la Porte des Malédictions pour finir la nuit.",
        "Stell dich vor die rote Tür, kein Böses in der Nähe, und öffne das Tor der Flüche, um die Nacht zu beenden.",
        "Mettiti davanti alla porta rossa, senza alcun male vicino, e apri il Cancello delle Maledizioni per finire la notte.",
        "悪しきものがいないうちに赤い扉の前に立ち、呪いの門を開いて夜を終わらせよう。",
        "근처에 악한 것이 없을 때 붉은 문 앞에 서서 저주의 문을 열어 밤을 끝내세요.",
        "Fique diante da porta vermelha, sem nenhum mal por perto, e abra o Portão das Maldições para encerrar a noite.",
        "Встаньте у красной двери, когда рядом нет зла, и откройте Врата проклятий, чтобы закончить ночь.",
        "Ponte ante la puerta roja, sin ningún mal cerca, y abre la Puerta de las Maldiciones para terminar la noche."],
    "Next": ["下一页", "Suivante", "Weiter", "Avanti", "次へ", "다음", "Próxima", "Далее", "Siguiente"],
    "Previous": ["上一页", "Précédente", "Zurück", "Indietro", "前へ", "이전", "Anterior", "Назад", "Anterior"],
    "Activate": ["启动", "Activer", "Aktivieren", "Attiva", "発動", "발동", "Ativar", "Активировать", "Activar"],
    "Used": ["已使用", "Utilisée", "Benutzt", "Usata", "使用済み", "사용됨", "Usada", "Использовано", "Usada"],
    "Book": ["书本", "Livre", "Buch", "Libro", "本", "책", "Livro", "Книга", "Libro"],
    "Notepad": ["笔记本", "Carnet", "Notizblock", "Taccuino", "メモ帳", "메모장", "Caderno", "Блокнот", "Libreta"],
}


class LayeredNode(Node):
    """A node of the 3D book: on the book's layer, and so are its children."""

    def to_json(self):
        o = super().to_json()
        o["layer"] = BOOK_LAYER
        return o


def _mesh(name, shape, material, pos, scale, rotation=None, extra=()):
    n = LayeredNode(name, None, [{"type": "MeshRenderer", "Mesh": shape, "Material": material}, *extra])
    n.position, n.scale, n.rotation = pos, scale, rotation
    return n


def _surface(name, material, pos, uv, faces_down=False):
    """A page surface lying flat (W x H) that shows the given part of a page image."""
    return _mesh(name, "plane", material, pos, (W, 1, H),
                 extra=[{"type": "BookPageMesh", "Uv": uv, "FacesDown": faces_down}])


def _sheet(name, forward, front_material, back_material):
    """The turning sheet: FRAMES poses turned about the spine (the z axis) from the right page
    over to the left (forward) or back. Its front shows the right half of an image, its back
    the left half, read the right way once turned over."""
    sheet = LayeredNode(name, None, [])
    for i in range(FRAMES):
        t = i / (FRAMES - 1)
        angle = 180.0 * (t if forward else 1.0 - t)
        pose = sheet.add(LayeredNode("Pose %d" % i, None, [], active=False))
        pose.position = (0, 0.016, 0)
        pose.rotation = (0, 0, angle)
        pose.add(_surface("Front", front_material, (W / 2, 0.001, 0), [0.5, 0, 1, 1]))
        pose.add(_surface("Back", back_material, (W / 2, -0.001, 0), [0.5, 0, 0, 1], faces_down=True))
    # The frames' paths are known once the sheet sits in the rig (see book_rig).
    sheet.components.append({"type": "PageTurnAnimation", "duration": 0.6, "frames": [],
                             "leftSideMaterial": front_material, "rightSideMaterial": back_material})
    return sheet


def book_rig():
    """The open book far below the house, its light, the page camera (which only carries the
    page images for the page canvas) and the book view camera that shows it over the game."""
    rig = LayeredNode(RIG, None, [], active=False)
    rig.position = BELOW
    page_cam = rig.add(LayeredNode("Page Camera", None, [
        {"type": "Camera", "ClearFlags": "Nothing", "CullingMask": 0, "Depth": -10, "FarClip": 1}]))
    page_cam.position = (0, -5, 0)
    view = rig.add(LayeredNode("Book View Camera", None, [
        {"type": "Camera", "FieldOfView": 38, "NearClip": 0.05, "FarClip": 5, "Depth": 10, "ClearFlags": "Color",
         "BackgroundColor": [0.03, 0.02, 0.025, 1], "CullingMask": 1 << BOOK_LAYER}]))
    view.position = (0, 1.1, -0.24)
    view.rotation = (79, 0, 0)
    light = rig.add(LayeredNode("Candle Light", None, [
        {"type": "Light", "Type": "Point", "Color": [1.0, 0.78, 0.55, 1], "Intensity": 1.6, "Range": 3}]))
    light.position = (-0.35, 0.55, -0.3)
    rig.add(_mesh("Cover", "box", "book-cover", (0, -0.012, 0), (2 * W + 0.06, 0.024, H + 0.06)))
    rig.add(_mesh("Left Block", "box", "book-paper-edge", (-W / 2, 0.005, 0), (W, 0.012, H)))
    rig.add(_mesh("Right Block", "box", "book-paper-edge", (W / 2, 0.005, 0), (W, 0.012, H)))
    rig.add(_surface("Left Page", "book-left-page", (-W / 2, 0.0115, 0), [0, 0, 0.5, 1]))
    rig.add(_surface("Right Page", "book-right-page", (W / 2, 0.0115, 0), [0.5, 0, 1, 1]))
    for sheet in (rig.add(_sheet("Next Sheet", True, "book-turn-next-front", "book-turn-next-back")),
                  rig.add(_sheet("Previous Sheet", False, "book-turn-prev-front", "book-turn-prev-back"))):
        sheet.components[-1]["frames"] = [pose.path for pose in sheet.children]
    rig.components.append({
        "type": "BookController", "bookCamera": RIG + "/Page Camera",
        "leftPage": "book-left-page", "rightPage": "book-right-page", "PageTextureSize": list(PAGE_SIZE),
        "nextPageAnimation": RIG + "/Next Sheet", "previousPageAnimation": RIG + "/Previous Sheet",
        # The panel lives in the HUD, whose receiver is the book's touch input.
        "graphicRaycasters": [HUD]})
    return rig


def _half(name, left):
    """One page of the spread, in page-image units (1600 x 1000, origin bottom-left)."""
    x = 400 if left else 1200
    return Node(name, rect((0, 0), None, (x, 500), (680, 880)), [])


def page_canvas():
    """The page interface: one child per page; the page camera's image is what the book shows."""
    root = Node(PAGES, None, [{"type": "Canvas", "ReferenceResolution": list(PAGE_SIZE), "MatchWidthOrHeight": 0.0,
                               "TargetCamera": RIG + "/Page Camera"}])
    root.add(Node("Paper", stretch(), [image([0.9, 0.84, 0.7, 1], "white")]))
    root.add(Node("Spine", rect((0.5, 0), (0.5, 1), (0, 0), (60, 0)), [image([0.55, 0.45, 0.32, 0.55], "gradient")]))
    fields = {}
    page_paths = []
    for index, (title, text, lines) in enumerate(PAGE_LIST):
        page = root.add(Node("Page %d" % index, stretch(), [], active=index == 0))
        page_paths.append(page.path)
        left = page.add(_half("Left", True))
        right = page.add(_half("Right", False))
        left.add(Node("Number", rect((0.5, 0), None, (0, 20), (200, 50)),
                      [label(str(index) if index else "", 30, ASH)]))
        left.add(Node("Title", rect((0.5, 1), None, (0, -90), (660, 150)), [label(title, 56, BLOOD, bold=True)]))
        left.add(Node("Mark", rect((0.5, 1), None, (0, -190), (260, 8)), [image([0.45, 0.06, 0.06, 0.8])]))
        left.add(Node("Text", rect((0.5, 0.5), None, (0, -110), (640, 560)),
                      [label(text, 40, INK, "UpperCenter")]))
        if len(lines) == 1:
            n = right.add(Node("Materials", rect((0.5, 1), None, (0, -260), (640, 380)),
                               [label("", 40, INK, "UpperLeft")]))
            fields[lines[0]] = n.path
        elif lines:
            right.add(Node("Heading", rect((0.5, 1), None, (0, -100), (640, 80)),
                           [label("Materials needed:", 48, BLOOD, "MiddleLeft", bold=True)]))
            for k, field in enumerate(lines):
                n = right.add(Node("Line %d" % (k + 1), rect((0.5, 1), None, (0, -200 - 95 * k), (640, 80)),
                                   [label("", 44, INK, "MiddleLeft")]))
                fields[field] = n.path
        else:
            right.add(Node("Seal", rect((0.5, 0.5), None, (0, 60), (360, 360)), [image([0.5, 0.06, 0.06, 0.5], "ring")]))
            right.add(Node("Motto", rect((0.5, 0.5), None, (0, -250), (640, 120)),
                           [label("Marrowmere", 54, BLOOD, bold=True)]))
    return root, fields, page_paths


def book_panel(canvas, page_paths):
    """The screen-space panel over the book: back, next and previous, activate and the used mark,
    and the book/notepad toggle. Shown with the 3D book by the book button."""
    # The open book is drawn by its own camera: the rest of the interface is not drawn over it.
    panel = canvas.add(Node("Book Panel", stretch(), [image([0, 0, 0, 0]), {"type": "ActivationSwitch"},
                                                      modal(0, hide_behind=True)], active=False))
    close = [event(PANEL, "ActivationSwitch", "Hide"), event(RIG, "ActivationSwitch", "Hide"),
             event("Setting Manager", "SettingManager", "BookOfCursesDisable")]
    panel.add(button("Back Button", "Back", (160, -130), (240, 90), close, anchor=(0, 1), back=True))
    panel.add(button("Previous Button", "Previous", (-720, 0), (230, 100), anchor=(0.5, 0.5), font=34))
    panel.add(button("Next Button", "Next", (720, 0), (230, 100), anchor=(0.5, 0.5), font=34))
    panel.add(button("Activate Button", "Activate", (330, 70), (320, 96),
                     [event(MANAGER, "GameManager", "BookOfCursesActivatePage")], anchor=(0.5, 0), active=False,
                     color=(0.45, 0.05, 0.05, 0.95)))
    used = panel.add(Node("Used Mark", rect((0.5, 0), None, (330, 70), (320, 96)),
                          [image([0.1, 0.08, 0.07, 0.85], "rounded")], active=False))
    used.add(Node("Text", stretch(8), [label("Used", 40, ASH, bold=True)]))
    toggles = panel.add(Node("View Toggle", rect((0, 0), None, (220, 80), (340, 90)), []))
    toggles.add(button("Book View Button", "Book", (-85, 0), (160, 80),
                       [event(PANEL, "BookOfCursesSystem", "SetBook", True)], font=30))
    toggles.add(button("Notepad View Button", "Notepad", (85, 0), (160, 80),
                       [event(PANEL, "BookOfCursesSystem", "SetBook", False)], font=30))
    panel.components.append({
        "type": "BookOfCursesSystem", "bookController": RIG, "MyGameManager": MANAGER,
        "nextButton": PANEL + "/Next Button", "previousButton": PANEL + "/Previous Button",
        "bookImage": PAGES + "/Paper", "bookTexture": "white", "notepadTexture": "rounded",
        "pages": page_paths})
    return panel


def hint_box(canvas):
    """The hint under the clock; the manager sits outside the box so that it runs while it is hidden."""
    holder = canvas.add(Node("Hint", stretch(), [{"type": "HintManager", "PlayerHint": HUD + "/Hint/Hint Box",
                                                  "HintText": HUD + "/Hint/Hint Box/Text"}]))
    box = holder.add(Node("Hint Box", rect((0.5, 1), None, (0, -130), (1000, 70)),
                          [image([0.05, 0.03, 0.04, 0.7], "rounded", RaycastTarget=False)], active=False))
    box.add(Node("Text", stretch(10), [label("", 34, BONE, RaycastTarget=False)]))
    return holder


def game_nodes(parts):
    """Adds the book button, the hint and the book panel to the HUD; returns the page canvas, the
    3D book and the areas, and the Game Manager's book fields."""
    canvas = parts.canvas
    opened = [event(PANEL, "ActivationSwitch", "Show"), event(RIG, "ActivationSwitch", "Show"),
              event("Setting Manager", "SettingManager", "BookOfCursesActive")]
    book = book_button(canvas, opened)
    hint_box(canvas)
    pages, line_fields, page_paths = page_canvas()
    book_panel(canvas, page_paths)
    rig = book_rig()
    rig.components.append({"type": "ActivationSwitch"})
    parts.translated.append(pages)

    fields = {
        "BookOfCursesButton": book.path,
        "BookOfCursesNotification": book.path + "/Badge",
        "BookOfCursesTextNotification": book.path + "/Badge/Count",
        "BookOfCursesBackButton": PANEL + "/Back Button",
        "BookOfCursesRender": RIG,
        "ActivatePage": PANEL + "/Activate Button",
        "UsedPage": PANEL + "/Used Mark",
    }
    fields.update(line_fields)
    return [pages, rig], fields
