#!/usr/bin/env bash
# Fresh machine to passing tests: installs, builds, runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh dev
ctest --preset dev "$@"
