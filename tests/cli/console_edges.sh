#!/usr/bin/env bash
# The console's edges, end to end in the headless game: both forms of tap, load and new-game
# answering after the new scene's start callbacks, numbers that fit no field, the time-scale cap,
# scene names outside the content folder and a pipe named like a scene, a number beyond any float
# in a material and a clip file, control bytes in error answers, and the menu's web buttons,
# which open nothing headless.
#
# Each line of the plan is `COMMAND` or `COMMAND ==> PATTERN` (grep -E, whole answer line).
set -euo pipefail
game="$1"
content="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The game's content with a pipe among the scenes and impossible numbers in one material and one
# clip that the house and the ending use.
cp -r "$content" "$work/content"
mkfifo "$work/content/scenes/Pipe.json"
sed -i 's/"Smoothness": 0.05/"Smoothness": 1e400/' "$work/content/materials/house-brick.json"
sed -i '0,/\[0, -10\]/s//[0, -1e400]/' "$work/content/animations/EndDawn.json"
grep -q 1e400 "$work/content/materials/house-brick.json" && grep -q 1e400 "$work/content/animations/EndDawn.json"

# A stand-in for the system's web opener: it leaves a mark if anything is opened.
mkdir "$work/bin"
printf '#!/bin/sh\necho "$1" > "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

esc=$'\e'
plan=$(cat <<PLAN
tap 640 360 ==> ok \{"hit":.*,"target":.*\}
tap action ==> error no action panel in this scene
tap 1 ==> error usage: tap X Y \| tap action
help tap ==> ok "tap X Y \| tap action - .*"
call GameDataManager.SetString "Play Mode" "Easy"
call GameDataManager.SetString "Menu First Run" "Done"
call GameDataManager.SetString "Language Setup" "True"
new-game 3 ==> ok \{"scene":"Game","seed":3\}
get "Game Manager:GameManager.MyLevelName" ==> ok "Game"
load Game ==> ok "Game"
get "Game Manager:GameManager.MyLevelName" ==> ok "Game"
set GameManager.BookOfCurses_CurrentPage 1e300 ==> error GameManager.BookOfCurses_CurrentPage: integer 1e\+300 out of range
set GameManager.BookOfCurses_CurrentPage 18446744073709551615 ==> error GameManager.BookOfCurses_CurrentPage: integer 18446744073709551615 out of range
set GameManager.BookOfCurses_CurrentPage 2 ==> ok 2
set "Game Manager:GameManager.StarterTimerRandom" 3.5e39 ==> error GameManager.StarterTimerRandom: number 3.5e\+39 is out of range for a float
set "Game Manager:GameManager.StarterTimerRandom" 1e400 ==> error set: argument number overflow parsing '1e400'
time 1e39 ==> error time: SCALE must be a number from 0 to 100
step 1 ==> ok [0-9]+
load ../scenes/Game ==> error '\.\./scenes/Game' is not a scene name .*; "Game" is active
load /etc/passwd ==> error '/etc/passwd' is not a scene name .*; "Game" is active
load Pipe ==> error .*Pipe\.json: cannot read the scene file \(it is not a regular file\); "Game" is active
load End ==> ok "End"
get "${esc}[31mRed:Camera.FieldOfView" ==> error no object .*\\\\x1b\[31mRed.*
load Menu ==> ok "Menu"
click "Canvas/Main Menu/Info Button" ==> ok true
click "Canvas/Info Panel/Website Button" ==> ok true
click "Canvas/Info Panel/Privacy Button" ==> ok true
step 10
PLAN
)

commands=$(printf '%s\n' "$plan" | sed -E 's/ ==> .*$//')
status=0
out=$(printf '%s\nquit\n' "$commands" |
      PATH="$work/bin:$PATH" timeout 60 "$game" --headless --data-dir "$work/data" --content-dir "$work/content" \
        --seed 3 2>"$work/stderr") || status=$?
mapfile -t answers <<<"$out"
failed=0
[ "$status" -eq 0 ] || { echo "the game ended with status $status after ${#answers[@]} answers"; failed=1; }
i=0
while IFS= read -r line; do
  if [[ "$line" == *" ==> "* ]]; then
    pattern="${line#* ==> }"
    if ! printf '%s\n' "${answers[$i]-}" | grep -Eqx -- "$pattern"; then
      printf 'step %d: %s\n  answered: %s\n  expected: %s\n' "$((i + 1))" "${line%% ==> *}" "${answers[$i]-<none>}" "$pattern"
      failed=1
    fi
  fi
  i=$((i + 1))
done <<<"$plan"
if printf '%s' "$out" | grep -q "$esc"; then echo "a raw ESC reached the answers"; failed=1; fi

# The broken material and clip are blamed by their own files; the scenes that use them loaded.
for file in materials/house-brick.json animations/EndDawn.json; do
  grep -q "$work/content/$file" "$work/stderr" || { echo "no log line names $file"; failed=1; }
done
if grep -q 'Scene load failed: .*\(Game\|End\)\.json' "$work/stderr"; then
  echo "a scene was blamed for a number in another file"; grep 'Scene load failed' "$work/stderr"; failed=1
fi
# Headless, the web buttons only log where they would go.
sleep 0.5
[ ! -e "$work/opened" ] || { echo "a web address was handed to the system: $(cat "$work/opened")"; failed=1; }
grep -Eq 'Headless: not opening an address on https://[^/ ]+$' "$work/stderr" ||
  { echo "no log line for the web button"; failed=1; }
if grep -q 'privacypolicy' "$work/stderr"; then echo "the address's path reached the log"; failed=1; fi
[ "$failed" -eq 0 ] || exit 1
echo "console edges ok"
