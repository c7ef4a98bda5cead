#!/usr/bin/env bash
# The headless runtime end to end: commands on stdin, one answer line each, the data store's
# files on disk, a clean exit at end of input.
set -euo pipefail
game="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

out=$(printf '%s\n' \
  'call GameDataManager.SetString "Easy State" "Done"' \
  'call GameDataManager.SetFloat JoystickRotationSensitivity 0.2' \
  'call GameDataManager.GetInt "Easy State"' \
  'call GameDataManager.SetString "../escape" "x"' \
  'nonsense' \
  'scene' \
  'step 10' \
  | "$game" --headless --quiet --data-dir "$data")
status=$?

expected='ok null
ok null
ok 0
ok null
error unknown command '"'"'nonsense'"'"' (try help)
ok "Logo"
ok 10'
if [ "$out" != "$expected" ]; then
  printf 'unexpected answers:\n%s\n--- expected:\n%s\n' "$out" "$expected"
  exit 1
fi
[ "$status" -eq 0 ] || { echo "exit status $status"; exit 1; }
[ "$(cat "$data/Easy State.json")" = '{"MyStringValue":"Done"}' ] || { echo "bad Easy State.json"; exit 1; }
[ "$(cat "$data/JoystickRotationSensitivity.json")" = '{"MyFloatValue":0.2}' ] || { echo "bad float file"; exit 1; }
[ ! -e "$data/../escape.json" ] || { echo "a key escaped the data folder"; exit 1; }
[ "$(ls "$data" | wc -l)" -eq 2 ] || { echo "unexpected files: $(ls "$data")"; exit 1; }
echo "headless console ok"
