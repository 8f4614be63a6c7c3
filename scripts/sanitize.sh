#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer in ./build-asan
# and runs every test under them, leak checking included; any report fails the run. The
# benchmark programs are built too and run once, briefly, so that their own code is checked.
# Leaks inside the system's libraries (fontconfig, Qt's own caches) are suppressed by
# scripts/lsan.supp; nothing of ours is.
set -euo pipefail
# The command the user ran, for the set-up's message should something be missing.
export ZENTU_COMMAND="${ZENTU_COMMAND:-bash $0${*:+ $*}}"
cd "$(dirname "$0")/.."
bash scripts/setup.sh libbenchmark-dev
jobs=$(nproc 2>/dev/null || echo 2)
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DZENTU_BUILD_BENCH=ON \
      -DZENTU_WERROR="${ZENTU_WERROR:-OFF}" \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
cmake --build build-asan --parallel "$jobs"

cd build-asan
ctest --output-on-failure --parallel "$jobs"

export QT_QPA_PLATFORM=offscreen
bench/bench_window --benchmark_min_time=0.001 --benchmark_repetitions=1 > /dev/null
bench/bench_profile --benchmark_min_time=0.001 --benchmark_repetitions=1 > /dev/null
bench/bench_startup 1 > /dev/null
echo "Sanitizers: no reports."
