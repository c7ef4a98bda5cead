#!/usr/bin/env python3
"""Records the horror events' sounds once into content/sounds/horror/ (mono Ogg Vorbis, 22050 Hz,
for positional sound): the ball's bounce, the dolls' voices and the neck that breaks, the rocking
horse's creak, the music box's tune, the Ouija board's whisper and scraping pointer, the
television's static and voice, the telephone's bell and the voice on the line (every line of
tools/scenes/telephone_call.py in the ten languages, content/sounds/horror/telephone/<language>/),
the ceiling zombie's and the mirror ghost's screams, the ceremony's chant, Anna's scream and her
body hitting the floor, and the rush that closes an apparition.

Speech comes from Debian's espeak-ng, the rest from sox's synthesiser; sox then pitches, filters,
distorts and reverberates everything. sox runs with -R (its repeatable random numbers). Never run
by the game; after recording, run tools/scenes/build_game.py so the call's timeline follows the
new lengths.
Needs: apt-get install espeak-ng sox libsox-fmt-all
Run from the repository root: python3 tools/sounds/horror_sounds.py"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "scenes"))
from telephone_call import LINES, spoken, voice_file  # noqa: E402
from translations import LANGUAGES  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
SOUNDS = os.path.join(ROOT, "content", "sounds")
OUT = os.path.join(SOUNDS, "horror")
RATE = "22050"

# espeak-ng voice per language for the caller: an old woman, slow, far away on the line.
VOICES = {
    "English": "en-gb", "Chinese": "cmn-latn-pinyin", "French": "fr-fr", "German": "de", "Italian": "it",
    "Japanese": "ja", "Korean": "ko", "Portuguese": "pt-br", "Russian": "ru", "Spanish": "es",
}
# A telephone line: headroom, a little lower, only the line's band, crackle of a worn line.
LINE = ["gain", "-8", "pitch", "-150", "highpass", "350", "lowpass", "3000", "overdrive", "8", "tremolo", "0.7", "15",
        "reverb", "25", "50", "40", "100", "10", "gain", "-n", "-2"]


def need(tool):
    if not shutil.which(tool):
        sys.exit("horror_sounds.py: %s is not installed (apt-get install espeak-ng sox libsox-fmt-all)" % tool)


def sox(*args):
    subprocess.run(["sox", "-R", "-V1", *args], check=True)


def synth(path, seconds, *effects):
    sox("-n", "-r", RATE, "-c", "1", path, "synth", str(seconds), *effects)


def speak(path, text, voice="en+whisperf", speed=110, pitch=40, gap=0):
    subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-g", str(gap), "-w", path, text],
                   check=True)


def finish(source, name, *effects, trim=True):
    """Mono, 22050 Hz, (trimmed of silence,) then `effects`, normalised."""
    target = os.path.join(OUT, name + ".ogg")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    cut = ["silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse"] if trim else []
    sox(source, "-r", RATE, "-c", "1", "-C", "3", target, *cut, "gain", "-10", *effects, "norm", "-1")
    return target


def mix(out, *parts):
    sox("-m", *parts, out)


def join(out, *parts):
    sox(*parts, out)


def toys(t):
    # A rubber ball on floorboards: a dull falling thump with a short ring of the boards.
    synth(t("ball.wav"), 0.22, "sine", "160-70", "fade", "q", "0.002", "0.22", "0.2")
    finish(t("ball.wav"), "ball_bounce", "lowpass", "900", "reverb", "20", "50", "30", trim=False)

    # The doll: a small girl's giggle and "play with me", too high and wavering.
    speak(t("doll.wav"), "hee hee hee. play with me.", voice="en+f5", speed=150, pitch=99)
    finish(t("doll.wav"), "doll_voice", "pitch", "450", "tremolo", "6", "35", "reverb", "70", "50", "100", "100",
           "20", "pad", "0", "0.8")

    # Dolly: "look at me" breathed close, over a low bowed note.
    speak(t("look.wav"), "look at me. look. at. me.", speed=95, pitch=25, gap=6)
    synth(t("bow.wav"), 3.2, "sawtooth", "55", "synth", "3.2", "sine", "amod", "0.8", "60", "fade", "q", "0.4", "3.2",
          "0.8")
    finish(t("look.wav"), "dolly_look_raw", "pitch", "-300", "highpass", "250", "reverb", "60", "pad", "0", "0.6")
    sox(t("bow.wav"), t("bow2.wav"), "lowpass", "600", "gain", "-12")
    mix(t("dolly.wav"), os.path.join(OUT, "dolly_look_raw.ogg"), t("bow2.wav"))
    os.remove(os.path.join(OUT, "dolly_look_raw.ogg"))
    finish(t("dolly.wav"), "dolly_event", trim=False)

    # A neck breaking: five cracks of bone over five seconds and the creak of it turning.
    cracks = []
    for i, (gap, pitch) in enumerate(((0.0, 2600), (0.35, 1900), (0.9, 2300), (2.1, 1500), (3.4, 2000))):
        c = t("crack%d.wav" % i)
        synth(c, 0.09, "whitenoise", "fade", "q", "0.001", "0.09", "0.08")
        p = t("crackp%d.wav" % i)
        sox(c, p, "bandpass", str(pitch), "1.5q", "overdrive", "12", "pad", str(gap), "0")
        cracks.append(p)
    synth(t("twist.wav"), 5.0, "brownnoise", "synth", "5.0", "square", "amod", "23", "100", "fade", "q", "1.0", "5.0",
          "1.5")
    sox(t("twist.wav"), t("twist2.wav"), "bandpass", "500", "2q", "gain", "-14")
    mix(t("bones.wav"), *cracks, t("twist2.wav"))
    finish(t("bones.wav"), "bone_break", "reverb", "35", "50", "60", "pad", "0", "0.3", trim=False)

    # The rocking horse: a creak on each tilt, forward and back, 1.8 s to the swing (two swings).
    creaks = []
    for i, at in enumerate((0.1, 0.95, 1.9, 2.75)):
        c = t("hc%d.wav" % i)
        synth(c, 0.6, "square", "%d-%d" % (38 + 4 * (i % 2), 58 + 6 * (i % 2)), "synth", "0.6", "brownnoise", "mix",
              "fade", "q", "0.05", "0.6", "0.3")
        p = t("hcp%d.wav" % i)
        sox(c, p, "bandpass", "750", "3q", "gain", "-4", "pad", str(at), "0")
        creaks.append(p)
    synth(t("hsil.wav"), 3.6, "sine", "1", "vol", "0")
    mix(t("horse.wav"), t("hsil.wav"), *creaks)
    finish(t("horse.wav"), "horse_creak", "reverb", "30", "50", "50", trim=False)

    # The music box: a lullaby in a minor key on tiny plucked tines, a little out of tune.
    tune = [("E6", 1), ("G6", 1), ("A6", 2), ("G6", 1), ("E6", 1), ("D6", 2), ("E6", 1), ("C6", 1), ("B5", 2),
            ("A5", 1), ("B5", 1), ("C6", 1), ("B5", 1), ("E5", 4)]
    notes = []
    for i, (note, beats) in enumerate(tune):
        n = t("mb%d.wav" % i)
        length = 0.36 * beats
        synth(n, length, "pluck", note, "synth", str(length), "sine", "amod", "5", "8", "fade", "q", "0.002",
              str(length), str(length * 0.9))
        notes.append(n)
    join(t("tune.wav"), *notes)
    finish(t("tune.wav"), "music_box", "bend", "1.5,-25,2", "highpass", "500", "reverb", "55", "50", "70", "100", "10",
           "pad", "0", "0.4", trim=False)


def board_and_screen(t):
    # The Ouija board: something whispers the letters, over a cold draught.
    speak(t("ouija.wav"), "yes. she. is. here.", speed=80, pitch=20, gap=10)
    synth(t("draught.wav"), 6.0, "pinknoise", "fade", "q", "1", "6", "2")
    finish(t("ouija.wav"), "ouija_whisper_raw", "pitch", "-200", "chorus", "0.6", "0.9", "55", "0.4", "0.25", "2", "-t",
           "reverb", "85", "pad", "0.4", "1.5")
    sox(t("draught.wav"), t("draught2.wav"), "bandpass", "600", "0.7q", "gain", "-16")
    mix(t("ouijamix.wav"), os.path.join(OUT, "ouija_whisper_raw.ogg"), t("draught2.wav"))
    os.remove(os.path.join(OUT, "ouija_whisper_raw.ogg"))
    finish(t("ouijamix.wav"), "ouija_event", trim=False)

    # The pointer sliding over the board: wood on wood, in jerks.
    synth(t("scrape.wav"), 3.0, "brownnoise", "synth", "3.0", "sine", "amod", "2.7", "100", "fade", "q", "0.05", "3.0",
          "0.2")
    finish(t("scrape.wav"), "ouija_scrape", "bandpass", "1100", "1.2q", "tremolo", "9", "40", "reverb", "15", trim=False)

    # The television: static with the mains hum, three seconds that loop.
    synth(t("snow.wav"), 3.0, "whitenoise", "synth", "3.0", "sine", "mix", "50")
    finish(t("snow.wav"), "tv_static", "highpass", "200", "lowpass", "6000", "tremolo", "13", "20", trim=False)

    # The voice in the television: chopped up and burnt.
    speak(t("tv.wav"), "you should not be here. you should not be here.", voice="en+m3", speed=120, pitch=10)
    finish(t("tv.wav"), "tv_voice", "pitch", "-500", "overdrive", "25", "bandpass", "1200", "1q", "tremolo", "31", "80",
           "echo", "0.8", "0.6", "120", "0.4", "pad", "0", "0.5")


def telephone(t):
    # An old bell telephone: two bells struck twenty times a second for two seconds, then four
    # seconds of silence; the clip loops.
    synth(t("bell.wav"), 2.0, "sine", "1080", "synth", "2.0", "sine", "mix", "1610", "synth", "2.0", "square",
          "amod", "20", "100", "fade", "q", "0.01", "2.0", "0.1")
    sox(t("bell.wav"), t("ring.wav"), "pad", "0", "4.0")
    finish(t("ring.wav"), "telephone_ring", "highpass", "400", "reverb", "30", "50", "40", trim=False)
    for language in LANGUAGES:
        for i in range(len(LINES)):
            raw = t("line.wav")
            subprocess.run(["espeak-ng", "-v", VOICES[language] + "+f4", "-s", "125", "-p", "30", "-w", raw,
                            spoken(language, i)], check=True)
            target = os.path.join(SOUNDS, voice_file(language, i) + ".ogg")
            os.makedirs(os.path.dirname(target), exist_ok=True)
            sox(raw, "-r", RATE, "-c", "1", "-C", "3", target, *LINE)
            print(target)


def apparitions(t):
    # The ceiling zombie: a wet, gargled roar, low and torn.
    speak(t("zombie.wav"), "aaaaaaaaaaarrrrrgh", voice="en+m7", speed=50, pitch=5)
    finish(t("zombie.wav"), "zombie_scream", "pitch", "-600", "overdrive", "30", "tremolo", "17", "60", "lowpass", "2500",
           "reverb", "60", "50", "80", "100", "20", "pad", "0", "0.6")

    # The mirror ghost: a breath drawn in behind the glass, then a shriek.
    speak(t("ghostin.wav"), "hhhhhaaaaaaa", voice="en+whisperf", speed=50, pitch=60)
    finish(t("ghostin.wav"), "ghost_event", "reverse", "pitch", "-200", "reverb", "90", "50", "100", "100", "40",
           "pad", "0", "0.6")
    speak(t("ghost.wav"), "eeeeeeeeeeeeeeeee", voice="en+f5", speed=50, pitch=99)
    finish(t("ghost.wav"), "ghost_scream", "bend", "0.1,500,0.8", "pitch", "350", "overdrive", "25", "flanger",
           "highpass", "450", "reverb", "60", "50", "100", "100", "20", "pad", "0", "0.5")

    # What closes an apparition: a rush of air sucked back into nothing.
    synth(t("rush.wav"), 1.4, "pinknoise", "fade", "q", "0.9", "1.4", "0.1")
    finish(t("rush.wav"), "apparition_end", "bandpass", "700", "0.6q", "reverse", "reverb", "50", trim=False)

    # The ceremony: low voices chanting on one note over a drone, eight seconds that loop.
    voices = []
    for i, (pitch, speed) in enumerate(((8, 70), (20, 66), (4, 74))):
        v = t("chant%d.wav" % i)
        speak(v, "ah na ma, ah na ma. ah na ma, ah na ma.", voice="en+m3", speed=speed, pitch=pitch, gap=4)
        p = t("chantp%d.wav" % i)
        sox(v, "-r", RATE, "-c", "1", p, "pitch", str(-500 - 100 * i), "trim", "0", "8", "pad", "0", "8", "trim", "0", "8")
        voices.append(p)
    synth(t("drone.wav"), 8.0, "sawtooth", "41.2", "synth", "8.0", "sine", "mix", "61.7", "synth", "8.0", "sine",
          "amod", "0.25", "40")
    sox(t("drone.wav"), t("drone2.wav"), "lowpass", "300", "gain", "-6")
    mix(t("chant.wav"), *voices, t("drone2.wav"))
    finish(t("chant.wav"), "ceremony_chant", "reverb", "80", "50", "100", "100", "30", "trim", "0", "8", trim=False)

    # The ceremony beginning: a deep boom that swells into a choir's breath.
    synth(t("boom.wav"), 4.0, "sine", "60-28", "fade", "q", "0.01", "4.0", "3.5")
    synth(t("swell.wav"), 4.0, "pinknoise", "fade", "q", "2.5", "4.0", "1.2")
    sox(t("swell.wav"), t("swell2.wav"), "bandpass", "400", "1q", "gain", "-8")
    mix(t("event.wav"), t("boom.wav"), t("swell2.wav"))
    finish(t("event.wav"), "ceremony_event", "reverb", "70", trim=False)

    # Anna: a girl's scream, cut short.
    speak(t("anna.wav"), "aaaaaaaaaah", voice="en+f2", speed=55, pitch=90)
    finish(t("anna.wav"), "anna_scream", "pitch", "300", "overdrive", "15", "chorus", "0.7", "0.9", "50", "0.4", "0.25",
           "2", "-t", "highpass", "350", "reverb", "70", "50", "100", "100", "25", "pad", "0", "0.8")
    # Her body hitting the boards.
    synth(t("hit.wav"), 0.6, "sine", "90-35", "fade", "q", "0.002", "0.6", "0.5")
    synth(t("hitn.wav"), 0.6, "brownnoise", "fade", "q", "0.002", "0.6", "0.55")
    mix(t("hitmix.wav"), t("hit.wav"), t("hitn.wav"))
    finish(t("hitmix.wav"), "body_hit", "lowpass", "700", "reverb", "40", "50", "60", trim=False)


def main():
    need("espeak-ng")
    need("sox")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        t = lambda n: os.path.join(tmp, n)
        toys(t)
        board_and_screen(t)
        telephone(t)
        apparitions(t)
    for name in sorted(os.listdir(OUT)):
        if name.endswith(".ogg"):
            print(os.path.join(OUT, name))


if __name__ == "__main__":
    main()
