#!/usr/bin/env bash
# Configures and builds Zentu in ./build (extra arguments go to cmake's configure step).
# Warnings are errors only for a build that asks for it (CI does, through scripts/test.sh): the setting is
# given on every run, so that it does not stay in the build's cache for the builds after.
set -euo pipefail
# The command the user ran, for the set-up's message should something be missing.
export ZENTU_COMMAND="${ZENTU_COMMAND:-bash $0${*:+ $*}}"
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTU_WERROR=OFF "$@"
cmake --build build --parallel "$jobs"
