#!/usr/bin/env bash
# Fresh machine to the running game: installs, builds, starts the game in a window.
# Extra arguments go to the game (e.g. --headless, --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh dev
exec build/dev/app/marrowmere "$@"
