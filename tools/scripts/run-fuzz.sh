#!/usr/bin/env bash
# Runs each save-file fuzz target under libFuzzer for a few seconds, starting from the hand-built save
# fixtures. Any crash, leak or sanitizer finding fails the run. The targets are built in the sanitized
# build (tools/scripts/sanitize-build.sh), whose libraries the test programs link too.
#   tools/scripts/run-fuzz.sh [BUILD_FOLDER]   (default build/sanitize; configured and built when needed)
#   WF_FUZZ_SECONDS   how long each loader is fuzzed (default 3)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${WF_FUZZ_SECONDS:-3}"
build="$(realpath -m "${1:-$top/build/sanitize}")"
"$top/tools/scripts/sanitize-build.sh" --build "$build" wf_fuzz_targets

declare -A seeds=(
  [UserList]=Users.dat [Settings]=Save2_1.dat [Achievements]=Save2_2.dat [Upgrades]=Save2_3.dat
  [LevelInPlay]=Save2_4.dat [Map]=Save2_5.dat [BestTimes]=Save0b.dat [LevelFile]=../level/lev01.lev
  [EntityRecords]=EntityRecords.dat [CharacterRecords]=CharacterRecords.dat [StoreRecords]=StoreRecords.dat
)
# A level file holds its grids whole: about 5 KB.
declare -A lengths=([LevelFile]=16384)
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The loaders side by side: each fuzzer is one process, and each runs for its seconds of the clock.
declare -A pids=()
for loader in "${!seeds[@]}"; do
  corpus="$build/fuzz-corpus/$loader"
  mkdir -p "$corpus"
  cp "$top/tests/fixtures/saves/${seeds[$loader]}" "$corpus/"
  (cd "$build" && exec "$build/fuzz/wf_fuzz_$loader" -max_total_time="$seconds" -max_len="${lengths[$loader]:-4096}" \
    -seed=1 -print_final_stats=0 "$corpus" 2>"$build/fuzz-$loader.log") &
  pids[$loader]=$!
done
status=0
for loader in "${!pids[@]}"; do
  if wait "${pids[$loader]}"; then
    echo "Fuzzed the $loader loader for $seconds s: $(grep -h "DONE" "$build/fuzz-$loader.log" || true)"
  else
    tail -40 "$build/fuzz-$loader.log" >&2
    echo "The $loader loader failed under fuzzing; see $build/fuzz-$loader.log" >&2
    status=1
  fi
done
exit "$status"
