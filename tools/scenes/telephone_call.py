"""What the voice on the hall's telephone says when the player answers, line by line, in the
game's ten languages (the order of tools/scenes/translations.LANGUAGES). Each line is a subtitle
of the call's timeline (tools/scenes/horror.py) and a recorded line (tools/sounds/horror_sounds.py).

SPOKEN holds what the voice reads where the subtitle cannot be read aloud as written: espeak-ng's
Japanese voice reads kana only."""

LINES = [
    {
        "English": "You answered. No one has answered this telephone in forty years.",
        "Chinese": "你接了。四十年来，从没有人接过这部电话。",
        "French": "Vous avez répondu. Personne n'a répondu à ce téléphone depuis quarante ans.",
        "German": "Du bist rangegangen. Seit vierzig Jahren ist niemand an dieses Telefon gegangen.",
        "Italian": "Hai risposto. Nessuno risponde a questo telefono da quarant'anni.",
        "Japanese": "出たのね。この電話に出た人は、四十年間ひとりもいなかった。",
        "Korean": "받았구나. 사십 년 동안 이 전화를 받은 사람은 아무도 없었어.",
        "Portuguese": "Você atendeu. Ninguém atende este telefone há quarenta anos.",
        "Russian": "Ты ответил. Сорок лет никто не отвечал на этот телефон.",
        "Spanish": "Has contestado. Nadie ha contestado este teléfono en cuarenta años.",
    },
    {
        "English": "She knows you are here. Do not let her find you in the dark.",
        "Chinese": "她知道你在这里。别让她在黑暗中找到你。",
        "French": "Elle sait que vous êtes ici. Ne la laissez pas vous trouver dans le noir.",
        "German": "Sie weiß, dass du hier bist. Lass dich nicht von ihr im Dunkeln finden.",
        "Italian": "Lei sa che sei qui. Non lasciare che ti trovi al buio.",
        "Japanese": "彼女は、あなたがここにいることを知っている。暗闇で見つからないで。",
        "Korean": "그녀는 네가 여기 있다는 걸 알아. 어둠 속에서 그녀에게 들키지 마.",
        "Portuguese": "Ela sabe que você está aqui. Não deixe que ela o encontre no escuro.",
        "Russian": "Она знает, что ты здесь. Не дай ей найти тебя в темноте.",
        "Spanish": "Ella sabe que estás aquí. No dejes que te encuentre en la oscuridad.",
    },
]

SPOKEN = {
    ("Japanese", 0): "でたのね。 この でんわに でた ひとは、 よんじゅうねんかん ひとりも いなかった。",
    ("Japanese", 1): "かのじょは、 あなたが ここに いることを しっている。 くらやみで みつからないで。",
}


def spoken(language, index):
    return SPOKEN.get((language, index), LINES[index][language])


def voice_file(language, index):
    """The recording of a line, as sound files are named in scenes and timelines."""
    return "horror/telephone/%s/%02d" % (language.lower(), index + 1)
