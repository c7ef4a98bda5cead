#!/usr/bin/env python3
"""Screenshots of what the keyboard does in the window: real key presses (xdotool on an Xvfb
display), not console calls, so the window's own input path is what is seen.

Usage (from the repository root, after a build):
    python3 tools/look/key_shots.py OUT_DIR [--game build/dev/app/marrowmere]

OUT_DIR is the game's data folder (wiped first); the pictures land in OUT_DIR/screenshots:
    menu-keys-focus.png      the main menu after two arrow keys: the focus ring on Play
    menu-keys-enter.png      Enter pressed on it: the panel open, no ring left on the menu behind
    menu-keys-esc.png        Esc: the panel closed, the ring back on the button that opened it
    game-crouch-key.png      C pressed in the game: the posture button reads "Stand"
    game-stand-key.png       C again: "Crouch"
    game-esc-pause.png       Esc in the game: the pause panel, the clock held
    game-esc-resume.png      Esc again: the panel closed, the clock running
Each step's console answer is printed, so the figures (time scale, posture) sit beside the
pictures.
"""

import argparse
import os
import shutil
import subprocess
import sys
import time


def free_display():
    for n in range(90, 140):
        if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
            return n
    raise RuntimeError("no free X display number between :90 and :139")


class Game:
    def __init__(self, game, data, env):
        self.proc = subprocess.Popen([game, "--data-dir", data, "--seed", "3", "--fixed-dt", "0.02", "--quiet"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().rstrip("\n")
        if not answer:
            raise RuntimeError("the game ended while answering: %s" % line)
        return answer


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("out")
    ap.add_argument("--game", default="build/dev/app/marrowmere")
    args = ap.parse_args(argv)
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", ":%d" % display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=":%d" % display, ALSOFT_DRIVERS="null")
    game = None
    try:
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % display):
                break
            time.sleep(0.1)
        game = Game(args.game, args.out, env)

        def key(name, frames=8):
            # The window has to hold the keyboard focus for SDL to see the key.
            wid = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "."],
                                 capture_output=True, text=True, env=env).stdout.split()
            if wid:
                subprocess.run(["xdotool", "windowfocus", "--sync", wid[0]], env=env, capture_output=True)
            subprocess.run(["xdotool", "key", name], env=env, check=True)
            game.ask("step %d" % frames)

        def show(*lines):
            for line in lines:
                print("%-48s %s" % (line, game.ask(line)[:160]))

        show("load Menu", "step 20", "load Menu", "step 30")  # the second start: no language panel
        key("Down")  # the first arrow puts the focus on the first button, Story
        key("Down")
        show("screenshot menu-keys-focus")
        key("Return")
        show('active "Canvas/Difficulty Panel"', "screenshot menu-keys-enter")
        key("Escape")
        show('active "Canvas/Difficulty Panel"', "screenshot menu-keys-esc")

        show("load Game", "step 5")
        for _ in range(9):
            game.ask('click "HUD/Tutorial/Next Button"')
        show("step 150", "teleport 7.2 1.15 1.4 0 0", "step 4")
        key("c", 20)
        show("get Player:PlayerManager.PlayerCrouchActive", 'active "HUD/Joystick UI/Stand Button"', "screenshot game-crouch-key")
        key("c", 40)
        show("get Player:PlayerManager.PlayerCrouchActive", 'active "HUD/Joystick UI/Crouch Button"', "screenshot game-stand-key")
        show("clock")
        key("Escape")
        show("time", 'active "HUD/Pause Panel"', "step 25", "clock", "screenshot game-esc-pause")
        key("Escape")
        show("time", 'active "HUD/Pause Panel"', "screenshot game-esc-resume")
        game.ask("quit")
        game.proc.wait(timeout=60)
    finally:
        if game and game.proc.poll() is None:
            game.proc.kill()
        xvfb.terminate()
        xvfb.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
