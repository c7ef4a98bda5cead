#!/usr/bin/env bash
# A whole night on "Hard" with every enemy out, headless, the way a tester drives it from the
# console. Godmode keeps the player alive while walking from one ambush spot of the house to the
# next (each visit asks every enemy what it is doing); the clock is moved on to the Queen's hour,
# then to six o'clock; there godmode goes off and the night's own drain ends the game. Checks that
# the game logged no error, that every command answered, and that each of the five — the maid, the
# girl ghost, Kotil, the merged bodies and the Queen — was seen acting and hurt the player.
#
# Usage: night_all_enemies.sh GAME CONTENT_DIR [SEED]
set -euo pipefail
game="$1"
content="$2"
seed="${3:-11}"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The tour: every spot of the house where Kotil and the merged bodies come out (read from the house).
tour=$(python3 "$(dirname "$0")/enemy_spots.py" "$content/prefabs/House.json" | while read -r x y z; do
  printf 'teleport %s %s %s 0 10
step 400
' "$x" "$y" "$z"
  for enemy in maid loli kotil merged queen; do echo "enemy $enemy"; done
done)

# The night's first meeting, set up the moment they are all out: the player at the gallery's north
# end, the girl ghost at its south end looking that way. She attacks and calls the maid, who comes
# running up from the enemy room below.
meeting=$(cat <<'MEETING'
teleport 7.2 4.15 6.9 180 0
set "Enemies/Girl Ghost":Transform.position [7.0,3.0,0.8]
set "Enemies/Girl Ghost":Transform.eulerAngles [0,0,0]
step 25
enemy loli
enemy maid
step 50
enemy loli
enemy maid
step 250
enemy loli
enemy maid
MEETING
)

plan=$(cat <<PLAN
call GameDataManager.SetString "Play Mode" "Hard"
call GameDataManager.SetString "Game First Run" "Done"
call GameDataManager.SetString "Setting First Run" "Done"
load Game
step 5
godmode on
set "Game Manager":GameManager.StarterTimerRandom 0
step 5
get "Game Manager":GameManager.StarterFinish
call Player:PlayerManager.FlashlightOn
$meeting
$tour
clock set 2 58
run 30
clock
$tour
clock set 5 58
run 20
clock
godmode off
run 110
active "HUD/Game Over Panel"
get PlayerManager.MaidKilled
get PlayerManager.LoliKilled
get PlayerManager.KotilKilled
get PlayerManager.MergedBodiesKilled
get PlayerManager.QueenOfCursesKilled
PLAN
)

log="$data/stderr.txt"
out=$(printf '%s\nquit\n' "$plan" | "$game" --headless --quiet --data-dir "$data" --seed "$seed" 2>"$log")
failed=0
if grep -n '^error' <<<"$out"; then
  echo "a command failed"; failed=1
fi
if grep -n '\[error\]' "$log"; then
  echo "the game logged errors"; failed=1
fi
seen() { grep -Ec -- "$1" <<<"$out" || true; }
# What every night shows: the girl attacking and calling the maid, and crawling about; the maid
# running to her call and hunting the player all night; Kotil and the merged bodies out at their
# spots (Kotil with one of its body animations); the Queen awake and moving about.
for what in '"maidCalled":true,.*"state":"attack"' '"state":"crawl"' '"errands":\{[^}]*"loli":true.*"state":"loli errand"' \
            '"state":"(alerted: [a-z]+|attack: [a-z]+)"' '"bodyAnimation":"Animation [1-4]"' \
            '"spot":"House/Enemy Spots/Merged Bodies Spots/[^"]*","state":"out"' \
            '"announced":true.*"state":"(standing|gliding|alarmed)"'; do
  n=$(seen "$what")
  printf '%-40s seen %s times\n' "$what" "$n"
  [ "$n" -gt 0 ] || { echo "never seen: $what"; failed=1; }
done
moves=$(grep -Eo '"announced":true,"destination":[^]]*\],"hour":[0-9],"idleTime":[^,]*,"idleTimer":[^,]*,"nextScare":[^,]*,"position":\[[^]]*\]' <<<"$out" |
        sed -E 's/.*"position"://' | sort -u | wc -l)
echo "the Queen's ghost stood in $moves places"
[ "$moves" -gt 2 ] || { echo "the Queen's ghost did not wander"; failed=1; }
tail="$(tail -n 7 <<<"$out")"
expected=$'ok true\nok true\nok true\nok true\nok true\nok true\nok null'
if [ "$tail" != "$expected" ]; then
  printf 'the night did not end as expected (game over; maid, girl, Kotil, merged bodies, Queen all hurt the player):\n%s\n' "$tail"
  failed=1
fi
[ "$failed" -eq 0 ] || exit 1
echo "night with all enemies ok"
