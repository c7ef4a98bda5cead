#!/usr/bin/env bash
# Plays N seeded nights with the bot, headless, JOBS at a time (default: half the cores), and
# prints wins, deaths by cause, crashes, sanitizer reports, hangs and NaN transforms.
#   tools/bot_nights.sh 100 6
#   tools/bot_nights.sh 3 3 --game build/debug/app/marrowmere --limit 900     # a sanitizer build
# Options after JOBS go to tools/bot_nights.py (--difficulty, --first-seed, --limit, --out, --json).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -lt 1 ]]; then
    sed -n '2,6p' "$0" >&2
    exit 2
fi
# A sanitizer build reports and carries on where it can; its reports are counted per night.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
exec python3 tools/bot_nights.py "$@"
