#!/usr/bin/env bash
# A window run recorded (on the real clock, with the window's input state live) replays headless
# frame for frame. The window renders offscreen, so no display is needed.
set -euo pipefail
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "window_replay: $*"; exit 1; }

mkdir -p "$work/data"
printf '%s\n' 'call GameDataManager.SetString "Game First Run" "Done"' 'load Game' 'step 5' \
  | "$game" --headless --quiet --data-dir "$work/data" >/dev/null
printf '%s\n' 'step 60' 'load Game' 'step 20' 'input move 0 1' 'input look 2 0' 'step 20' 'quit' > "$work/commands.txt"

SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
  "$game" --data-dir "$work/data" --exec "$work/commands.txt" --quiet --record "$work/window.rec" > "$work/answers.txt"
grep -qx 'fixed-dt real' "$work/window.rec" || fail "not a real-clock recording"
grep -qx 'input device' "$work/window.rec" || fail "the window's input state was not recorded as live"
[ "$(grep -c '^p$' "$work/window.rec")" -eq "$(grep -c '^f ' "$work/window.rec")" ] || fail "a frame without its poll"
out=$("$game" --replay "$work/window.rec" --quiet) || fail "the window run did not replay: $out"
[[ "$out" == *" matches: "* ]] || fail "unexpected verdict: $out"
echo "window replay ok: $out"
