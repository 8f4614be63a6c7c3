#!/usr/bin/env bash
# Builds the benchmark programs in ./build-bench and runs each; extra arguments go to cmake's
# configure step. The settings-store and start-up figures depend on the file system of
# ZENTU_BENCH_DIR (default: the system's temporary folder).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh libbenchmark-dev
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTU_BUILD_BENCH=ON -DBUILD_TESTING=OFF "$@"
cmake --build build-bench --parallel "$jobs" --target bench_window bench_startup bench_profile bench_history bench_fewest bench_par
export QT_QPA_PLATFORM=offscreen
for program in bench_window bench_startup bench_profile bench_history bench_fewest bench_par; do
  echo "== $program"
  ./build-bench/bench/$program
done
