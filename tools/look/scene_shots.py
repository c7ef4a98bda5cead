#!/usr/bin/env python3
"""Screenshots of the front end and the end of the night: the menu with each panel open, close-ups
of the house's details, the Gate of Curses sequence and the ending at dawn.

Usage (from the repository root, after a build):
    python3 tools/look/scene_shots.py OUT_DIR                   every set
    python3 tools/look/scene_shots.py OUT_DIR --set gate         one set: menu, details, gate, ending
    python3 tools/look/scene_shots.py OUT_DIR --game PATH/TO/marrowmere

Each set runs the game under Xvfb with a fresh data folder OUT_DIR/<set> and writes
OUT_DIR/<set>/screenshots/*.png; the names say what each shows.
"""

import argparse
import os
import shutil
import subprocess
import sys

TUTORIAL = ['click "HUD/Tutorial/Next Button"'] * 9 + ["step 150"]

MENU = [
    "load Menu", "step 30", "screenshot language",  # the first start opens the language panel
    "load Menu", "step 30", "screenshot menu",
    'click "Canvas/Main Menu/Play Button"', "step 5", "screenshot difficulty",
    'click "Canvas/Difficulty Panel/Back Button"',
    'click "Canvas/Main Menu/Settings Button"', "step 5", "screenshot settings",
    'click "Canvas/Settings Panel/Close Button"',
    'click "Canvas/Main Menu/Info Button"', "step 5", "screenshot info",
]

DETAILS = ["load Game", "step 5"] + TUTORIAL + [
    "teleport 7.3 1.15 5.3 -90 -8", "step 4", "screenshot clock",
    "teleport 2.6 1.15 4.0 -90 15", "step 30", "screenshot fire",
    "teleport 6.05 1.15 8.7 0 38", "step 4", "screenshot bath",
    "teleport 8.6 1.15 5.3 -90 10", "step 4", "screenshot wood",
    'click "HUD/Pause Button"', "step 5", "screenshot pause",
    'click "HUD/Pause Panel/Window/Resume Button"', "step 2",
    'click "HUD/Book Button"', "step 30", "screenshot book",
]


def wait(seconds, scale=6):
    """Game seconds passed at a raised time scale (a software rasteriser draws a frame in about a
    second), then one frame at the normal scale, so the picture is an ordinary frame."""
    frames = max(1, round(seconds / (0.02 * scale)))
    return ["time %d" % scale, "step %d" % (frames - 1), "time 1", "step 1"]


# Everything the last page asks for, the page activated at the red door, then the sequence.
GATE = ["load Game", "step 5"] + TUTORIAL + [
    'give "Black Candle"', 'give "Black Candle"', "give Matches", 'give "Mini White Candle"',
    'give "Mini White Candle"', 'give "Mini White Candle"', 'give "Big White Candle"',
] + ['give "The Gate of Curses Painting"'] * 8 + [
    "teleport 4.25 1.15 12.0 90 0", "step 5",
    "book open"] + ["book next"] * 8 + [
    "book activate", "book close",
    "run 1", "screenshot gate-01s-red-door"] + wait(6) + ["screenshot gate-07s-drawn-in"] + wait(4) + [
    "screenshot gate-11s-eyes"] + wait(7) + ["screenshot gate-18s-the-gate"] + wait(3) + [
    "screenshot gate-21s-open"]

# Walked on into the open gate, whose area loads the ending.
ENDING = GATE + ["input move 0 1"] + wait(4, 4) + ["input move 0 0", "step 50", "scene",
                                                   "screenshot end-01s"] + wait(5) + [
    "screenshot end-06s"] + wait(6) + ["screenshot end-12s"] + wait(6) + ["screenshot end-18s"] + wait(8) + [
    "screenshot end-credits"]

SETS = {"menu": MENU, "details": DETAILS, "gate": GATE, "ending": ENDING}


def run(name, commands, out, game):
    folder = os.path.join(out, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    script = os.path.join(folder, "commands.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(commands + ["quit"]) + "\n")
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", game, "--data-dir", folder, "--seed", "7",
           "--fixed-dt", "0.02", "--quiet", "--exec", script]
    done = subprocess.run(cmd, capture_output=True, text=True)
    for line in done.stdout.splitlines():
        if line.startswith("error"):
            print("%s: %s" % (name, line))
    shots = os.path.join(folder, "screenshots")
    for f in sorted(os.listdir(shots)) if os.path.isdir(shots) else []:
        print(os.path.join(shots, f))
    return done.returncode


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("out")
    ap.add_argument("--set", choices=sorted(SETS), action="append")
    ap.add_argument("--game", default="build/dev/app/marrowmere")
    args = ap.parse_args(argv)
    status = 0
    for name in args.set or sorted(SETS):
        status |= run(name, SETS[name], args.out, args.game)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
