#!/bin/bash
# Builds the loaders' fuzzers with clang in build-fuzz and runs each of them for SECONDS
# (default 60). The corpus each one grows is kept in build-fuzz/fuzz/corpus/<harness>, seeded
# from the shipped data and tests/fuzz/seeds/<harness>; an input that fails lands in
# build-fuzz/fuzz/findings/<harness>. Prints executions, corpus size and findings per fuzzer.
#   FUZZ_JOBS=3 FUZZ_CPUS=2-7 scripts/fuzz.sh 600 [HARNESS...]
# runs three at a time on those cores; with harnesses named, only those run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
jobs=${FUZZ_JOBS:-1}
cpus=${FUZZ_CPUS:-}
build=build-fuzz
# The harnesses' writable folders (profiles, packs) in memory where the machine has it.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
# Freed memory waits in a smaller quarantine than the sanitizer's 256 MB: the loaders' file buffers
# otherwise come from fresh pages on every run, and the page faults took most of each run. Each
# allocation keeps three frames of its stack, not thirty: storing the deep stacks of the loaders'
# many small strings took a third of each run. A finding's full report comes from replaying its
# input in the test build (fuzz_replay).
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=4:malloc_context_size=3}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DRUK_FUZZ=ON -DRUK_BUILD_TESTS=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzzers >/dev/null

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for source in tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" .cpp)
    harnesses+=("${name%_fuzz}")
  done
fi

out=$build/fuzz
run() {
  local harness=$1 corpus=$out/corpus/$1 findings=$out/findings/$1
  mkdir -p "$corpus" "$findings"
  local seeds=("$out/seeds/$harness")
  [ -d "tests/fuzz/seeds/$harness" ] && seeds+=("tests/fuzz/seeds/$harness")
  local pin=()
  [ -n "$cpus" ] && pin=(taskset -c "$cpus")
  "${pin[@]}" "$build/tests/fuzz/${harness}_fuzz" "$corpus" "${seeds[@]}" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" \
    >"$out/$harness.log" 2>&1 || true
  local executions findings_count
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$harness.log" | grep -o '[0-9]*$' || echo '?')
  findings_count=$(find "$findings" -type f | wc -l)
  printf '%-12s executions %10s  corpus %6d  findings %d\n' "$harness" "${executions:-?}" \
    "$(find "$corpus" -type f | wc -l)" "$findings_count"
}

failed=0
running=0
for harness in "${harnesses[@]}"; do
  run "$harness" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
for harness in "${harnesses[@]}"; do
  if [ -n "$(find "$out/findings/$harness" -type f 2>/dev/null)" ]; then
    echo "findings of $harness (log: $out/$harness.log):"
    find "$out/findings/$harness" -type f
    failed=1
  fi
done
exit $failed
