#!/usr/bin/env python3
"""Records the voice of the story once: every line of tools/story/story_text.py in every language,
spoken by espeak-ng and darkened with sox (pitch down, a little room, the top cut off), written as
Ogg Vorbis to content/sounds/story/<language>/NN.ogg (NN = 01, 02, ... in line order).

    sudo apt-get install espeak-ng sox libsox-fmt-all     # only needed to record again
    python3 tools/story/record_voice.py                   # from the repository root

The recordings are committed; the game and its tests never run this. After recording, run
tools/story/build_story.py so the story's timeline follows the new lengths."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "scenes"))
from story_text import LINES, spoken  # noqa: E402
from translations import LANGUAGES  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "content", "sounds", "story")

# espeak-ng voice per language: a slow, low male voice ("+m3"). Mandarin needs the pinyin
# voice, which reads the tones (the plain one reads the tone numbers out in English).
VOICES = {
    "English": "en-gb", "Chinese": "cmn-latn-pinyin", "French": "fr-fr", "German": "de", "Italian": "it",
    "Japanese": "ja", "Korean": "ko", "Portuguese": "pt-br", "Russian": "ru", "Spanish": "es",
}
SPEED = 138  # words per minute (espeak-ng's default is 175)
PITCH = 32   # 0..99 (default 50)
# sox: headroom first, then a third of an octave down, a small dark room, no hiss at the top, even loudness.
DARKEN = ["gain", "-8", "pitch", "-330", "lowpass", "3400", "reverb", "22", "40", "45", "highpass", "70", "gain", "-n", "-2"]


def need(tool):
    if not shutil.which(tool):
        sys.exit("record_voice.py: %s is not installed (apt-get install espeak-ng sox libsox-fmt-all)" % tool)


def record(language, index, text, tmp):
    raw = os.path.join(tmp, "raw.wav")
    subprocess.run(["espeak-ng", "-v", VOICES[language] + "+m3", "-s", str(SPEED), "-p", str(PITCH), "-w", raw, text],
                   check=True)
    folder = os.path.join(OUT, language.lower())
    os.makedirs(folder, exist_ok=True)
    target = os.path.join(folder, "%02d.ogg" % (index + 1))
    subprocess.run(["sox", "-V1", raw, "-r", "22050", "-c", "1", "-C", "1", target] + DARKEN, check=True)
    return target


def main():
    need("espeak-ng")
    need("sox")
    with tempfile.TemporaryDirectory() as tmp:
        for language in LANGUAGES:
            for i in range(len(LINES)):
                print(record(language, i, spoken(language, i), tmp))


if __name__ == "__main__":
    main()
