"""The story told at the start of the game, line by line, in the game's ten languages (the order of
tools/scenes/translations.LANGUAGES). Each line is a subtitle of the story's timeline and a
recorded voice line (tools/story/record_voice.py).

SPOKEN holds what the voice reads where the subtitle cannot be read aloud as written: espeak-ng's
Japanese voice reads kana only, so the Japanese lines are spoken from their kana spelling."""

LINES = [
    {
        "English": "Every village has a house that no one enters after dusk. Ours is Marrowmere.",
        "Chinese": "每个村子都有一座黄昏后无人敢进的房子。我们的，叫马罗米尔。",
        "French": "Chaque village a une maison où personne n'entre après le crépuscule. La nôtre, c'est Marrowmere.",
        "German": "Jedes Dorf hat ein Haus, das nach der Dämmerung niemand betritt. Unseres ist Marrowmere.",
        "Italian": "Ogni villaggio ha una casa in cui nessuno entra dopo il tramonto. La nostra è Marrowmere.",
        "Japanese": "どの村にも、日が暮れてから誰も入らない家がある。私たちの村では、それがマロウミアだ。",
        "Korean": "어느 마을에나 해가 진 뒤에는 아무도 들어가지 않는 집이 있다. 우리 마을의 그 집은 마로우미어다.",
        "Portuguese": "Toda aldeia tem uma casa onde ninguém entra depois do anoitecer. A nossa é Marrowmere.",
        "Russian": "В каждой деревне есть дом, куда никто не входит после заката. Наш дом — Марроумир.",
        "Spanish": "Todo pueblo tiene una casa en la que nadie entra después del anochecer. La nuestra es Marrowmere.",
    },
    {
        "English": "Its last mistress kept a maid who never spoke, and never seemed to sleep.",
        "Chinese": "它最后的女主人养着一个女仆，她从不说话，也似乎从不睡觉。",
        "French": "Sa dernière maîtresse avait une servante qui ne parlait jamais et semblait ne jamais dormir.",
        "German": "Seine letzte Herrin hielt eine Magd, die nie sprach und nie zu schlafen schien.",
        "Italian": "La sua ultima padrona aveva una domestica che non parlava mai e sembrava non dormire mai.",
        "Japanese": "最後の女主人には、一言も話さず、眠ることもないようなメイドがいた。",
        "Korean": "그 집의 마지막 안주인에게는 한마디도 하지 않고, 잠도 자지 않는 듯한 하녀가 있었다.",
        "Portuguese": "Sua última senhora tinha uma criada que nunca falava e parecia nunca dormir.",
        "Russian": "У его последней хозяйки была горничная, которая никогда не говорила и, казалось, никогда не спала.",
        "Spanish": "Su última señora tenía una criada que nunca hablaba y que parecía no dormir nunca.",
    },
    {
        "English": "When the mistress died, the maid stayed on, sweeping rooms where no one lived.",
        "Chinese": "女主人死后，女仆留了下来，打扫着无人居住的房间。",
        "French": "À la mort de sa maîtresse, la servante resta, balayant des pièces où plus personne ne vivait.",
        "German": "Als die Herrin starb, blieb die Magd und fegte Zimmer, in denen niemand mehr wohnte.",
        "Italian": "Quando la padrona morì, la domestica rimase, spazzando stanze in cui non viveva nessuno.",
        "Japanese": "女主人が死んだ後も、メイドは屋敷に残り、誰も住まない部屋を掃き続けた。",
        "Korean": "안주인이 죽은 뒤에도 하녀는 남아, 아무도 살지 않는 방들을 쓸고 또 쓸었다.",
        "Portuguese": "Quando a senhora morreu, a criada ficou, varrendo quartos onde ninguém mais vivia.",
        "Russian": "Когда хозяйка умерла, горничная осталась и подметала комнаты, в которых никто не жил.",
        "Spanish": "Cuando la señora murió, la criada se quedó, barriendo habitaciones donde ya no vivía nadie.",
    },
    {
        "English": "In the study she found the Book of Curses, bound in human skin and still warm to the touch.",
        "Chinese": "她在书房里找到了诅咒之书，书用人皮装订，摸上去仍是温热的。",
        "French": "Dans le bureau, elle trouva le Livre des Malédictions, relié de peau humaine et encore tiède au toucher.",
        "German": "Im Arbeitszimmer fand sie das Buch der Flüche, in Menschenhaut gebunden und noch warm unter der Hand.",
        "Italian": "Nello studio trovò il Libro delle Maledizioni, rilegato in pelle umana e ancora caldo al tatto.",
        "Japanese": "書斎で彼女は呪いの書を見つけた。人の皮で綴じられ、触れるとまだ温かかった。",
        "Korean": "서재에서 그녀는 저주의 책을 찾았다. 사람 가죽으로 묶인 그 책은 아직도 따뜻했다.",
        "Portuguese": "No escritório, ela encontrou o Livro das Maldições, encadernado em pele humana e ainda morno ao toque.",
        "Russian": "В кабинете она нашла Книгу проклятий, переплетённую в человеческую кожу и всё ещё тёплую на ощупь.",
        "Spanish": "En el estudio encontró el Libro de las Maldiciones, encuadernado en piel humana y aún tibio al tacto.",
    },
    {
        "English": "She learned its pages by candlelight. Each spell she cast left the house a little hungrier.",
        "Chinese": "她借着烛光学会了书中的每一页。她每施一道咒语，这座房子就更饥饿一分。",
        "French": "Elle en apprit les pages à la lueur des bougies. Chaque sort rendait la maison un peu plus affamée.",
        "German": "Sie lernte seine Seiten bei Kerzenlicht. Jeder Zauber machte das Haus ein wenig hungriger.",
        "Italian": "Imparò le sue pagine a lume di candela. Ogni incantesimo rendeva la casa un po' più affamata.",
        "Japanese": "彼女はろうそくの灯りでその頁を覚えた。呪文を唱えるたびに、家は少しずつ飢えていった。",
        "Korean": "그녀는 촛불 아래에서 책장을 익혔다. 주문을 걸 때마다 집은 조금씩 더 굶주려 갔다.",
        "Portuguese": "Ela aprendeu suas páginas à luz de velas. Cada feitiço deixava a casa um pouco mais faminta.",
        "Russian": "Она заучивала его страницы при свечах. С каждым заклятием дом становился чуть голоднее.",
        "Spanish": "Aprendió sus páginas a la luz de las velas. Cada hechizo dejaba la casa un poco más hambrienta.",
    },
    {
        "English": "Behind the red door she painted the Gate of Curses, and on the last night of winter it opened.",
        "Chinese": "她在红门后画下了诅咒之门。冬天的最后一夜，那扇门打开了。",
        "French": "Derrière la porte rouge, elle peignit la Porte des Malédictions, et la dernière nuit de l'hiver, "
                  "elle s'ouvrit.",
        "German": "Hinter der roten Tür malte sie das Tor der Flüche, und in der letzten Winternacht öffnete es sich.",
        "Italian": "Dietro la porta rossa dipinse il Cancello delle Maledizioni, e nell'ultima notte d'inverno si aprì.",
        "Japanese": "赤い扉の向こうに、彼女は呪いの門を描いた。そして冬の最後の夜、門は開いた。",
        "Korean": "붉은 문 너머에 그녀는 저주의 문을 그렸고, 겨울의 마지막 밤, 그 문이 열렸다.",
        "Portuguese": "Atrás da porta vermelha, ela pintou o Portão das Maldições, e na última noite do inverno ele se abriu.",
        "Russian": "За красной дверью она нарисовала Врата проклятий, и в последнюю ночь зимы они открылись.",
        "Spanish": "Tras la puerta roja pintó la Puerta de las Maldiciones, y en la última noche del invierno, se abrió.",
    },
    {
        "English": "Those who went in to find her never came out. Their voices are still in the walls.",
        "Chinese": "进去找她的人再也没有出来。他们的声音至今仍在墙里。",
        "French": "Ceux qui entrèrent pour la chercher n'en ressortirent jamais. Leurs voix sont encore dans les murs.",
        "German": "Wer hineinging, um sie zu suchen, kam nie wieder heraus. Ihre Stimmen sind noch in den Wänden.",
        "Italian": "Chi entrò a cercarla non uscì mai più. Le loro voci sono ancora nei muri.",
        "Japanese": "彼女を探しに入った者は、誰ひとり戻らなかった。その声は今も壁の中にある。",
        "Korean": "그녀를 찾으러 들어간 사람들은 아무도 나오지 못했다. 그들의 목소리는 아직 벽 속에 있다.",
        "Portuguese": "Quem entrou para procurá-la nunca mais saiu. Suas vozes ainda estão nas paredes.",
        "Russian": "Те, кто входил за ней, так и не вышли. Их голоса до сих пор в стенах.",
        "Spanish": "Quienes entraron a buscarla nunca salieron. Sus voces siguen en las paredes.",
    },
    {
        "English": "Tonight you hold the Book. The clock strikes twelve. Close the Gate before dawn, or stay with "
                   "them forever.",
        "Chinese": "今夜，书在你手中。时钟敲响了十二下。在黎明之前关上那扇门，否则就永远和他们留在一起。",
        "French": "Cette nuit, c'est vous qui tenez le Livre. L'horloge sonne douze coups. Fermez la Porte avant "
                  "l'aube, ou restez avec eux pour toujours.",
        "German": "Heute Nacht hältst du das Buch. Die Uhr schlägt zwölf. Schließ das Tor vor dem Morgengrauen, "
                  "oder bleib für immer bei ihnen.",
        "Italian": "Stanotte il Libro è nelle tue mani. L'orologio batte le dodici. Chiudi il Cancello prima "
                   "dell'alba, o resta con loro per sempre.",
        "Japanese": "今夜、書を持つのはあなただ。時計が十二時を打つ。夜明けまでに門を閉じよ。さもなくば、永遠に彼らと共に。",
        "Korean": "오늘 밤, 책은 당신의 손에 있다. 시계가 열두 번 울린다. 새벽이 오기 전에 문을 닫아라. "
                  "아니면 영원히 그들과 함께 남게 될 것이다.",
        "Portuguese": "Esta noite, o Livro está em suas mãos. O relógio bate doze vezes. Feche o Portão antes do "
                      "amanhecer, ou fique com eles para sempre.",
        "Russian": "Этой ночью Книга у вас. Часы бьют двенадцать. Закройте Врата до рассвета — или останетесь с "
                   "ними навсегда.",
        "Spanish": "Esta noche, el Libro está en tus manos. El reloj da las doce. Cierra la Puerta antes del "
                   "amanecer, o quédate con ellos para siempre.",
    },
]

