#!/usr/bin/env bash
# The idle main menu's cost in several builds side by side: each build's game is started in a window on a
# new player's menu (the name window over it), with the software device on every build so that they draw
# alike, left to settle, and its processor time (all threads, from /proc/PID/stat) taken over 10 seconds
# as a share of one core. The builds are run in turn, round after round, so that the machine's other work
# falls on all of them; each round's share and the mean are printed, with the load average. A figure from
# another machine compares with these only through a build measured on both.
#
#   bench/idle-menu-side-by-side.sh BUILD_DIR...   (each holds wrenfold and its sample data)
#   WF_RUNS=3 WF_SETTLE=20 bench/idle-menu-side-by-side.sh ...
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: idle-menu-side-by-side.sh BUILD_DIR..." >&2; exit 2; }
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
runs="${WF_RUNS:-3}"
ticks=$(getconf CLK_TCK)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Share of a core the idle menu of one build takes over 10 seconds.
share_of_run() {
  local build saves pid before after
  build="$(cd "$1" && pwd)"
  saves="$work/saves"
  rm -rf "$saves"
  mkdir -p "$saves"
  (cd "$build" && exec ./wrenfold --windowed --renderer software --save-dir "$saves" >/dev/null 2>&1) &
  pid=$!
  sleep "${WF_SETTLE:-20}" # start-up, the logos and the way to the main menu
  before=$(cpu_ticks "$pid")
  sleep 10
  after=$(cpu_ticks "$pid")
  kill -TERM "$pid"
  wait "$pid" || true
  echo "($after - $before) / ($ticks * 10)" | bc -l | xargs printf '%.3f'
}

for build in "$@"; do
  [ -x "$build/wrenfold" ] || { echo "idle-menu-side-by-side.sh: no wrenfold in $build" >&2; exit 2; }
done
declare -A shares
for ((run = 0; run < runs; ++run)); do
  for build in "$@"; do
    shares[$build]+="$(share_of_run "$build") "
  done
done
for build in "$@"; do
  mean=$(printf '%s\n' ${shares[$build]} | awk '{ sum += $1 } END { printf "%.3f", sum / NR }')
  printf '%-40s %s of a core, mean (runs: %s)\n' "$build" "$mean" "${shares[$build]}"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
