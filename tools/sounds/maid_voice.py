#!/usr/bin/env python3
"""Records the maid's voice and steps once into content/sounds/maid/ (mono Ogg Vorbis, 22050 Hz,
for positional sound): whispers, a hummed lullaby fragment, a breathy "where are you", a giggle,
breathing, screams, a hiss, a wail and a heavy step on wooden boards.

Speech comes from Debian's espeak-ng, the rest from sox's synthesiser; sox then pitches, filters,
distorts and reverberates everything so that it sounds wrong. sox runs with -R (its repeatable
random numbers), so the same script writes the same bytes. Never run by the game.
Needs: apt-get install espeak-ng sox libsox-fmt-all
Run from the repository root: python3 tools/sounds/maid_voice.py"""

import os
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "content", "sounds", "maid")
RATE = "22050"


def sox(*args):
    subprocess.run(["sox", "-R", "-V1", *args], check=True)


def speak(path, text, voice="en+whisperf", speed=110, pitch=40, gap=0):
    subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-g", str(gap), "-w", path, text],
                   check=True)


def finish(source, name, *effects):
    """Mono, 22050 Hz, trimmed of silence, normalised, then `effects`."""
    target = os.path.join(OUT, name + ".ogg")
    sox(source, "-r", RATE, "-c", "1", "-C", "3", target, "silence", "1", "0.02", "0.5%", "reverse", "silence", "1",
        "0.02", "0.5%", "reverse", "gain", "-10", *effects, "norm", "-1")
    return target


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        t = lambda n: os.path.join(tmp, n)

        speak(t("w1.wav"), "come out. come out.", speed=95, pitch=30)
        finish(t("w1.wav"), "whisper_1", "pitch", "-350", "highpass", "300", "tremolo", "7", "40", "reverb", "70", "50",
               "100", "100", "20", "pad", "0", "0.8")
        speak(t("w2.wav"), "I can hear you breathing.", speed=100, pitch=20)
        finish(t("w2.wav"), "whisper_2", "pitch", "-250", "highpass", "250", "chorus", "0.6", "0.9", "55", "0.4", "0.25",
               "2", "-t", "reverb", "80", "50", "100", "100", "30", "pad", "0", "1")

        speak(t("where.wav"), "where... are... you?", voice="en+f4", speed=80, pitch=25, gap=12)
        finish(t("where.wav"), "where_are_you", "pitch", "-420", "tempo", "0.85", "overdrive", "6", "lowpass", "3200",
               "echo", "0.8", "0.7", "180", "0.3", "reverb", "85", "50", "100", "100", "40", "pad", "0", "1.2")

        speak(t("giggle.wav"), "hee hee hee. hee hee.", voice="en+f5", speed=210, pitch=95)
        finish(t("giggle.wav"), "giggle", "pitch", "250", "tremolo", "11", "60", "phaser", "0.8", "0.74", "3", "0.4",
               "0.5", "-t", "reverb", "75", "50", "100", "100", "30", "pad", "0", "0.9")

        # A hummed lullaby fragment: a slow falling minor phrase on a nasal, wavering voice.
        notes = [("E4", 0.55), ("G4", 0.55), ("A4", 0.9), ("G4", 0.45), ("E4", 0.45), ("D4", 0.9), ("E4", 1.4)]
        parts = []
        for i, (note, length) in enumerate(notes):
            p = t("n%d.wav" % i)
            sox("-n", "-r", RATE, "-c", "1", p, "synth", str(length), "triangle", note, "synth", str(length), "sine",
                "amod", "5.5", "12", "fade", "q", "0.08", str(length), "0.12")
            parts.append(p)
        sox(*parts, t("hum.wav"))
        finish(t("hum.wav"), "hum_lullaby", "bandpass", "600", "1.2q", "overdrive", "4", "pitch", "-60", "tremolo",
               "4.5", "25", "reverb", "90", "50", "100", "100", "35", "vol", "0.9", "pad", "0", "1.5")

        sox("-n", "-r", RATE, "-c", "1", t("breath.wav"), "synth", "2.6", "pinknoise", "synth", "2.6", "sine", "amod",
            "0.77", "100", "fade", "q", "0.3", "2.6", "0.5")
        finish(t("breath.wav"), "breath", "bandpass", "900", "0.8q", "lowpass", "2500", "reverb", "50", "pad", "0", "0.4")

        speak(t("scream1.wav"), "aaaaaaaaaaaaah", voice="en+f3", speed=60, pitch=99)
        finish(t("scream1.wav"), "scream_1", "pitch", "500", "overdrive", "22", "chorus", "0.7", "0.9", "50", "0.4",
               "0.25", "2", "-t", "highpass", "400", "reverb", "60", "50", "100", "100", "20", "pad", "0", "0.6")
        speak(t("scream2.wav"), "eeeeeeeeeeeeee", voice="en+f5", speed=55, pitch=99)
        finish(t("scream2.wav"), "scream_2", "bend", "0.1,700,0.6", "pitch", "300", "overdrive", "28", "flanger",
               "highpass", "500", "reverb", "55", "50", "100", "100", "15", "pad", "0", "0.5")

        sox("-n", "-r", RATE, "-c", "1", t("hiss.wav"), "synth", "1.3", "whitenoise", "fade", "t", "0.05", "1.3", "0.7")
        finish(t("hiss.wav"), "hiss", "highpass", "2500", "bandreject", "5000", "2q", "tremolo", "23", "30", "reverb",
               "40", "pad", "0", "0.3")

        speak(t("wail.wav"), "ooooooooooooh", voice="en+f2", speed=50, pitch=60)
        finish(t("wail.wav"), "wail", "bend", "0.2,-500,1.2", "pitch", "-100", "overdrive", "10", "tremolo", "3", "40",
               "reverb", "95", "50", "100", "100", "50", "pad", "0", "1.5")

        # A heavy, slow step on boards: the heel's thump, the board's knock, a faint creak.
        sox("-n", "-r", RATE, "-c", "1", t("thump.wav"), "synth", "0.4", "sine", "58", "fade", "p", "0", "0.4", "0.38",
            "vol", "0.9")
        sox("-n", "-r", RATE, "-c", "1", t("knock.wav"), "synth", "0.12", "brownnoise", "fade", "p", "0", "0.12", "0.11",
            "bandpass", "420", "1.5q", "vol", "3")
        sox("-n", "-r", RATE, "-c", "1", t("creak.wav"), "synth", "0.35", "sawtooth", "190", "synth", "0.35", "sine",
            "fmod", "11", "30", "fade", "q", "0.08", "0.35", "0.2", "bandpass", "900", "3q", "vol", "0.12", "pad", "0.1")
        sox("-m", t("thump.wav"), t("knock.wav"), t("creak.wav"), t("step.wav"))
        finish(t("step.wav"), "footstep_wood", "lowpass", "2200", "reverb", "20", "50", "60", "100", "5", "pad", "0", "0.2")
    print("wrote %s" % os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