# What the voice reads instead of the subtitle (same line numbers).
SPOKEN = {
    "Japanese": [
        "どのむらにも、ひがくれてから、だれもはいらない、いえがある。わたしたちのむらでは、それが、まろうみあだ。",
        "さいごの、おんなしゅじんには、ひとことも、はなさず、ねむることも、ないような、めいどがいた。",
        "おんなしゅじんが、しんだあとも、めいどは、やしきにのこり、だれもすまない、へやを、はきつづけた。",
        "しょさいで、かのじょは、のろいのしょを、みつけた。ひとのかわで、とじられ、ふれると、まだ、あたたかかった。",
        "かのじょは、ろうそくの、あかりで、そのぺーじを、おぼえた。じゅもんを、となえるたびに、いえは、すこしずつ、"
        "うえていった。",
        "あかいとびらの、むこうに、かのじょは、のろいのもんを、えがいた。そして、ふゆの、さいごのよる、もんは、ひらいた。",
        "かのじょを、さがしに、はいったものは、だれひとり、もどらなかった。そのこえは、いまも、かべのなかにある。",
        "こんや、しょを、もつのは、あなただ。とけいが、じゅうにじを、うつ。よあけまでに、もんを、とじよ。"
        "さもなくば、えいえんに、かれらと、ともに。",
    ],
}


def spoken(language, index):
    """The text the voice of `language` reads for line `index`."""
    return SPOKEN.get(language, [None] * len(LINES))[index] or LINES[index][language]
