#!/usr/bin/env python3
"""A whole night of "Game" as a player who never moves lives it: from 12:00 until the night clock
has drained the player's health, driven through the console. Prints the game time, the wall time,
simulated seconds per wall second and the process's peak resident memory.

The enemies come out and hunt as in any night; the player takes no damage until six o'clock (the
maid would otherwise end a night of standing still within minutes), then the clock drains him.

    bench/night_bench.py [--game build/dev/app/marrowmere] [--difficulty Easy] [--seed 7]
    bench/night_bench.py --window [--from 5:50]   # the window under Xvfb (software GL)

Headless the frames run as fast as they can. The window keeps its frame rate (50 per second in
play), so a whole night there lasts as long as it does for a player (80 minutes on "Easy"):
`--from H:MM` sets the night clock forward first, and the window run walks through every room
before that, so the memory of a whole house seen is in the peak.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

# Where a player stands in each room (x, y, z): the ground floor, the upper floor, the attic.
ROOMS = [
    ("Hall", 8.25, 1.15, 3.75), ("Living Room", 3.0, 1.15, 3.0), ("Dining Room", 13.25, 1.15, 3.0),
    ("Library", 2.5, 1.15, 10.5), ("Kitchen", 13.25, 1.15, 10.5), ("Gate Room", 7.75, 1.15, 12.0),
    ("Gallery", 8.25, 4.15, 3.75), ("Master Bedroom", 3.0, 4.15, 3.0), ("Bedroom 2", 13.25, 4.15, 3.0),
    ("Bedroom 3", 2.5, 4.15, 10.5), ("Nursery", 13.25, 4.15, 10.5), ("Attic", 8.0, 7.15, 6.75),
]


class Game:
    """The game process, one console command at a time."""

    def __init__(self, argv, env):
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env,
                                     bufsize=1)

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        while True:
            answer = self.proc.stdout.readline()
            if not answer:
                raise RuntimeError(f"the game ended while answering {line!r}")
            if answer.startswith("ok ") or answer.startswith("error "):
                break
        if answer.startswith("error "):
            raise RuntimeError(f"{line!r}: {answer.strip()}")
        return json.loads(answer[3:])

    def quit(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        self.proc.wait(timeout=60)


def clock_hours(report):
    """The hour of the `clock` command's answer ("H:MM hours=H minutes=M")."""
    return int(report.split("hours=")[1].split()[0])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(here, "..", "build", "dev", "app", "marrowmere"))
    ap.add_argument("--difficulty", default="Easy", choices=["Easy", "Normal", "Hard", "Deadly"])
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--window", action="store_true", help="the window under Xvfb instead of headless")
    ap.add_argument("--from", dest="start", default=None, help="H:MM to set the night clock to first")
    ap.add_argument("--chunk", type=float, default=10.0, help="game seconds run between checks")
    args = ap.parse_args()
    if args.window and args.start is None:
        args.start = "5:50"

    data = tempfile.mkdtemp(prefix="marrowmere-night-")
    # A second night, as most are: a first run in a process of its own has written the settings
    # and put the tutorial behind the player; the measured process starts afresh from the menu.
    first = Game([args.game, "--headless", "--quiet", "--data-dir", data], dict(os.environ))
    first.ask(f'call GameDataManager.SetString "Play Mode" "{args.difficulty}"')
    first.ask("load Game")
    first.ask("step 2")
    first.ask('call GameDataManager.SetString "Tutorial First Run" "Done"')
    first.quit()
    env = dict(os.environ)
    if args.window:
        env.setdefault("ALSOFT_DRIVERS", "null")
        argv = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", args.game, "--data-dir", data,
                "--fixed-dt", "0.02", "--seed", str(args.seed), "--quiet"]
    else:
        argv = [args.game, "--headless", "--quiet", "--data-dir", data, "--seed", str(args.seed)]
    game = Game(argv, env)
    try:
        game.ask("load Menu")
        game.ask("step 2")
        game.ask(f"new-game {args.seed}")
        game.ask("step 1")
        if args.window:
            for name, x, y, z in ROOMS:
                for yaw in (0, 90, 180, 270):
                    game.ask(f"teleport {x} {y} {z} {yaw} 0")
                    game.ask("step 25")
            game.ask("teleport 8.25 1.15 3.75 0 0")
        if args.start:
            hours, minutes = args.start.split(":")
            game.ask(f"clock set {int(hours)} {int(minutes)}")

        game.ask("godmode on")
        start_game = game.ask("time")["time"]
        wall0 = time.monotonic()
        godmode = True
        while True:
            game.ask(f"run {args.chunk}")
            if godmode and 5 < clock_hours(game.ask("clock")) < 12:
                game.ask("godmode off")
                godmode = False
            if game.ask("get PlayerManager.PlayerHealth") < 0:
                break
            if game.ask("time")["time"] - start_game > 20000:
                raise RuntimeError("the night did not end")
        wall = time.monotonic() - wall0
        game_time = game.ask("time")["time"] - start_game
        clock = game.ask("clock")
        memory = game.ask("streaming")
    finally:
        game.quit()
        shutil.rmtree(data, ignore_errors=True)

    mode = "window (Xvfb, software GL)" if args.window else "headless"
    print(f"night: {args.difficulty}, seed {args.seed}, {mode}, from {args.start or '12:00'} to death by the clock")
    print(f"clock at death: {clock}")
    print(f"game time: {game_time:.1f} s")
    print(f"wall time: {wall:.1f} s")
    print(f"simulated seconds per wall second: {game_time / wall:.1f}")
    print(f"peak resident memory: {memory['peakResidentKiB'] / 1024:.1f} MiB "
          f"(now {memory['residentKiB'] / 1024:.1f} MiB)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
