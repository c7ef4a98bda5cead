#!/usr/bin/env python3
"""Screenshots of the same spots in the house, lantern on and off, and their brightness.

Usage (from the repository root, after a build):
    python3 tools/look/house_shots.py                       write the command file, print its path
    python3 tools/look/house_shots.py --run OUT_DIR         run the game under Xvfb, then measure
    python3 tools/look/house_shots.py --run OUT_DIR --game build/dev/app/marrowmere --seed 3
    python3 tools/look/house_shots.py --run OUT_DIR --spots bathroom,kitchen    only those spots

With --run the pictures land in OUT_DIR/screenshots/<spot>-on.png and <spot>-off.png (OUT_DIR
is the game's data folder, wiped first) and each one's mean luminance and near-black fraction
is printed (tools/look/luminance.py). The spots are fixed so that before/after pictures of a
lighting change show the same view.
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from luminance import measure  # noqa: E402

EYE = 1.15  # the body's centre above the floor (the camera sits 0.6 higher)

# name, x, floor y, z, yaw, pitch (degrees; pitch down is positive)
SPOTS = [
    ("hall", 7.2, 0.0, 1.4, 0, 0),
    ("hall-clock", 8.4, 0.0, 4.6, -75, 5),
    ("living", 5.2, 0.0, 0.8, -45, 5),
    ("dining", 11.2, 0.0, 0.8, 45, 5),
    ("library", 4.2, 0.0, 8.3, -45, 5),
    ("bathroom", 6.9, 0.0, 7.9, -35, 10),
    ("kitchen", 11.2, 0.0, 8.2, 45, 5),
    ("red-door", 3.7, 0.0, 12.0, 90, 5),
    ("gallery", 7.0, 3.0, 1.0, 30, 5),
    ("nursery", 11.2, 3.0, 8.2, 45, 5),
]

CAMERA = "Player/PlayerJoystick/PlayerCamera_Joystick"


def commands(spots=SPOTS):
    # The first game's tutorial pages, then the fade from black.
    lines = ["load Game", "step 5"] + ['click "HUD/Tutorial/Next Button"'] * 9 + ["step 150"]
    for lantern in ("on", "off"):
        if lantern == "off":
            # Switched off the way the button does it, then the slow fade skipped.
            lines += ["call Player:PlayerManager.FlashlightOff", "step 2",
                      'set "%s/Lantern":Light.Intensity 0' % CAMERA,
                      'set "%s/Flashlight":Light.Intensity 0' % CAMERA]
        for name, x, y, z, yaw, pitch in spots:
            lines += ["teleport %g %g %g %g %g" % (x, y + EYE, z, yaw, pitch), "step 4",
                      "screenshot %s-%s" % (name, lantern)]
    lines += ["teleport 7.2 1.15 1.4 0 0", "step 4", "stats", "quit"]
    return "\n".join(lines) + "\n"


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--run", metavar="OUT_DIR", help="run the game and measure the pictures")
    ap.add_argument("--game", default="build/dev/app/marrowmere")
    ap.add_argument("--seed", type=int, default=3)
    ap.add_argument("--commands", default="/tmp/marrowmere-house-shots.txt", help="where the command file goes")
    ap.add_argument("--spots", help="comma-separated spot names (default all ten)")
    args = ap.parse_args(argv)
    spots = SPOTS
    if args.spots:
        wanted = args.spots.split(",")
        unknown = sorted(set(wanted) - {s[0] for s in SPOTS})
        if unknown:
            ap.error("unknown spots: %s (known: %s)" % (", ".join(unknown), ", ".join(s[0] for s in SPOTS)))
        spots = [s for s in SPOTS if s[0] in wanted]
    with open(args.commands, "w", encoding="utf-8") as f:
        f.write(commands(spots))
    if not args.run:
        print(args.commands)
        return 0
    shutil.rmtree(args.run, ignore_errors=True)
    os.makedirs(args.run)
    run = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", args.game, "--data-dir", args.run,
           "--seed", str(args.seed), "--fixed-dt", "0.02", "--quiet", "--exec", args.commands]
    out = subprocess.run(run, capture_output=True, text=True)
    for line in out.stdout.splitlines():
        if line.startswith("error") or '"drawCalls"' in line:
            print(line)
    shots = os.path.join(args.run, "screenshots")
    for lantern in ("on", "off"):
        for name, *_ in spots:
            path = os.path.join(shots, "%s-%s.png" % (name, lantern))
            if not os.path.exists(path):
                print("%-20s missing" % os.path.basename(path))
                continue
            m = measure(path)
            print("%-20s mean %6.2f  near-black %5.1f %%" % (os.path.basename(path), m["mean"], 100 * m["nearBlack"]))
    return out.returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
