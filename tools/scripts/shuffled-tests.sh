#!/usr/bin/env bash
# Runs each test program once in one process with its tests in a random order, to find a test that passes
# only after (or before) another: state left in a static, a singleton, the working folder or a timer.
# CTest runs a program's tests a suite (or a test) per process, so it never sees such a leak between
# suites; here every test of a program shares its process with the others.
#
# The small programs run whole. The game's tests run a share of one in WF_SHUFFLE_SHARDS (GoogleTest's
# shards: every Nth test, from every suite), the share picked by the seed, so that the run stays a small
# part of test.sh's time and the seeds of many runs take every test in turn.
#
#   tools/scripts/shuffled-tests.sh [--all] [BUILD_FOLDER]    (default build/sanitize; --all: every test)
#   WF_SHUFFLE_SEED     the order's seed, 1 to 99999 (default: a new one each run; printed)
#   WF_SHUFFLE_SHARDS   the game's tests are cut into so many shares (default 16)
# A failure prints the line that runs that program again in the same order.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
all=0
if [ "${1:-}" = "--all" ]; then
  all=1
  shift
fi
build="$(cd "${1:-$top/build/sanitize}" && pwd)"
seed="${WF_SHUFFLE_SEED:-$(((RANDOM * 32768 + RANDOM) % 99999 + 1))}"
shards="${WF_SHUFFLE_SHARDS:-16}"
if ! [[ "$seed" =~ ^[0-9]+$ ]] || [ "$seed" -lt 1 ] || [ "$seed" -gt 99999 ]; then
  echo "shuffled-tests: WF_SHUFFLE_SEED must be a number from 1 to 99999" >&2
  exit 2
fi
seed=$((10#$seed))
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
echo "shuffled-tests: seed $seed (WF_SHUFFLE_SEED=$seed $0${1:+ $1} repeats it)"

# Each program's whole output, kept for a look after a failure.
logs="$build/shuffled-logs"
rm -rf "$logs"
mkdir -p "$logs"
programs=() pids=() repeats=()
for program in "$build"/tests/*_tests; do
  [ -x "$program" ] || continue
  name="$(basename "$program")"
  # Each in a folder of its own below the program's working folder, as CTest runs a process (the tests
  # write files of fixed names in the folder they start in).
  work="$build/tests/$name.work/runs/shuffled"
  rm -rf "$work"
  mkdir -p "$work"
  share=()
  if [ "$name" = wf_game_tests ] && [ "$all" -eq 0 ]; then
    share=(GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$((seed % shards))")
  fi
  repeat="mkdir -p $work && cd $work && ${share[*]:+${share[*]} }$program --gtest_shuffle --gtest_random_seed=$seed"
  (cd "$work" && env "${share[@]}" "$program" --gtest_shuffle --gtest_random_seed="$seed") \
    >"$logs/$name.log" 2>&1 &
  programs+=("$name")
  pids+=($!)
  repeats+=("$repeat")
done
if [ "${#programs[@]}" -eq 0 ]; then
  echo "shuffled-tests: no test program in $build/tests" >&2
  exit 1
fi

status=0
for i in "${!programs[@]}"; do
  name="${programs[$i]}"
  if wait "${pids[$i]}"; then
    echo "shuffled-tests: $name: $(grep -E '^\[  PASSED  \]' "$logs/$name.log" || echo passed)"
  else
    status=1
    tail -40 "$logs/$name.log" >&2
    echo "shuffled-tests: $name FAILED in this order (its output: $logs/$name.log); again:" >&2
    echo "  (${repeats[$i]})" >&2
  fi
done
exit $status
