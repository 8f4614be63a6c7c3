#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DZENTU_BUILD_TESTS=OFF
exec ./build/zentu
