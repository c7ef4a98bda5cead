#!/usr/bin/env bash
# Every scene in content/scenes loads headless and runs for three seconds without logging an error.
set -euo pipefail
game="$1"
content="$2"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0
for file in "$content"/scenes/*.json; do
  name=$(basename "$file" .json)
  out=$(printf 'load "%s"\nrun 3\nscene\n' "$name" | "$game" --headless --data-dir "$data" --scene "$name" 2>"$data/stderr") || true
  first=$(printf '%s\n' "$out" | sed -n 1p)
  second=$(printf '%s\n' "$out" | sed -n 2p)
  if [ "$first" != "ok \"$name\"" ] || [ "${second#ok }" = "$second" ]; then
    echo "scene $name failed:"; printf '%s\n' "$out"; cat "$data/stderr"; failed=1
  elif grep -q '^\[error\]' "$data/stderr"; then
    echo "scene $name logged errors:"; cat "$data/stderr"; failed=1
  else
    echo "scene $name ok"
  fi
  rm -rf "${data:?}"/*
done
exit $failed
