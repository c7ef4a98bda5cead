"""What introduces the Game scene: the fade-in, a one-time hint under the book's button, and the
first-run tutorial with its main pages (the night, the Book of Curses, the
controls) and, inside the controls page, one page per control with its picture
(content/ui/tutorial/*.png, drawn by tools/ui/draw_tutorial_pictures.py). TutorialSystem turns
the pages; Next on the last control page begins the night. TEXTS hold the translations (the order of
translations.LANGUAGES after English); "Back", "Controls", "Look", "Lantern", "Crouch", "Next" and
"The Book of Curses" come from the other tables of the scene."""

from ui import ASH, BLOOD, BONE, Node, button, event, image, label, modal, rect, stretch

PATH = "HUD/Tutorial"

TEXTS = {
    "Find what the Book of Curses asks for, hide from the maid, and open the Gate of Curses before the night "
    "clock kills you.": [
        "找到诅咒之书所需的一切，躲开女仆，在夜之时钟夺走你的性命之前打开诅咒之门。",
        "Trouvez ce que demande le Livre des Malédictions, cachez-vous de la servante et ouvrez la Porte des "
        "Malédictions avant que l'horloge de la nuit ne vous tue.",
        "Finde, was das Buch der Flüche verlangt, versteck dich vor der Magd und öffne das Tor der Flüche, bevor "
        "dich die Nachtuhr tötet.",
        "Trova ciò che chiede il Libro delle Maledizioni, nasconditi dalla domestica e apri il Cancello delle "
        "Maledizioni prima che l'orologio della notte ti uccida.",
        "呪いの書が求めるものを見つけ、メイドから隠れ、夜の時計に殺される前に呪いの門を開け。",
        "저주의 책이 요구하는 것을 찾고, 하녀에게서 숨고, 밤의 시계가 당신을 죽이기 전에 저주의 문을 여세요.",
        "Encontre o que o Livro das Maldições pede, esconda-se da criada e abra o Portão das Maldições antes que o "
        "relógio da noite o mate.",
        "Найдите то, что требует Книга проклятий, прячьтесь от горничной и откройте Врата проклятий, пока ночные "
        "часы не убили вас.",
        "Encuentra lo que pide el Libro de las Maldiciones, escóndete de la criada y abre la Puerta de las "
        "Maldiciones antes de que el reloj de la noche te mate."],
    "From six o'clock on, the night itself drains your life.": [
        "从六点开始，黑夜本身会吞噬你的生命。", "À partir de six heures, la nuit elle-même vous vide de votre vie.",
        "Ab sechs Uhr zehrt die Nacht selbst an deinem Leben.", "Dalle sei in poi, è la notte stessa a consumarti la vita.",
        "六時を過ぎると、夜そのものがあなたの命を削っていく。", "여섯 시부터는 밤 자체가 당신의 생명을 갉아먹는다.",
        "A partir das seis horas, a própria noite drena a sua vida.", "С шести часов сама ночь высасывает из вас жизнь.",
        "A partir de las seis, la propia noche te va quitando la vida."],
    "Each page names a spell, a potion or a curse and what it needs. Search the rooms: every night the things "
    "lie somewhere new. When a page is complete, activate it. The last page opens the Gate.": [
        "每一页写着一道咒语、一种药水或一个诅咒，以及它所需的东西。搜索每个房间：每一夜，东西都会藏在新的地方。"
        "一页集齐后，就激活它。最后一页会打开诅咒之门。",
        "Chaque page nomme un sort, une potion ou une malédiction, et ce qu'il lui faut. Fouillez les pièces : "
        "chaque nuit, les objets sont ailleurs. Quand une page est complète, activez-la. La dernière page ouvre la "
        "Porte.",
        "Jede Seite nennt einen Zauber, einen Trank oder einen Fluch und was er braucht. Durchsuche die Zimmer: "
        "Jede Nacht liegen die Dinge woanders. Ist eine Seite vollständig, aktiviere sie. Die letzte Seite öffnet "
        "das Tor.",
        "Ogni pagina indica un incantesimo, una pozione o una maledizione e ciò che serve. Cerca nelle stanze: ogni "
        "notte gli oggetti sono in un posto nuovo. Quando una pagina è completa, attivala. L'ultima pagina apre il "
        "Cancello.",
        "各ページには呪文、薬、呪いと、それに必要なものが書かれている。部屋を探せ。夜ごとに物は別の場所にある。"
        "ページがそろったら発動せよ。最後のページが門を開く。",
        "각 페이지에는 주문, 물약, 저주와 그에 필요한 것들이 적혀 있다. 방을 뒤져라. 밤마다 물건들은 새로운 곳에 있다. "
        "페이지가 완성되면 발동하라. 마지막 페이지가 문을 연다.",
        "Cada página indica um feitiço, uma poção ou uma maldição e o que ela exige. Vasculhe os cômodos: a cada "
        "noite as coisas estão em outro lugar. Quando uma página estiver completa, ative-a. A última página abre o "
        "Portão.",
        "На каждой странице — заклинание, зелье или проклятие и то, что для него нужно. Обыщите комнаты: каждую "
        "ночь вещи лежат в новых местах. Когда страница собрана, активируйте её. Последняя страница открывает Врата.",
        "Cada página nombra un hechizo, una poción o una maldición y lo que necesita. Registra las habitaciones: "
        "cada noche las cosas están en otro lugar. Cuando una página esté completa, actívala. La última página abre "
        "la Puerta."],
    "Joystick": ["摇杆", "Joystick", "Joystick", "Joystick", "ジョイスティック", "조이스틱", "Joystick", "Джойстик",
                 "Joystick"],
    "Put your thumb down on the left side of the screen and slide it to walk. The further you slide, the faster "
    "you go.": [
        "把拇指按在屏幕左侧并滑动即可行走。滑得越远，走得越快。",
        "Posez le pouce sur la gauche de l'écran et faites-le glisser pour marcher. Plus vous glissez loin, plus "
        "vous allez vite.",
        "Leg den Daumen auf die linke Bildschirmseite und schiebe ihn, um zu gehen. Je weiter du schiebst, desto "
        "schneller gehst du.",
        "Appoggia il pollice sul lato sinistro dello schermo e trascinalo per camminare. Più lo trascini lontano, "
        "più vai veloce.",
        "画面の左側に親指を置いて滑らせると歩く。遠くまで滑らせるほど速く進む。",
        "화면 왼쪽에 엄지를 대고 밀면 걷는다. 멀리 밀수록 더 빨리 움직인다.",
        "Ponha o polegar no lado esquerdo da tela e deslize para andar. Quanto mais longe deslizar, mais rápido você "
        "vai.",
        "Положите большой палец на левую часть экрана и ведите его, чтобы идти. Чем дальше ведёте, тем быстрее идёте.",
        "Pon el pulgar en el lado izquierdo de la pantalla y deslízalo para caminar. Cuanto más lo deslices, más "
        "rápido irás."],
    "Slide a finger across the right side of the screen to look around.": [
        "在屏幕右侧滑动手指来环顾四周。", "Faites glisser un doigt sur la droite de l'écran pour regarder autour de vous.",
        "Wische mit einem Finger über die rechte Bildschirmseite, um dich umzusehen.",
        "Fai scorrere un dito sul lato destro dello schermo per guardarti intorno.", "画面の右側で指を滑らせると周りを見回せる。",
        "화면 오른쪽에서 손가락을 밀어 주위를 둘러본다.", "Deslize um dedo pelo lado direito da tela para olhar ao redor.",
        "Ведите пальцем по правой части экрана, чтобы осматриваться.",
        "Desliza un dedo por el lado derecho de la pantalla para mirar a tu alrededor."],
    "Action": ["动作", "Action", "Aktion", "Azione", "アクション", "액션", "Ação", "Действие", "Acción"],
    "Aim at a door, a drawer, a switch or something to take: its button appears. Tap it to open, take, hide or "
    "heal.": [
        "对准门、抽屉、开关或可拾取的东西，它的按钮就会出现。点击它来打开、拾取、躲藏或治疗。",
        "Visez une porte, un tiroir, un interrupteur ou un objet à prendre : son bouton apparaît. Touchez-le pour "
        "ouvrir, prendre, vous cacher ou vous soigner.",
        "Ziel auf eine Tür, eine Schublade, einen Schalter oder etwas zum Nehmen: Seine Taste erscheint. Tippe "
        "darauf, um zu öffnen, zu nehmen, dich zu verstecken oder zu heilen.",
        "Mira a una porta, un cassetto, un interruttore o qualcosa da prendere: appare il suo pulsante. Toccalo per "
        "aprire, prendere, nasconderti o curarti.",
        "ドア、引き出し、スイッチ、拾える物に狙いを合わせるとボタンが現れる。タップして開ける・取る・隠れる・回復する。",
        "문, 서랍, 스위치나 주울 물건을 겨누면 버튼이 나타난다. 눌러서 열고, 줍고, 숨고, 치료한다.",
        "Mire em uma porta, uma gaveta, um interruptor ou algo para pegar: o botão aparece. Toque nele para abrir, "
        "pegar, se esconder ou se curar.",
        "Наведитесь на дверь, ящик, выключатель или предмет — появится его кнопка. Нажмите её, чтобы открыть, "
        "взять, спрятаться или вылечиться.",
        "Apunta a una puerta, un cajón, un interruptor o algo que coger: aparece su botón. Tócalo para abrir, coger, "
        "esconderte o curarte."],
    "Tap the book at the top of the screen to read its pages. The game waits while the book is open.": [
        "点击屏幕上方的书来阅读书页。书打开时，游戏会暂停。",
        "Touchez le livre en haut de l'écran pour lire ses pages. Le jeu s'arrête tant que le livre est ouvert.",
        "Tippe oben auf das Buch, um seine Seiten zu lesen. Solange das Buch offen ist, wartet das Spiel.",
        "Tocca il libro in alto sullo schermo per leggerne le pagine. Il gioco si ferma finché il libro è aperto.",
        "画面上部の書をタップするとページが読める。書を開いている間、ゲームは止まる。",
        "화면 위쪽의 책을 눌러 페이지를 읽는다. 책이 열려 있는 동안 게임은 멈춘다.",
        "Toque no livro no alto da tela para ler suas páginas. O jogo espera enquanto o livro está aberto.",
        "Нажмите на книгу вверху экрана, чтобы читать её страницы. Пока книга открыта, игра ждёт.",
        "Toca el libro en la parte superior de la pantalla para leer sus páginas. El juego espera mientras el libro "
        "está abierto."],
    "The lantern lights your way, but the maid sees its light too. Tap it to light it or put it out.": [
        "提灯照亮你的路，但女仆也看得见它的光。点击它来点亮或熄灭。",
        "La lanterne éclaire votre chemin, mais la servante voit aussi sa lumière. Touchez-la pour l'allumer ou "
        "l'éteindre.",
        "Die Laterne leuchtet dir den Weg, doch auch die Magd sieht ihr Licht. Tippe darauf, um sie an- oder "
        "auszumachen.",
        "La lanterna ti illumina la strada, ma anche la domestica ne vede la luce. Toccala per accenderla o spegnerla.",
        "ランタンは道を照らすが、その光はメイドにも見える。タップで点けたり消したりできる。",
        "랜턴은 길을 밝혀 주지만, 하녀도 그 빛을 본다. 눌러서 켜거나 끈다.",
        "A lanterna ilumina o seu caminho, mas a criada também vê a luz. Toque nela para acendê-la ou apagá-la.",
        "Фонарь освещает путь, но горничная тоже видит его свет. Нажмите, чтобы зажечь или погасить его.",
        "La linterna ilumina tu camino, pero la criada también ve su luz. Tócala para encenderla o apagarla."],
    "Crouch to move slowly and quietly and to fit under low things. Tap again to stand up.": [
        "蹲下可以缓慢而安静地移动，还能钻到低矮的东西下面。再点一次站起来。",
        "Accroupissez-vous pour avancer lentement et sans bruit, et passer sous ce qui est bas. Touchez encore pour "
        "vous relever.",
        "Duck dich, um langsam und leise zu gehen und unter niedrige Dinge zu passen. Tippe noch einmal, um "
        "aufzustehen.",
        "Accovacciati per muoverti lentamente e in silenzio e passare sotto le cose basse. Tocca di nuovo per alzarti.",
        "しゃがむとゆっくり静かに動け、低い物の下にも入れる。もう一度タップで立ち上がる。",
        "웅크리면 천천히 조용히 움직이고 낮은 곳 아래로 들어갈 수 있다. 다시 누르면 일어선다.",
        "Agache-se para andar devagar e em silêncio e passar sob coisas baixas. Toque de novo para se levantar.",
        "Присядьте, чтобы двигаться медленно и тихо и пролезать под низкими предметами. Нажмите ещё раз, чтобы встать.",
        "Agáchate para moverte despacio y en silencio y caber bajo cosas bajas. Vuelve a tocar para levantarte."],
    "Tap the book to read what each page needs.": [
        "点击书本，查看每一页需要什么。", "Touchez le livre pour lire ce que demande chaque page.",
        "Tippe auf das Buch, um zu lesen, was jede Seite verlangt.", "Tocca il libro per leggere cosa chiede ogni pagina.",
        "書をタップして、各ページに必要なものを読もう。", "책을 눌러 각 페이지에 필요한 것을 읽어 보세요.",
        "Toque no livro para ler o que cada página pede.", "Нажмите на книгу, чтобы прочитать, что нужно для каждой страницы.",
        "Toca el libro para leer lo que pide cada página."],
    "Hiding": ["躲藏", "Se cacher", "Verstecken", "Nascondersi", "隠れる", "숨기", "Esconder-se", "Укрытие",
               "Esconderse"],
    "When the maid comes, hide in a wardrobe, under a bed or behind a curtain, and wait until she is gone. Tap "
    "Next to begin the night.": [
        "女仆来时，躲进衣柜、床底或窗帘后面，等她离开。点击“下一页”开始这一夜。",
        "Quand la servante arrive, cachez-vous dans une armoire, sous un lit ou derrière un rideau, et attendez "
        "qu'elle soit partie. Touchez Suivante pour commencer la nuit.",
        "Kommt die Magd, versteck dich in einem Schrank, unter einem Bett oder hinter einem Vorhang und warte, bis "
        "sie fort ist. Tippe auf Weiter, um die Nacht zu beginnen.",
        "Quando arriva la domestica, nasconditi in un armadio, sotto un letto o dietro una tenda, e aspetta che se "
        "ne vada. Tocca Avanti per iniziare la notte.",
        "メイドが来たら、クローゼットやベッドの下、カーテンの陰に隠れ、去るまで待て。「次へ」をタップすると夜が始まる。",
        "하녀가 오면 옷장이나 침대 밑, 커튼 뒤에 숨어 그녀가 떠날 때까지 기다려라. '다음'을 누르면 밤이 시작된다.",
        "Quando a criada vier, esconda-se num guarda-roupa, debaixo de uma cama ou atrás de uma cortina, e espere "
        "até ela ir embora. Toque em Próxima para começar a noite.",
        "Когда приходит горничная, спрячьтесь в шкаф, под кровать или за штору и ждите, пока она уйдёт. Нажмите "
        "«Далее», чтобы начать ночь.",
        "Cuando llegue la criada, escóndete en un armario, debajo de una cama o detrás de una cortina, y espera a que "
        "se vaya. Toca Siguiente para empezar la noche."],
}

