#!/usr/bin/env python3
"""Screenshots of every horror event at its moment of fright, each in a game of its own.

Usage (from the repository root, after a build):
    python3 tools/look/horror_shots.py OUT_DIR                      every event
    python3 tools/look/horror_shots.py OUT_DIR --event "Dolly"       one (repeatable)
    python3 tools/look/horror_shots.py OUT_DIR --game PATH/TO/marrowmere --seed 3

Each event runs the game under Xvfb with a fresh data folder OUT_DIR/<event> (the tutorial
marked done, the maid kept behind the starter door): `horror arm` arms it, the player stands
where a player would walk into its area, the frames run to the fright and `screenshot` takes
it; the answer of `horror` at that moment is printed beside the picture's path, so the event's
count can be checked against its table. Pictures: OUT_DIR/<event>/screenshots/<slug>.png.
"""

import argparse
import json
import math
import os
import shutil
import subprocess
import sys

EYE = 1.75  # the camera above the feet (body centre 1.15, camera 0.6 above it)
BODY = 1.15

# name: feet (x, y, z), the point looked at on arrival, [(seconds after arrival, shot name)], and
# console lines run on arrival (the telephone is answered as a player answers it).
EVENTS = {
    # The area wakes the ball after 1 s: it rolls off the shelf's top and bounces toward the player.
    "Ball Toy": ((13.3, 3.0, 10.4), (14.8, 4.0, 7.8), [(1.3, "ball-toy-shelf"), (1.75, "ball-toy")], []),
    # Count 3 is 1 s of the area plus 3 s of the doll's own; the pull runs double from there.
    "Doll Toy": ((13.6, 3.0, 10.6), (14.6, 3.8, 11.6), [(4.9, "doll-toy")], []),
    "Dolly": ((12.0, 3.0, 9.2), (11.35, 3.4, 8.35), [(5.0, "dolly-pull"), (7.0, "dolly")], []),
    "Rocking Horse": ((13.8, 3.0, 9.6), (14.85, 3.5, 9.0), [(4.6, "rocking-horse")], []),
    "Music Box": ((12.2, 3.0, 11.1), (10.8, 3.9, 12.25), [(5.0, "music-box")], []),
    "Ouija Board": ((12.1, 0.0, 2.6), (13.35, 0.77, 2.55), [(5.0, "ouija-pull"), (7.0, "ouija-board")], []),
    "Television": ((4.5, 0.0, 2.4), (5.6, 0.7, 1.3), [(5.5, "television")], []),
    "Telephone": ((7.4, 0.0, 4.35), (6.35, 0.85, 4.37), [(2.0, "telephone-ringing"), (5.0, "telephone")],
                  ["@2.5", 'aim "House/Horror Actions/Telephone"', "step 2", "tap action"]),
    "Ceiling Zombie": ((3.6, 3.0, 6.75), (0.5, 4.2, 6.75), [(4.6, "ceiling-zombie")], []),
    "Cursed Mirror": ((6.1, 0.0, 8.7), (5.1, 1.5, 8.7), [(5.0, "mirror-ghost"), (6.5, "cursed-mirror")], []),
    # From count 12 the view is free: the player looks down at the burning circle.
    "Ceremony": ((2.5, 3.0, 8.3), (1.7, 3.6, 9.7),
                 [(4.0, "ceremony-fall"), (6.5, "ceremony"), (10.5, "ceremony-circle")],
                 ["@10.2", "look -29.7 47.3"]),
}

FRAME = 0.02
WAIT_SCALE = 0.25


def yaw_pitch(feet, look):
    dx, dy, dz = look[0] - feet[0], look[1] - (feet[1] + EYE), look[2] - feet[2]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(-math.atan2(dy, math.hypot(dx, dz)))
    return yaw, pitch


def commands(name):
    feet, look, shots, arrival = EVENTS[name]
    yaw, pitch = yaw_pitch(feet, look)
    lines = ['call GameDataManager.SetString "Game First Run" "Done"',
             'call GameDataManager.SetString "Setting First Run" "Done"',
             "load Game",
             # The maid stays behind the starter door for the whole shot.
             'set "Game Manager":GameManager.StarterTimerRandom 1000000',
             # The frames that only wait are drawn small (a software renderer is slow); each
             # shot is drawn whole.
             "renderscale %g" % WAIT_SCALE,
             "step 150",  # the fade from black
             'horror arm "%s"' % name,
             "teleport %.3f %.3f %.3f %.2f %.2f" % (feet[0], feet[1] + BODY, feet[2], yaw, pitch)]
    # Timed lines: "@T" runs what follows at T seconds after arrival.
    timed = []
    at = 0.0
    for line in arrival:
        if line.startswith("@"):
            at = float(line[1:])
        else:
            timed.append((at, line))
    timed += [(t, "horror") for t, _ in shots]
    timed += [(t, "renderscale 1\nstep 1\nscreenshot %s\nrenderscale %g" % (shot, WAIT_SCALE)) for t, shot in shots]
    timed.sort(key=lambda x: x[0])  # stable: a shot's `horror` answer comes right before it
    now = 0.0
    for t, line in timed:
        frames = int(round((t - now) / FRAME))
        if frames > 0:
            lines.append("step %d" % frames)
            now += frames * FRAME
        lines.append(line)
    return "\n".join(lines + ["quit"]).split("\n")


def slug(name):
    return name.lower().replace(" ", "-")


def summary(answer, name):
    for e in answer.get("events", []):
        if e.get("name") == name:
            return "%s, area %.2f s, count %s" % (e.get("state"), e.get("areaTimer", 0.0),
                                                  round(e["timer"], 2) if "timer" in e else "-")
    return "not listed (%s)" % ("done" if name in answer.get("done", []) else "gone")


def run(name, out, game, seed):
    folder = os.path.join(out, slug(name))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    script = os.path.join(folder, "commands.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(commands(name)) + "\n")
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", game, "--data-dir", folder, "--seed", str(seed),
           "--fixed-dt", str(FRAME), "--quiet", "--exec", script]
    done = subprocess.run(cmd, capture_output=True, text=True)
    status = done.returncode
    reports = []
    for line in done.stdout.splitlines():
        if line.startswith("error"):
            print("%s: %s" % (name, line))
            status = 1
        elif line.startswith("ok {") and '"events"' in line:
            reports.append(summary(json.loads(line[3:]), name))
    reports = reports[1:]  # the first is the answer of `horror arm`
    shots = [s for _, s in EVENTS[name][2]]
    if len(reports) < len(shots):
        print("%s: the game answered %d reports for %d shots (exit %d): %s" % (
            name, len(reports), len(shots), done.returncode, done.stderr.strip().splitlines()[-3:]))
        reports += ["no report"] * (len(shots) - len(reports))
    for shot, report in zip(shots, reports):
        path = os.path.join(folder, "screenshots", shot + ".png")
        print("%s  (%s%s)" % (path, report, "" if os.path.exists(path) else "; MISSING"))
        if not os.path.exists(path):
            status = 1
    return status


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("out")
    ap.add_argument("--event", choices=sorted(EVENTS), action="append")
    ap.add_argument("--game", default="build/dev/app/marrowmere")
    ap.add_argument("--seed", type=int, default=3)
    args = ap.parse_args(argv)
    status = 0
    for name in args.event or list(EVENTS):
        status |= run(name, args.out, args.game, args.seed)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
