#!/bin/bash
# Installs what is missing, builds and runs every test in one build with AddressSanitizer and
# UndefinedBehaviorSanitizer: the unit tests (with the loaders' fuzzing harnesses replayed over
# their seeds and a fixed number of edited inputs), the window tests, the whole-program tests
# and a short run of each benchmark; then the sound kit's tests in a small build with
# ThreadSanitizer. Prints the wall time of each stage at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
build=build-test

stages=()
stage() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  stages+=("$(printf '%-22s %5d s' "$name" $((SECONDS - start)))")
}
report() {
  echo "Wall time per stage:"
  for line in "${stages[@]}"; do echo "  $line"; done
  echo "  $(printf '%-22s %5d s' total "$SECONDS")"
}
trap report EXIT

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
stage install scripts/install-deps.sh
# Ninja for a new build folder (a folder keeps the generator it was made with); the sources
# compiled in batches, which takes a fresh build less than half the time.
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
stage configure cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DRUK_SANITIZE=ON \
  -DRUK_BUILD_BENCHMARKS=ON -DRUK_UNITY_BUILD=ON
stage build cmake --build "$build" -j"$jobs"
# Leak reports stay on where no GL driver is loaded.
stage unit-tests env ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$build" --output-on-failure -j"$jobs" -L unit
# Every other test: window programs, whole-program tests, each level's proof up to its last
# tip, the proofs of levels 1 and 2 to their wins and the benchmarks' short runs.
stage window-tests env ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$build" --output-on-failure -j"$jobs" -LE unit
# The sound kit's worker thread against the main thread: clang's ThreadSanitizer on a build
# of just the sound tests and what they call.
stage tsan-build bash -c "cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DRUK_TSAN=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null && cmake --build build-tsan -j$jobs --target sound_tsan_tests"
stage tsan-tests ctest --test-dir build-tsan --output-on-failure -L tsan
