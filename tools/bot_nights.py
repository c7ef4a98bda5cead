#!/usr/bin/env python3
"""Plays N seeded nights with the bot, headless and in parallel, and prints what became of them:
wins, deaths by cause, crashes (signals), sanitizer reports, hangs and NaN transforms.

Each night is one run of the game: `--bot SEED DIFFICULTY` plays it from the logo to its end,
answers the bot's status, and the run quits. A run that outlives its wall-clock limit is a hang
and is killed; one that ends on a signal is a crash; AddressSanitizer / UndefinedBehaviorSanitizer
lines in its error output are sanitizer reports (the nights of a sanitizer build). Every night's
data folder (the bot's diary `bot.log`) and output are kept under the output folder.

Exit status: 0 when no night crashed, hung, reported a sanitizer finding or a NaN transform.
"""

import argparse
import collections
import concurrent.futures
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time

SANITIZER = re.compile(r"(ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|"
                       r"SUMMARY: (Address|Undefined|Leak)Sanitizer)")


def play(game, seed, difficulty, limit, out_dir, extra, night_seconds, content):
    data = os.path.join(out_dir, f"night-{seed}")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    cmd = [game, "--headless", "--quiet", "--seed", str(seed), "--data-dir", data]
    if content:
        cmd += ["--content-dir", content]
    if night_seconds:
        # A stretch of the night only: the bot's wait ends it after so many seconds of game time.
        lines = [f"bot on {seed} {difficulty}", f"bot wait {night_seconds}"]
    else:
        cmd += ["--bot", str(seed), difficulty]
        lines = []
    started = time.monotonic()
    # Commands after the night: the bot's status once more, then the end of the run.
    stdin = "\n".join(lines + extra + ["bot", "quit"]) + "\n"
    with open(os.path.join(data, "stdout.txt"), "w") as so, open(os.path.join(data, "stderr.txt"), "w") as se:
        proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=so, stderr=se, text=True,
                                start_new_session=True)
        hung = False
        try:
            proc.communicate(stdin, timeout=limit)
        except subprocess.TimeoutExpired:
            hung = True
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()
    seconds = time.monotonic() - started
    night = {"seed": seed, "wall": seconds, "rc": proc.returncode, "hung": hung}
    with open(os.path.join(data, "stderr.txt"), errors="replace") as f:
        err = f.read()
    night["sanitizer"] = [line for line in err.splitlines() if SANITIZER.search(line)][:5]
    status = None
    with open(os.path.join(data, "stdout.txt"), errors="replace") as f:
        for line in f:
            if line.startswith("ok {") and '"result"' in line:
                try:
                    status = json.loads(line[3:])
                except json.JSONDecodeError:
                    pass
    night["status"] = status
    return night


def outcome(n):
    """One word for the table."""
    if n["hung"]:
        return "hang"
    rc = n["rc"]
    if rc is not None and rc < 0:
        return "crash"
    if n["sanitizer"] and rc not in (0, None):
        return "sanitizer abort"
    s = n["status"]
    if not s:
        return "no status"
    return s.get("result", "?")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("nights", type=int)
    ap.add_argument("jobs", type=int, nargs="?", default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--game", default="build/dev/app/marrowmere")
    ap.add_argument("--content-dir", help="the game's content (default: the game's own)")
    ap.add_argument("--difficulty", default="Easy", choices=["Easy", "Normal", "Hard", "Deadly"])
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--limit", type=float, default=1800.0, help="wall-clock seconds a night may take")
    ap.add_argument("--night-seconds", type=float, default=0.0,
                    help="play only this many seconds of game time from the start (the rest counts as unfinished)")
    ap.add_argument("--out", default="build/bot-nights")
    ap.add_argument("--exec-after", action="append", default=[],
                    help="a console line to run after the night (repeatable)")
    ap.add_argument("--json", help="also write every night's record to this file")
    a = ap.parse_args()
    if not os.access(a.game, os.X_OK):
        sys.exit(f"bot_nights: no game at {a.game} (build it first)")
    os.makedirs(a.out, exist_ok=True)
    seeds = list(range(a.first_seed, a.first_seed + a.nights))
    nights = []
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        futures = [pool.submit(play, a.game, s, a.difficulty, a.limit, a.out, a.exec_after, a.night_seconds, a.content_dir) for s in seeds]
        for f in concurrent.futures.as_completed(futures):
            n = f.result()
            nights.append(n)
            s = n["status"] or {}
            print(f"night {n['seed']:>5}: {outcome(n):<10} {s.get('cause', ''):<24} clock {s.get('clock', ''):<6} "
                  f"{n['wall']:6.0f} s wall", flush=True)
    nights.sort(key=lambda n: n["seed"])

    results = collections.Counter(outcome(n) for n in nights)
    causes = collections.Counter((n["status"] or {}).get("cause") or "?" for n in nights if outcome(n) == "died")
    crashes = collections.Counter(-n["rc"] for n in nights if outcome(n) == "crash")
    sanitized = [n for n in nights if n["sanitizer"]]
    nan = [n for n in nights if (n["status"] or {}).get("nanTransforms", 0) > 0]
    walls = sorted(n["wall"] for n in nights)

    print()
    print(f"{len(nights)} nights on {a.difficulty}, seeds {seeds[0]}..{seeds[-1]}, {a.jobs} at a time, "
          f"{time.monotonic() - started:.0f} s")
    print(f"  wins                {results.get('won', 0)}")
    print(f"  deaths              {results.get('died', 0)}")
    for cause, count in causes.most_common():
        print(f"    {cause:<42} {count}")
    print(f"  unfinished          {results.get('playing', 0) + results.get('stopped', 0)}  (still playing when its wait ran out)")
    print(f"  crashes (signals)   {sum(crashes.values())}" +
          ("  " + ", ".join(f"{signal.Signals(s).name} x{c}" for s, c in crashes.items()) if crashes else ""))
    print(f"  sanitizer reports   {len(sanitized)}" +
          ("  seeds " + ", ".join(str(n["seed"]) for n in sanitized[:20]) if sanitized else ""))
    print(f"  hangs (> {a.limit:.0f} s)    {results.get('hang', 0)}")
    print(f"  NaN transforms      {len(nan)}" + ("  seeds " + ", ".join(str(n["seed"]) for n in nan[:20]) if nan else ""))
    print(f"  no status           {results.get('no status', 0) + results.get('sanitizer abort', 0)}")
    if walls:
        print(f"  wall per night      median {walls[len(walls) // 2]:.0f} s, longest {walls[-1]:.0f} s")
    for n in sanitized[:5]:
        print(f"  seed {n['seed']}: {n['sanitizer'][0][:160]}")
    print(f"  diaries: {a.out}/night-SEED/bot.log")
    if a.json:
        with open(a.json, "w") as f:
            json.dump(nights, f, indent=1)
    bad = sum(crashes.values()) + len(sanitized) + results.get("hang", 0) + len(nan) + results.get("no status", 0)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