# One page per control: its picture, its name and what it does.
CONTROLS = [
    ("joystick", "Joystick", "Put your thumb down on the left side of the screen and slide it to walk. The further "
                             "you slide, the faster you go."),
    ("look", "Look", "Slide a finger across the right side of the screen to look around."),
    ("action", "Action", "Aim at a door, a drawer, a switch or something to take: its button appears. Tap it to "
                         "open, take, hide or heal."),
    ("book", "The Book of Curses", "Tap the book at the top of the screen to read its pages. The game waits while "
                                   "the book is open."),
    ("lantern", "Lantern", "The lantern lights your way, but the maid sees its light too. Tap it to light it or put "
                           "it out."),
    ("crouch", "Crouch", "Crouch to move slowly and quietly and to fit under low things. Tap again to stand up."),
    ("hide", "Hiding", "When the maid comes, hide in a wardrobe, under a bed or behind a curtain, and wait until she "
                       "is gone. Tap Next to begin the night."),
]


def _picture(name, pos=(-430, 20), size=420):
    return Node("Picture", rect((0.5, 0.5), None, pos, (size, size)),
                [image([1, 1, 1, 1], "ui/tutorial/%s.png" % name, PreserveAspect=True, RaycastTarget=False)])


def _page(name, title, active=False):
    page = Node(name, stretch(), [], active=active)
    page.add(Node("Title", rect((0.5, 0.5), None, (0, 330), (1500, 110)), [label(title, 66, BLOOD, bold=True)]))
    return page


