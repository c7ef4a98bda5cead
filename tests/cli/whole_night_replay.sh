#!/usr/bin/env bash
# A whole night recorded headless and replayed: "Deadly" from 12:00 with every enemy coming out
# after its starter time and the horror events on their minutes, the player visiting the house's
# ambush spots one after the other all night (godmode keeps the player alive until six), then the
# night's own drain ends it in the game-over panel. The replay must match every frame; the same
# recording with one input changed deep in the night must be caught in the frame it entered.
# Too slow for the test suite (about 90,000 frames, recorded and replayed twice): run it by hand.
#
# Usage: whole_night_replay.sh GAME CONTENT_DIR [SEED] [KEEP_DIR]
set -euo pipefail
game="$1"
content="$2"
seed="${3:-21}"
work="${4:-}"
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"
fail() { echo "whole_night_replay: $*"; exit 1; }

data="$work/data"
rm -rf "$data" && mkdir -p "$data"
printf '%s\n' \
  'call GameDataManager.SetString "Play Mode" "Deadly"' \
  'call GameDataManager.SetString "Story First Run" "Done"' \
  'call GameDataManager.SetString "Menu First Run" "Done"' \
  'call GameDataManager.SetString "Game First Run" "Done"' \
  'call GameDataManager.SetString "Setting First Run" "Done"' | "$game" --headless --quiet --data-dir "$data" >/dev/null

# Every ambush spot of the house, read from the house prefab, visited in turn for 45 s each.
tour=$(python3 "$(dirname "$0")/enemy_spots.py" "$content/prefabs/House.json" | while read -r x y z; do
  printf 'teleport %s %s %s 0 10
input move 0 0.6
run 2
input move 0 0
run 43
' "$x" "$y" "$z"
done)
[ -n "$tour" ] || fail "no ambush spots in the house"
# 12:00 to 6:00 on "Deadly" is 354 clock minutes at 0.2 a second: 1770 s. The tour is repeated
# until then; the clock is read at six.
legs=$(grep -c '^teleport' <<<"$tour")
rounds=$(( 1770 / (legs * 45) + 1 ))
{
  echo 'load Game'
  echo 'godmode on'
  for _ in $(seq "$rounds"); do echo "$tour"; done | head -n $(( 1770 / 45 * 5 ))
  echo 'clock'
  echo 'run 30'
  echo 'clock'
  echo 'godmode off'
  echo 'run 130'
  echo 'active "HUD/Game Over Panel"'
  echo 'get PlayerManager.PlayerHealth'
  echo 'quit'
} > "$work/night.txt"

start=$(date +%s)
"$game" --headless --quiet --data-dir "$data" --seed "$seed" --record "$work/night.rec" < "$work/night.txt" \
  > "$work/answers.txt" 2> "$work/stderr.txt"
recorded=$(( $(date +%s) - start ))
! grep -n '^error' "$work/answers.txt" | head -3 | grep . || fail "a command failed"
clocks=$(grep -E '^ok "[0-9]{1,2}:[0-9]{2} ' "$work/answers.txt" | tail -n 2 | tr '\n' ' ' || true)
[[ "$clocks" == 'ok "5:'*' ok "6:'* ]] || fail "the night did not reach six o'clock: $clocks"
[ "$(tail -n 3 "$work/answers.txt" | head -n 1)" = "ok true" ] || fail "the night did not end in the game over: $(tail -n 3 "$work/answers.txt" | tr '\n' ' ')"
frames=$(grep -c '^f ' "$work/night.rec")
moved=$(grep '^h ' "$work/night.rec" | awk '{print $5}' | sort -u | wc -l)
[ "$moved" -gt 100 ] || fail "the enemies' part of the state changed in only $moved seconds"
echo "recorded: $frames frames in ${recorded} s; enemies' state differed in $moved of the night's seconds"

start=$(date +%s)
out=$("$game" --replay "$work/night.rec" --quiet) || fail "the night diverged: $out"
echo "$out ($(( $(date +%s) - start )) s)"
[ "$out" = "replay: $work/night.rec matches: $frames frames, $((frames / 50)) seconds" ] || fail "unexpected verdict: $out"

# A step changed at the night's middle: caught in the frame it entered, in its second.
line=$(grep -n '^c input move 0 0.6$' "$work/night.rec" | awk -F: -v n="$(grep -c '^c input move 0 0.6$' "$work/night.rec")" 'NR == int(n / 2) {print $1}')
at=$(head -n "$line" "$work/night.rec" | grep -c '^f ')
at=$((at + 1))
sed "${line}s/.*/c input move 0.6 0.6/" "$work/night.rec" > "$work/edited.rec"
status=0
out=$("$game" --replay "$work/edited.rec" --quiet) || status=$?
[ "$status" -eq 1 ] || fail "the edited night replayed with status $status: $out"
second=$(( (at - 1) / 50 + 1 ))
[[ "$out" == "replay: $work/edited.rec diverges at frame $at (second $second); "*"player"* ]] \
  || fail "expected a divergence at frame $at (second $second) in player, got: $out"
echo "edited: $out"
echo "whole night replay ok ($frames frames)"
