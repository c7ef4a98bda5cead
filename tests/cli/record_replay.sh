#!/usr/bin/env bash
# Record and replay end to end: a scripted stretch of the night is recorded headless, replays
# with every frame's state matching, and is recorded alike a second time; the whole night won
# from the console replays too; a recording with one input changed is caught at the frame that
# input entered; broken recordings are refused with a reason; the replay never touches the
# data folder it was recorded from.
set -euo pipefail
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "record_replay: $*"; exit 1; }

# A player who has been through the menu and the game once: no first-run panels pause the night.
data="$work/data"
mkdir -p "$data"
printf '%s\n' \
  'call GameDataManager.SetString "Play Mode" "Normal"' \
  'call GameDataManager.SetString "Story First Run" "Done"' \
  'call GameDataManager.SetString "Menu First Run" "Done"' \
  'call GameDataManager.SetString "Game First Run" "Done"' \
  'load Game' 'step 5' | "$game" --headless --quiet --data-dir "$data" >/dev/null
cp -r "$data" "$work/data2"

cat > "$work/night.txt" <<'PLAN'
load Game
step 5
input move 0 1
run 2
input look 4 0
input move 0.5 1
run 2
give "Voodoo Doll"
give "Black Candle"
input look 0 0
input move 0 -1
run 3
input move 0 0
clock set 12 30
run 6
clock
PLAN

"$game" --headless --quiet --data-dir "$data" --seed 1234 --record "$work/night.rec" < "$work/night.txt" > "$work/answers.txt"
grep -q '^ok "12:3' "$work/answers.txt" || fail "the night's clock did not run: $(tail -1 "$work/answers.txt")"
grep -q '^end ' "$work/night.rec" || fail "the recording has no end line"
frames=$(grep -c '^f ' "$work/night.rec")
[ "$frames" -gt 500 ] || fail "only $frames frames recorded"

# The same commands from the same start record the same states, frame by frame.
"$game" --headless --quiet --data-dir "$work/data2" --seed 1234 --record "$work/again.rec" < "$work/night.txt" >/dev/null
cmp -s <(grep -E '^(f|h) ' "$work/night.rec") <(grep -E '^(f|h) ' "$work/again.rec") \
  || fail "two runs of the same commands differ: $(diff <(grep -E '^(f|h) ' "$work/night.rec") <(grep -E '^(f|h) ' "$work/again.rec") | head -3)"

before=$(cd "$data" && find . -type f -exec md5sum {} + | sort)
out=$("$game" --replay "$work/night.rec" --quiet) || fail "the replay diverged: $out"
[ "$out" = "replay: $work/night.rec matches: $frames frames, $((frames / 50)) seconds" ] || fail "unexpected verdict: $out"
[ "$before" = "$(cd "$data" && find . -type f -exec md5sum {} + | sort)" ] || fail "the replay changed the data folder"

# One input changed: caught in the frame it entered (the first frame after the line), in its second.
expect_divergence() { # LINE REPLACEMENT PART
  local line=$1 replacement=$2 part=$3
  local at=$(awk -v line="$line" '/^f /{n++} $0 == line {print n + 1; exit}' "$work/night.rec")
  [ -n "$at" ] || fail "no line '$line' in the recording"
  awk -v line="$line" -v rep="$replacement" '$0 == line && !done {if (rep != "") print rep; done = 1; next} {print}' \
    "$work/night.rec" > "$work/edited.rec"
  local status=0
  out=$("$game" --replay "$work/edited.rec" --quiet) || status=$?
  [ "$status" -eq 1 ] || fail "an edited recording replayed with status $status: $out"
  local second=$(( (at - 1) / 50 + 1 ))
  [[ "$out" == "replay: $work/edited.rec diverges at frame $at (second $second); at second $second "*"differ: "*"$part"* ]] \
    || fail "expected a divergence at frame $at (second $second) in $part, got: $out"
}
expect_divergence 'c input move 0.5 1' 'c input move -0.5 1' player
expect_divergence 'c give "Black Candle"' '' collected
expect_divergence 'c clock set 12 30' 'c clock set 12 31' clock

# Broken recordings: a clear reason and status 2, never a replay of half a file.
refuse() { # FILE PATTERN
  local status=0
  out=$("$game" --replay "$1" --quiet 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "$1 replayed with status $status: $out"
  [[ "$out" == *"$2"* ]] || fail "expected '$2' for $1, got: $out"
}
head -c $(( $(wc -c < "$work/night.rec") / 2 )) "$work/night.rec" > "$work/cut.rec"
refuse "$work/cut.rec" "truncated after frame"
grep -v '^end ' "$work/night.rec" > "$work/noend.rec"
refuse "$work/noend.rec" "no end line"
printf 'hello\n' > "$work/junk.rec"
refuse "$work/junk.rec" "line 1: not a recording"
refuse "$work/missing.rec" "cannot replay"
sed 's/^f 0.02 /f 0.02x /' "$work/night.rec" > "$work/badframe.rec"
refuse "$work/badframe.rec" "f: expected SECONDS HASH"

# Once the starter time is over the enemies hunt: their part of the hash moves, and replays.
cp -r "$work/data2" "$work/data3"
printf '%s\n' 'load Game' 'run 70' > "$work/hunt.txt"
"$game" --headless --quiet --data-dir "$work/data3" --seed 11 --record "$work/hunt.rec" < "$work/hunt.txt" > /dev/null
[ "$(grep '^h ' "$work/hunt.rec" | awk '{print $5}' | sort -u | wc -l)" -gt 5 ] || fail "the enemies never moved in 70 s"
out=$("$game" --replay "$work/hunt.rec" --quiet) || fail "the enemies' night diverged: $out"

# The whole night won from the console (tests/cli/night_win_path.sh), through the ending and back
# to the menu, replays frame for frame too.
mkdir -p "$work/won"
sed -n '/^plan=$(cat <<.PLAN./,/^PLAN$/p' "$(dirname "$0")/night_win_path.sh" | sed '1d;$d' | sed -E 's/ ==> .*$//' \
  > "$work/won.txt"
[ "$(wc -l < "$work/won.txt")" -gt 50 ] || fail "the win path's plan was not found"
printf 'quit\n' >> "$work/won.txt"
"$game" --headless --quiet --data-dir "$work/won" --seed 7 --record "$work/won.rec" < "$work/won.txt" > /dev/null
grep -q '^c click "Canvas/Credits/Menu Button"$' "$work/won.rec" || fail "the recorded night did not reach the ending"
out=$("$game" --replay "$work/won.rec" --quiet 2>/dev/null) || fail "the won night diverged: $out"

status=0
"$game" --replay "$work/night.rec" --seed 3 >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "--replay with --seed was accepted"
echo "record and replay ok ($frames frames)"
