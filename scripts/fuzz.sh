#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in ./build-fuzz and runs each for a bounded time
# (FUZZ_SECONDS, 60 by default), starting from its seeds in fuzz/corpus/<target>/; any crash,
# sanitizer report, leak or time-out fails the run and leaves the input that caused it in
# build-fuzz/artifacts/.
set -euo pipefail
# The command the user ran, for the set-up's message should something be missing.
export ZENTU_COMMAND="${ZENTU_COMMAND:-bash $0${*:+ $*}}"
cd "$(dirname "$0")/.."
# The sanitizer and fuzzer runtimes are packaged per clang version (libclang-rt-14-dev for
# Debian 12's clang 14, libclang-rt-19-dev for Debian 13's clang 19): the installed clang's.
bash scripts/setup.sh clang
clang_major=$(clang -dumpversion | cut -d. -f1)
bash scripts/setup.sh "libclang-rt-$clang_major-dev"
seconds=${FUZZ_SECONDS:-60}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DZENTU_BUILD_FUZZ=ON -DBUILD_TESTING=OFF -DZENTU_WERROR="${ZENTU_WERROR:-OFF}"
cmake --build build-fuzz --parallel "$jobs" --target fuzz_position fuzz_profile_store

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build-fuzz/artifacts
for target in position profile_store; do
  # The run's corpus grows in the build folder; the seeds in the source tree stay as they are.
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/$target/* "$corpus"/
  echo "== fuzz_$target for ${seconds} s"
  if ! build-fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
         -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/fuzz_$target- "$corpus" \
         > build-fuzz/fuzz_$target.log 2>&1; then
    tail -n 60 build-fuzz/fuzz_$target.log
    echo "fuzz_$target failed: the input is in build-fuzz/artifacts/"
    exit 1
  fi
  grep '^stat::' build-fuzz/fuzz_$target.log
done
echo "Fuzzing: no findings."
