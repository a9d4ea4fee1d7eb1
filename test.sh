#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test: the unit and
# scenario tests (CTest), the save-file loaders under libFuzzer, and the game's Release build for the runs
# that want the real speed: the automatic player's series and road, the drawn replay, the damaged-data
# sweeps, the kill test and the real-window test. With arguments (e.g. -R pattern) only those CTest tests run.
#
# The steps overlap so that the processors stay busy: the Release build compiles beside the sanitizer
# build, so that the automatic player's runs on it (one of them a single long process) go on beside
# CTest instead of after it. The sanitizer build is clang's with libFuzzer's coverage, so the fuzzers link
# the libraries the tests link, and run beside CTest. Each step writes its output to build/test-logs/,
# which is printed when a step fails, and each step's time is printed as it ends. The longest tests start
# first.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$top/tools/scripts/install-deps.sh" --test
# The includes' direction first: it takes a moment, and a wrong one is found before the long build.
"$top/tools/scripts/check-includes.sh"
# And no two sources of a library with a constant, type or file-scope function of one name (unity batches).
"$top/tools/scripts/check-unity-names.sh"
# And every test folder in the room of the code it tests.
"$top/tools/scripts/check-test-rooms.sh"

build="$top/build/sanitize"
release="$top/build/release"
logs="$top/build/test-logs"
jobs="$(nproc)"
everything=$([ $# -eq 0 ] && echo 1 || echo 0)
mkdir -p "$logs"
started=$(date +%s)
declare -A step_pid=() step_start=()
failed=()
# Each step in a process group of its own, so that a run cut short (a failed build, Ctrl-C) ends the
# steps still going with everything they started.
set -m
trap 'for pid in "${step_pid[@]}"; do kill -- "-$pid" 2>/dev/null || true; done' EXIT

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# CTest runs as many games at once as there are processors: each draws on one thread, since a second
# thread costs about a tenth more processor time for the same frames, and no processor is idle anyway.
export WF_RENDER_THREADS="${WF_RENDER_THREADS:-1}"

# Runs a command, in a subshell of its own, and ends with a line of its wall-clock and processor time, so
# that the next slow step shows itself.
timed() {
  local name="$1" begun code=0 processor record
  shift
  begun=$(date +%s)
  "$@" || code=$?
  # The processor time of the finished children, user and system ("1m2.345s 0m1.000s"), read from a file:
  # times in a pipe or a substitution would be a new process's, without them.
  record="$logs/.times.$BASHPID"
  times >"$record"
  processor=$(awk 'END { t = 0; for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] } printf "%d", t }' "$record")
  rm -f "$record"
  echo "test.sh: $name $([ $code -eq 0 ] && echo done || echo FAILED) in $(($(date +%s) - begun)) s," \
    "$processor s of processor time (at $(($(date +%s) - started)) s)"
  return $code
}

# A step in the background: its output goes to its log, its end is taken by finish.
start() {
  local name="$1"
  shift
  step_start[$name]=$(date +%s)
  (timed "$name" "$@") >"$logs/$name.log" 2>&1 &
  step_pid[$name]=$!
}

# Waits for a step; a failed one prints the end of its log and fails the run once every step is done.
finish() {
  local name="$1" code=0
  wait "${step_pid[$name]}" || code=$?
  unset "step_pid[$name]"
  # The step's time and its own parts' times.
  grep '^test.sh: ' "$logs/$name.log" || true
  if [ $code -ne 0 ]; then
    tail -60 "$logs/$name.log" >&2
    echo "test.sh: $name failed with $code; its whole output is in $logs/$name.log" >&2
    failed+=("$name")
  fi
  return 0
}


# The real-window test plays on the wall clock as a person does, so every step beside it runs at a lower
# priority: a busy machine slows them, not the game that the test's pointer chases.
niced=(nice -n 10)
# The runs on the Release build may end any time before the last step: they go lowest, so that the
# sanitizer build and CTest after it, the longest chain, take the processors first and they fill what
# is left.
last=(nice -n 19)

# The game as players get it, without the tests; then what runs on it.
release_steps() {
  local targets=(wrenfold wf_autoplay wf_savedump wf_kill_in_write)
  # Half the processors' jobs: with the sanitizer build's beside it, the compilers' memory stays in bounds.
  # Run through timed, whose caller tests its code: set -e does not reach inside, so each failure returns.
  (timed release-build "$top/tools/scripts/release-build.sh" -j "$((jobs / 2 + 1))" "${targets[@]}") || return 1

  # The series' script builds these too: built here first, its build finds nothing to do, and the data
  # stays as it is while the steps beside it copy it.
  cmake --build "$release" --target "${targets[@]}" sample_data >/dev/null || return 1

  # Beside the series, which runs in the foreground: the game in a real window under Xvfb (about a
  # minute), drawing never changing play (six levels of six fields from the whole series played undrawn,
  # drawn and replayed drawn by the game), and half the data files damaged in turn (the half, the kind of
  # damage and the answer change daily; each file over a path of the game that reads it). Each writes its
  # own log, shown when it fails.
  local pids=() names=()
  # The day's damaged files, then the day's share of hostile content in them (a loop, deep nesting, a
  # huge table, wrong types, numbers out of range, ...) on the paths the first has made.
  damaged_data_steps() {
    local work="$release/damaged-data-work" code=0
    rm -rf "$work"
    "${last[@]}" "$top/tools/scripts/damaged-data-ci.sh" "$release" --work "$work" --keep || code=$?
    "${last[@]}" "$top/tools/scripts/damage-kinds-sweep.sh" --build "$release" --work "$work" --reuse \
      --daily -j "$jobs" || code=$?
    [ $code -ne 0 ] || rm -rf "$work"
    return $code
  }
  # Each ends its log with its time, which the release step passes on once the series is done.
  beside() {
    local name="$1"
    shift
    (timed "$name" "$@") >"$logs/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
  }
  if [ -x "$release/wf_savedump" ]; then
    beside real-window "$top/tools/scripts/real-window-test.sh" "$release"
  fi
  if [ -x "$release/tools/wf_autoplay" ]; then
    beside drawn-replay "${last[@]}" "$top/tools/scripts/drawn-replay.sh" --build "$release" 1 5 7 12 20 47
    beside damaged-data damaged_data_steps
    # The game killed inside each step of its saving, of a win and of a player's actions, and at a few
    # random moments: what it proves is the files' order of writes, which the Release build shows at a
    # fraction of the sanitizer build's cost.
    beside kill-test "${last[@]}" env WF_KILL_JOBS="${WF_KILL_JOBS:-4}" "$top/tools/scripts/kill-test.sh" "$release"
  fi

  # The automatic player's run over the whole level series goes here, on this Release build.
  local series="$top/tools/scripts/autoplay-series.sh" code=0 i
  if [ -x "$series" ]; then
    (timed series "${last[@]}" "$series" "$release") || code=$?
  fi
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      tail -1 "$logs/${names[$i]}.log"
    else
      tail -30 "$logs/${names[$i]}.log"
      echo "test.sh: ${names[$i]} failed; its whole output is in $logs/${names[$i]}.log"
      code=1
    fi
  done
  return $code
}

if [ "$everything" -eq 1 ]; then
  start release release_steps
fi
(timed sanitize-build "${niced[@]}" "$top/tools/scripts/sanitize-build.sh" --build "$build")

# The tests in a random order, the seed printed: within each CTest process, and each test program once in
# a single process beside CTest (tools/scripts/shuffled-tests.sh), where a test meets the others' leftovers.
export WF_SHUFFLE_SEED="${WF_SHUFFLE_SEED:-$(((RANDOM * 32768 + RANDOM) % 99999 + 1))}"
echo "test.sh: the tests' order has seed $WF_SHUFFLE_SEED (WF_SHUFFLE_SEED=$WF_SHUFFLE_SEED ./test.sh repeats it)"
if [ "$everything" -eq 1 ]; then
  start shuffled "${niced[@]}" "$top/tools/scripts/shuffled-tests.sh" "$build"
  # The save-file loaders under libFuzzer for a few seconds each, built with the rest above.
  start fuzz "${niced[@]}" "$top/tools/scripts/run-fuzz.sh" "$build"
fi
ctest_code=0
(cd "$build" && GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$WF_SHUFFLE_SEED" timed ctest "${niced[@]}" ctest --output-on-failure -j "$jobs" "$@") ||
  ctest_code=$?
if [ $ctest_code -ne 0 ]; then
  failed+=(ctest)
  echo "test.sh: WF_SHUFFLE_SEED=$WF_SHUFFLE_SEED ./test.sh -R NAME runs a failed CTest test again in this order"
fi

if [ "$everything" -eq 1 ]; then
  finish shuffled
  finish fuzz
  finish release
fi

echo "test.sh: $(($(date +%s) - started)) s in all"
if [ "${#failed[@]}" -ne 0 ]; then
  echo "test.sh: FAILED: ${failed[*]}" >&2
  exit 1
fi
