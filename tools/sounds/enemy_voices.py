#!/usr/bin/env python3
"""Records the voices and noises of the girl ghost, Kotil, the merged bodies and the Queen of Curses
once into content/sounds/<girl|kotil|merged|queen>/ (mono Ogg Vorbis, 22050 Hz, for positional
sound).

Speech comes from Debian's espeak-ng, the rest from sox's synthesiser; sox then pitches, filters,
distorts and reverberates everything. sox runs with -R (its repeatable random numbers), so the
same script writes the same bytes. Never run by the game.
Needs: apt-get install espeak-ng sox libsox-fmt-all
Run from the repository root: python3 tools/sounds/enemy_voices.py"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from maid_voice import RATE, sox, speak  # noqa: E402  the same recording chain as the maid's

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
SOUNDS = os.path.join(ROOT, "content", "sounds")


def finish(source, name, *effects, trim=True):
    """Mono, 22050 Hz, trimmed of silence (unless a loop), normalised, then `effects`."""
    target = os.path.join(SOUNDS, name + ".ogg")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    cut = ["silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse"] if trim else []
    sox(source, "-r", RATE, "-c", "1", "-C", "3", target, *cut, "gain", "-10", *effects, "norm", "-1")
    return target


def tone(path, length, *synth):
    sox("-n", "-r", RATE, "-c", "1", path, "synth", str(length), *synth)


def girl(t):
    # Idle: a child's sob under her breath, over and over.
    speak(t("sob.wav"), "hnn. hh. hnnn. hh hh.", voice="en+f5", speed=70, pitch=80, gap=20)
    finish(t("sob.wav"), "girl/sob", "pitch", "300", "tremolo", "5", "50", "lowpass", "3500", "reverb", "70", "50",
           "100", "100", "25", "pad", "0", "1.2")
    # Crawling: hands and knees scraping on boards, a ragged breath between.
    parts = []
    for i, (length, centre) in enumerate(((0.32, 700), (0.26, 900), (0.34, 650), (0.28, 820))):
        p = t("scrape%d.wav" % i)
        tone(p, length, "brownnoise", "fade", "q", "0.04", str(length), "0.14")
        sox(p, t("s%d.wav" % i), "bandpass", str(centre), "1.2q", "vol", "2.5", "pad", "0", "0.3")
        parts.append(t("s%d.wav" % i))
    sox(*parts, t("scrapes.wav"))
    tone(t("rasp.wav"), "2.4", "pinknoise", "synth", "2.4", "sine", "amod", "1.6", "100")
    sox("-m", t("scrapes.wav"), "-v", "0.3", t("rasp.wav"), t("crawl.wav"))
    finish(t("crawl.wav"), "girl/crawl", "lowpass", "2600", "reverb", "30", trim=False)
    # Her screams: a long one, one that bends up into a shriek, and a laugh that breaks into one.
    speak(t("scream1.wav"), "aaaaaaaaaaaaaaah", voice="en+f5", speed=50, pitch=99)
    finish(t("scream1.wav"), "girl/scream_1", "pitch", "750", "overdrive", "20", "flanger", "highpass", "450",
           "reverb", "55", "50", "100", "100", "20", "pad", "0", "0.6")
    speak(t("scream2.wav"), "eeeeeeeeeeeeeee", voice="en+f4", speed=45, pitch=99)
    finish(t("scream2.wav"), "girl/scream_2", "bend", "0.15,900,0.9", "pitch", "500", "overdrive", "26", "chorus",
           "0.6", "0.9", "45", "0.4", "0.3", "3", "-t", "highpass", "500", "reverb", "60", "pad", "0", "0.6")
    speak(t("scream3.wav"), "ha ha ha ha aaaaaaaah", voice="en+f5", speed=120, pitch=99)
    finish(t("scream3.wav"), "girl/scream_3", "pitch", "650", "tremolo", "9", "40", "overdrive", "18", "highpass",
           "400", "reverb", "65", "50", "100", "100", "25", "pad", "0", "0.6")


def kotil(t):
    # Out of the floor: boards cracking apart, a rush of air, a roar from deep down.
    tone(t("crack.wav"), "0.5", "brownnoise", "fade", "p", "0", "0.5", "0.45")
    sox(t("crack.wav"), t("crack2.wav"), "bandpass", "300", "0.8q", "vol", "4", "overdrive", "20")
    tone(t("rush.wav"), "1.6", "pinknoise", "fade", "q", "0.05", "1.6", "1.2")
    speak(t("roar.wav"), "graaaaaaaaaaah", voice="en+m3", speed=60, pitch=5)
    sox(t("roar.wav"), t("roar2.wav"), "pitch", "-900", "overdrive", "30", "lowpass", "1600", "pad", "0.12")
    sox("-m", t("crack2.wav"), "-v", "0.6", t("rush.wav"), t("roar2.wav"), t("burst.wav"))
    finish(t("burst.wav"), "kotil/burst", "reverb", "60", "50", "100", "100", "20", "pad", "0", "0.6")
    # Back down: a wet, dragging slither that falls away.
    tone(t("slither.wav"), "1.8", "pinknoise", "synth", "1.8", "sine", "amod", "14", "70", "fade", "q", "0.1", "1.8",
         "0.9")
    finish(t("slither.wav"), "kotil/withdraw", "bandpass", "500", "1q", "bend", "0.1,-600,1.5", "overdrive", "8",
           "reverb", "70", "pad", "0", "0.6")
    # The hole: a low, uneasy drone with a slow beat, made to loop.
    tone(t("drone.wav"), "6", "sine", "41", "sine", "mix", "55.5", "tremolo", "0.5", "40")
    tone(t("hiss.wav"), "6", "brownnoise", "lowpass", "240")
    sox("-m", t("drone.wav"), "-v", "0.5", t("hiss.wav"), t("hole.wav"))
    finish(t("hole.wav"), "kotil/hole_drone", "overdrive", "4", "chorus", "0.7", "0.8", "60", "0.5", "0.4", "2", "-t",
           trim=False)


def merged(t):
    # Many throats at once: moans on different pitches, and a wet crunch as the heap rises.
    voices = []
    for i, (text, voice, pitch, shift) in enumerate((("ooooooooh", "en+m1", 10, -500), ("aaaaaaah", "en+f2", 30, -300),
                                                     ("uuuuuuuh", "en+m4", 0, -700), ("eeeeeeh", "en+f4", 60, -100))):
        speak(t("v%d.wav" % i), text, voice=voice, speed=45, pitch=pitch)
        sox(t("v%d.wav" % i), t("w%d.wav" % i), "pitch", str(shift), "pad", "%.2f" % (0.15 * i), "tremolo",
            str(3 + i), "30")
        voices.append(t("w%d.wav" % i))
    tone(t("crunch.wav"), "0.7", "brownnoise", "fade", "p", "0", "0.7", "0.6")
    sox(t("crunch.wav"), t("crunch2.wav"), "bandpass", "220", "0.7q", "vol", "3", "overdrive", "25")
    sox("-m", *voices, t("crunch2.wav"), t("emerge.wav"))
    finish(t("emerge.wav"), "merged/emerge", "overdrive", "6", "reverb", "70", "50", "100", "100", "25", "pad", "0",
           "0.8")
    tone(t("thud.wav"), "0.9", "brownnoise", "fade", "p", "0", "0.9", "0.85")
    speak(t("sigh.wav"), "hhaaaaahh", voice="en+m2", speed=50, pitch=10)
    sox(t("sigh.wav"), t("sigh2.wav"), "pitch", "-600", "pad", "0.1")
    sox("-m", t("thud.wav"), t("sigh2.wav"), t("collapse.wav"))
    finish(t("collapse.wav"), "merged/collapse", "lowpass", "900", "overdrive", "10", "reverb", "60", "pad", "0",
           "0.6")
    speak(t("moan.wav"), "ooh. aah. uuh. hhh. ooooh.", voice="en+m3", speed=50, pitch=20, gap=15)
    sox(t("moan.wav"), t("moan_low.wav"), "pitch", "-650")
    sox(t("moan.wav"), t("moan_high.wav"), "pitch", "-150", "reverse")
    sox("-m", t("moan_low.wav"), t("moan_high.wav"), t("moans.wav"))
    finish(t("moans.wav"), "merged/moans", "chorus", "0.6", "0.9", "55", "0.4", "0.25", "2", "-t", "tremolo", "2",
           "35", "reverb", "80", trim=False)


def queen(t):
    # She wakes: a cracked bell tolls twice through a low choir, and she says so.
    bells = []
    for i in range(2):
        p = t("bell%d.wav" % i)
        tone(p, "3", "sine", "110", "sine", "mix", "261.6", "sine", "mix", "347", "fade", "p", "0", "3", "2.9")
        sox(p, t("b%d.wav" % i), "overdrive", "5", "pad", "%.1f" % (1.6 * i))
        bells.append(t("b%d.wav" % i))
    tone(t("choir.wav"), "5", "sawtooth", "110", "sawtooth", "mix", "131", "sawtooth", "mix", "165", "fade", "q",
         "1.2", "5", "1.5")
    sox(t("choir.wav"), t("choir2.wav"), "lowpass", "900", "chorus", "0.6", "0.9", "60", "0.5", "0.4", "3", "-s",
        "vol", "0.4")
    speak(t("words.wav"), "the queen. is. awake.", voice="en+f2", speed=70, pitch=15, gap=10)
    sox(t("words.wav"), t("words2.wav"), "pitch", "-700", "overdrive", "8", "pad", "1.4")
    sox("-m", *bells, t("choir2.wav"), t("words2.wav"), t("announce.wav"))
    finish(t("announce.wav"), "queen/announce", "reverb", "95", "50", "100", "100", "60", "pad", "0", "1.5")
    # While she senses the player: whispers all round, on and on.
    speak(t("wh.wav"), "I see you. I see you. you cannot hide. come to me.", speed=95, pitch=25, gap=6)
    finish(t("wh.wav"), "queen/whispers", "pitch", "-300", "highpass", "250", "chorus", "0.6", "0.9", "55", "0.4",
           "0.25", "2", "-t", "tremolo", "6", "35", "reverb", "85", trim=False)
    # Her scares.
    speak(t("laugh.wav"), "ha ha ha ha ha ha", voice="en+f3", speed=150, pitch=30)
    finish(t("laugh.wav"), "queen/scare_laugh", "pitch", "-400", "overdrive", "14", "echo", "0.8", "0.7", "220", "0.4",
           "reverb", "80", "pad", "0", "1")
    speak(t("shriek.wav"), "kyaaaaaaaaaah", voice="en+f4", speed=55, pitch=99)
    finish(t("shriek.wav"), "queen/scare_shriek", "pitch", "400", "overdrive", "24", "flanger", "reverb", "70", "pad",
           "0", "0.8")
    tone(t("ear.wav"), "2.2", "pinknoise", "synth", "2.2", "sine", "amod", "0.9", "100", "fade", "q", "0.2", "2.2",
         "0.6")
    speak(t("name.wav"), "mine.", speed=80, pitch=10)
    sox(t("name.wav"), t("name2.wav"), "pitch", "-500", "pad", "0.9")
    sox("-m", t("ear.wav"), t("name2.wav"), t("breath.wav"))
    finish(t("breath.wav"), "queen/scare_breath", "bandpass", "1200", "0.8q", "reverb", "30", "pad", "0", "0.5")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        t = lambda n: os.path.join(tmp, n)
        for make in (girl, kotil, merged, queen):
            make(t)
    print("wrote content/sounds/girl, kotil, merged, queen")


if __name__ == "__main__":
    main()
