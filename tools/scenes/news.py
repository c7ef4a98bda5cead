"""The menu's online parts: the news banner (a small panel in the corner, a large one for a banner
seen the first time) and the update notice of the version block, with their two behaviours.
Used by build_front_end.py."""

from ui import ASH, BLOOD, BONE, Node, button, event, image, label, rect, stretch

NEWS = "News Manager"
BLOCK = "Permission Protector"

# English key -> the nine other languages (see translations.py).
NEWS_TEXTS = {
    "News": ["新闻", "Actualités", "Neuigkeiten", "Novità", "ニュース", "소식", "Novidades", "Новости", "Noticias"],
    "Update needed": ["需要更新", "Mise à jour requise", "Update erforderlich", "Aggiornamento necessario",
                      "アップデートが必要です", "업데이트 필요", "Atualização necessária", "Требуется обновление",
                      "Actualización necesaria"],
    "This version of Marrowmere can no longer be played. Please install the latest version to go on.": [
        "此版本的 Marrowmere 已无法继续游玩。请安装最新版本后继续。",
        "Cette version de Marrowmere ne peut plus être jouée. Installez la dernière version pour continuer.",
        "Diese Version von Marrowmere kann nicht mehr gespielt werden. Installiere die neueste Version, um "
        "weiterzuspielen.",
        "Questa versione di Marrowmere non può più essere giocata. Installa l'ultima versione per continuare.",
        "このバージョンの Marrowmere はプレイできなくなりました。最新バージョンをインストールしてください。",
        "이 버전의 Marrowmere는 더 이상 플레이할 수 없습니다. 최신 버전을 설치해 주세요.",
        "Esta versão de Marrowmere não pode mais ser jogada. Instale a versão mais recente para continuar.",
        "В эту версию Marrowmere больше нельзя играть. Установите последнюю версию, чтобы продолжить.",
        "Esta versión de Marrowmere ya no se puede jugar. Instala la última versión para continuar.",
    ],
    "Update": ["更新", "Mettre à jour", "Aktualisieren", "Aggiorna", "アップデート", "업데이트", "Atualizar", "Обновить",
               "Actualizar"],
}


def news_op(op):
    return event(NEWS, "NewsManager", op)


def banner(name, size):
    """A picture frame whose picture the news fills in at run time (fitted inside the frame)."""
    frame = Node(name + " Frame", rect((0.5, 0.5), None, (0, 0), size), [image([0, 0, 0, 0])])
    frame.add(Node(name, stretch(), [{"type": "RawImage", "Color": [1, 1, 1, 1], "RaycastTarget": False}]))
    return frame


def add_news(canvas, panel):
    """The small banner in the lower right corner and the large news panel; both start hidden and
    open only when a banner came. `panel` makes the menu's panels. Returns the manager."""
    mini = canvas.add(Node("News Mini Panel", rect((1, 0), None, (-60, 60), (620, 270), (1, 0)),
                           [image([0.09, 0.07, 0.08, 0.94], "rounded"),
                            {"type": "Button", "NormalColor": [1, 1, 1, 1], "HighlightedColor": [1.2, 0.95, 0.95, 1],
                             "PressedColor": [0.7, 0.55, 0.55, 1], "DisabledColor": [0.5, 0.5, 0.5, 0.6],
                             "OnClick": [news_op("Info")]}], active=False))
    mini.add(Node("Title", rect((0, 1), None, (24, -30), (300, 44), (0, 0.5)), [label("News", 32, ASH, "MiddleLeft")]))
    frame = mini.add(banner("Banner Mini", (580, 200)))
    frame.rect["AnchoredPosition"] = [0, -22]

    large = canvas.add(panel("News Panel", (1400, 900), title="News"))
    art = large.add(Node("Banner Button", rect((0.5, 0.5), None, (0, 10), (1260, 560)),
                         [image([0, 0, 0, 0]),
                          {"type": "Button", "NormalColor": [1, 1, 1, 1], "HighlightedColor": [1.1, 1.0, 1.0, 1],
                           "PressedColor": [0.8, 0.7, 0.7, 1], "DisabledColor": [0.5, 0.5, 0.5, 0.6],
                           "OnClick": [news_op("Info")]}]))
    art.add(banner("Banner", (1260, 560)))
    large.add(button("Close Button", "Close", (0, -360), (360, 80),
                     [event("Canvas/News Panel", "ActivationSwitch", "Hide")], back=True, font=34))

    return Node(NEWS, None, [{
        "type": "NewsManager",
        "NewsPanel": large.path,
        "NewsMiniPanel": mini.path,
        "Banner": art.path + "/Banner Frame/Banner",
        "BannerMini": mini.path + "/Banner Mini Frame/Banner Mini",
        "MyMenuManager": "Menu Manager",
    }])


def add_update_notice(canvas):
    """The version block's notice: over everything else, catching every touch, with the one way
    out of an old version, the maker's page. Add it last so that it is drawn on top."""
    notice = canvas.add(Node("Update Panel", stretch(), [image([0.02, 0.012, 0.015, 0.97])], active=False))
    box = notice.add(Node("Notice", rect((0.5, 0.5), None, (0, 0), (1200, 640)),
                          [image([0.07, 0.045, 0.05, 1], "rounded")]))
    box.add(Node("Title", rect((0.5, 1), None, (0, -90), (1100, 100)), [label("Update needed", 64, BLOOD, bold=True)]))
    box.add(Node("Text", rect((0.5, 0.5), None, (0, 20), (1040, 260)),
                 [label("This version of Marrowmere can no longer be played. Please install the latest version to "
                        "go on.", 40, BONE)]))
    box.add(button("Update Button", "Update", (0, -220), (420, 96),
                   [event(BLOCK, "PermissionProtector", "Info")], font=40))
    return Node(BLOCK, None, [{
        "type": "PermissionProtector",
        "UpdatePanel": notice.path,
        "MyMenuManager": "Menu Manager",
    }])
