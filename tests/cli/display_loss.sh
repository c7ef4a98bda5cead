#!/usr/bin/env bash
# The display server ends under a running window, in the logo scene and in the game: the game
# quits by itself with a log line and exit status 1, never an abort or a hang.
set -euo pipefail
game="$1"
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 0; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0
for case in "Logo 3" "Logo 6" "Game 6"; do
  read -r scene delay <<<"$case"
  Xvfb -displayfd 3 -screen 0 1280x720x24 3>"$data/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$data/display" ] && break; sleep 0.1; done
  DISPLAY=":$(cat "$data/display")" ALSOFT_DRIVERS=null "$game" --data-dir "$data/d" --seed 3 --scene "$scene" \
    >/dev/null 2>"$data/stderr" &
  pid=$!
  sleep "$delay"
  kill "$xvfb"; wait "$xvfb" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "$scene after ${delay}s: still running after the display went away"; kill -9 "$pid"; failed=1
  fi
  status=0; wait "$pid" || status=$?
  if [ "$status" != 1 ] || ! grep -q 'the connection to the display was lost' "$data/stderr"; then
    echo "$scene after ${delay}s: exit status $status"; tail -3 "$data/stderr"; failed=1
  else
    echo "$scene after ${delay}s: quit with the log line"
  fi
  rm -f "$data/display"
done
exit $failed
