#!/usr/bin/env bash
# A few bot nights under AddressSanitizer and UndefinedBehaviorSanitizer (the `debug` preset):
# builds the game alone in that preset, then plays three nights at once, four minutes of game
# time each, and fails on a crash, a sanitizer report, a hang or a NaN transform. Bounded:
# the build and the nights each have a wall-clock limit.
set -euo pipefail
cd "$(dirname "$0")/.."
nights="${BOT_SANITIZER_NIGHTS:-3}"
cmake --preset debug >/dev/null
timeout 1500 cmake --build --preset debug -j "${BOT_SANITIZER_JOBS:-$(nproc)}" --target marrowmere
timeout 1200 tools/bot_nights.sh "$nights" "$nights" --game build/debug/app/marrowmere \
    --night-seconds "${BOT_SANITIZER_SECONDS:-240}" --limit 900 --out build/debug/bot-nights
