#!/usr/bin/env bash
# Sets up, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DZENTU_WERROR=ON -DZENTU_BUILD_TESTS=ON
jobs=$(nproc 2>/dev/null || echo 2)
cd build
ctest --output-on-failure --parallel "$jobs"