def _text(text, pos, size, font=40, color=BONE, align="MiddleLeft"):
    return Node("Text", rect((0.5, 0.5), None, pos, size), [label(text, font, color, align, RaycastTarget=False)])


def tutorial_panel(canvas):
    """Adds HUD/Tutorial to the canvas, inactive: the game shows it on its first run and it pauses
    the game itself."""
    tutorial = canvas.add(Node("Tutorial", stretch(), [image([0.02, 0.01, 0.015, 0.97]), modal(0)], active=False))
    pages = tutorial.add(Node("Pages", stretch(), []))
    night = pages.add(_page("The Night", "One night in the cursed house", active=True))
    night.add(_text("Find what the Book of Curses asks for, hide from the maid, and open the Gate of Curses before "
                    "the night clock kills you.", (0, 90), (1300, 220), 44, align="MiddleCenter"))
    night.add(Node("Warning", rect((0.5, 0.5), None, (0, -90), (1300, 90)),
                   [label("From six o'clock on, the night itself drains your life.", 38, ASH, RaycastTarget=False)]))
    book = pages.add(_page("The Book", "The Book of Curses"))
    book.add(_picture("book"))
    book.add(_text("Each page names a spell, a potion or a curse and what it needs. Search the rooms: every night "
                   "the things lie somewhere new. When a page is complete, activate it. The last page opens the Gate.",
                   (230, 20), (860, 420)))
    controls = pages.add(_page("Controls", "Controls"))
    parts = []
    for i, (picture, name, text) in enumerate(CONTROLS):
        part = controls.add(Node("Control %d" % (i + 1), stretch(), [], active=(i == 0)))
        part.add(_picture(picture))
        part.add(Node("Name", rect((0.5, 0.5), None, (230, 170), (860, 90)),
                      [label(name, 52, BONE, "MiddleLeft", bold=True, RaycastTarget=False)]))
        part.add(_text(text, (230, -20), (860, 300)))
        part.add(Node("Count", rect((0.5, 0.5), None, (230, -220), (860, 50)),
                      [label("%d / %d" % (i + 1, len(CONTROLS)), 30, ASH, "MiddleLeft", RaycastTarget=False)]))
        parts.append(part.path)
    tutorial.add(button("Back Button", "Back", (-300, -400), (420, 100),
                        [event(PATH, "TutorialSystem", "Previous")], back=True))
    tutorial.add(button("Next Button", "Next", (300, -400), (420, 100), [event(PATH, "TutorialSystem", "Next")],
                        color=(0.36, 0.04, 0.05, 0.95)))
    tutorial.components.append({"type": "TutorialSystem", "Tutorial": PATH,
                                "Tutorial_Parts": [night.path, book.path, controls.path],
                                "PlayerControls": controls.path, "Tutorial_PlayerControls_Parts": parts})
    return tutorial


