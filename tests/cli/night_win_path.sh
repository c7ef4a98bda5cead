#!/usr/bin/env bash
# A whole night won headless, the way a tester drives it from the console: everything collected
# with `give`, the voodoo dolls placed from the book, the last page activated at the red door, the
# Gate's 20 seconds, the walk into the Gate, the ending, its menu button and the menu's mark (the
# player has been through the menu and the story before). Then a restart in the middle of the
# Ghost Poison: the next game's book still accepts pages.
#
# Each line of the plan is `COMMAND` or `COMMAND ==> PATTERN`; the answer to a command with a
# pattern must match it (grep -E, whole answer line).
set -euo pipefail
game="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

plan=$(cat <<'PLAN'
call GameDataManager.SetString "Play Mode" "Normal"
call GameDataManager.SetString "Story First Run" "Done"
call GameDataManager.SetString "Menu First Run" "Done"
load Game
step 5
click "HUD/Tutorial/Next Button"
click "HUD/Tutorial/Next Button"
click "HUD/Tutorial/Next Button"
click "HUD/Tutorial/Next Button"
click "HUD/Tutorial/Next Button"
click "HUD/Tutorial/Next Button"
click "HUD/Tutorial/Next Button"
click "HUD/Tutorial/Next Button"
click "HUD/Tutorial/Next Button"
active HUD/Tutorial ==> ok false
give "Voodoo Doll"
give "Voodoo Doll"
give Jar
give Needle
give "Black Candle"
give "Black Candle"
give Matches
give Box
give Mirror
give "Mini White Candle"
give "Mini White Candle"
give "Mini White Candle"
give "Big White Candle" ==> ok \{"given":"Big White Candle".*
give "The Gate of Curses Painting"
give "The Gate of Curses Painting"
give "The Gate of Curses Painting"
give "The Gate of Curses Painting"
give "The Gate of Curses Painting"
give "The Gate of Curses Painting"
give "The Gate of Curses Painting"
give "The Gate of Curses Painting"
give "The Gate of Curses Painting" ==> error no The Gate of Curses Painting is left.*
get "Game Manager:GameManager.BookOfCursesNumberNotification" ==> ok 3
book open
book next
book next
book next
book next
book next
book next ==> ok \{"activate":true,"open":true,"page":6,"used":false\}
book activate ==> ok \{"activate":false,"open":true,"page":6,"used":true\}
book next
book activate ==> ok \{"activate":false,"open":true,"page":7,"used":true\}
book next ==> ok \{"activate":true,"open":true,"page":8,"used":false\}
book activate ==> ok \{"activate":true,"open":true,"page":8,"used":false\}
book close
get "Game Manager:GameManager.VoodooDoll_Received" ==> ok 0
teleport 4.25 1.15 12.0 90 0
step 5
get "Red Door Areas/Red Door Area:AreaCollisionAlertSystem.Alert" ==> ok true
book open
book activate ==> ok \{"activate":false,"open":true,"page":8,"used":true\}
book close
get "Game Manager:GameManager.TheGateOfCursesPaintings_Received" ==> ok 0
run 4
get "House/Ground Floor/Doors/Red Door/Door Pivot:Door_Interaction.open" ==> ok false
run 2
get "House/Ground Floor/Doors/Red Door/Door Pivot:Door_Interaction.locked" ==> ok true
run 15
get "Player/PlayerJoystick/PlayerCamera_Joystick:Camera.FieldOfView" ==> ok 60(\.0)?
input move 0 1
run 4
input move 0 0
scene ==> ok "End"
run 25
active "Canvas/Credits" ==> ok true
click "Canvas/Credits/Menu Button"
step 5
scene ==> ok "Menu"
call GameDataManager.GetString "Normal State" ==> ok "Done"
step 30
click "Canvas/Main Menu/Play Button"
step 5
active "Canvas/Difficulty Panel/Normal Button/Normal Done" ==> ok true
load Game
step 5
give "Ghost Poison"
book open
book prev
book prev
book prev
book prev
book prev
book prev ==> ok \{"activate":true,"open":true,"page":2,"used":false\}
book activate
book close
run 5
get GhostPoisonSystem.GhostPoisonActive ==> ok true
get GameManager.PlayerToolsActive ==> ok true
click "HUD/Pause Button"
step 2
click "HUD/Pause Panel/Window/Restart Button"
step 5
scene ==> ok "Game"
get GhostPoisonSystem.GhostPoisonActive ==> ok false
get GameManager.PlayerToolsActive ==> ok false
give "Portal Eyes Spell"
book open
book prev ==> ok \{"activate":true,"open":true,"page":1,"used":false\}
book activate ==> ok \{"activate":false,"open":true,"page":1,"used":true\}
get GameManager.PlayerToolsActive ==> ok true
PLAN
)

commands=$(printf '%s\n' "$plan" | sed -E 's/ ==> .*$//')
out=$(printf '%s\nquit\n' "$commands" | "$game" --headless --quiet --data-dir "$data" --seed 7)
mapfile -t answers <<<"$out"
failed=0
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
[ "$failed" -eq 0 ] || exit 1
echo "night win path ok"