def book_hint(canvas):
    """A one-time hint under the book's button; tapping it hides it for good ("Book HintAction")."""
    hint = canvas.add(Node("Book Hint", rect((1, 1), None, (-330, -215), (600, 100)), [
        image([0.32, 0.07, 0.06, 0.92], "rounded"),
        {"type": "Button", "NormalColor": [1, 1, 1, 1], "HighlightedColor": [1.2, 1.05, 1.0, 1],
         "PressedColor": [0.7, 0.6, 0.55, 1], "DisabledColor": [0.5, 0.5, 0.5, 0.6],
         "OnClick": [event("HUD/Book Hint", "ClickTutorialGone", "Done")]},
        {"type": "ClickTutorialGone", "Name": "Book Hint", "Target": "HUD/Book Hint"}]))
    hint.add(Node("Text", stretch(14), [label("Tap the book to read what each page needs.", 30, BONE,
                                              RaycastTarget=False)]))
    return hint


def fade_in(canvas):
    """The black the game fades in from (Starter: two seconds of real time)."""
    return canvas.add(Node("Fade In", stretch(), [image([0, 0, 0, 1], RaycastTarget=False), {"type": "Starter"}]))


def keep_on_top(canvas):
    """Moves the tutorial over everything the other parts added to the HUD (the book's button, the
    hint, the pause panel, the safes' screens); only the fade-in and the loading panel stay above it."""
    for name in ("Tutorial", "Fade In", "Loading Panel"):
        node = next((c for c in canvas.children if c.name == name), None)
        if node is not None:
            canvas.children.remove(node)
            canvas.children.append(node)
