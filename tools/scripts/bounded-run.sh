#!/usr/bin/env bash
# bounded-run.sh CPU_SECONDS STATS_FILE COMMAND...: runs COMMAND with its processor time bounded, and writes
# what it used to STATS_FILE ("cpu=SECONDS rss=KIB wall=SECONDS ended=HOW").
#
# A hang is a run that goes on without end, not a slow machine: the run is judged by the processor time it
# used (its own and its children's), which a busy machine does not stretch. A run that waits for ever
# without using the processor (a read that blocks) meets the wall-clock limit instead, set far above:
# WF_WALL_FACTOR times the processor time (default 20), at least WF_WALL_MIN seconds (default 600).
#
# Exit code: the command's own; 137 when it used up its processor time (ended=cpu); 124 when the wall
# clock ran out (ended=wall).
set -uo pipefail
[ $# -ge 3 ] || { echo "usage: $0 CPU_SECONDS STATS_FILE COMMAND..." >&2; exit 2; }
cpu="$1"
stats="$2"
shift 2
wall=$((cpu * ${WF_WALL_FACTOR:-20}))
min="${WF_WALL_MIN:-600}"
[ "$wall" -ge "$min" ] || wall=$min
# WF_MEMORY_CAP_MIB bounds the address space too (not under the sanitizers, whose shadow memory needs more):
# a run past its memory then fails alone instead of taking the memory of the runs beside it.
limits=(--cpu="$cpu:$cpu")
[ -z "${WF_MEMORY_CAP_MIB:-}" ] || limits+=(--as="$((WF_MEMORY_CAP_MIB * 1024 * 1024))")
measured="$stats.time"
code=0
# The processor limit kills at once (soft and hard alike: SIGXCPU would be caught as a crash); the
# wall-clock limit ends the run as a closed window does, then kills it.
/usr/bin/time -f "cpu=%U %S rss=%M wall=%e" -o "$measured" \
  timeout -k 10 "$wall" prlimit "${limits[@]}" -- "$@" || code=$?
# The last line of the measure (a line before it may say how the command ended); one process reads it.
read -r used rss elapsed < <(awk '/^cpu=[0-9.]* [0-9.]* rss=[0-9]* wall=[0-9.]*$/ {
    used = substr($1, 5) + $2; rss = substr($3, 5); wall = substr($4, 6) }
  END { printf "%.2f %s %s\n", used, rss, wall }' "$measured")
rm -f "$measured"
ended=self
if [ "$code" -eq 124 ] || { [ "$code" -eq 137 ] && awk -v e="${elapsed:-0}" -v w="$wall" 'BEGIN { exit !(e >= w) }'; }; then
  ended=wall
  code=124
elif [ "$code" -eq 137 ] && awk -v u="$used" -v c="$cpu" 'BEGIN { exit !(u >= c * 0.9) }'; then
  ended=cpu
fi
echo "cpu=$used rss=${rss:-0} wall=${elapsed:-0} ended=$ended" >"$stats"
exit "$code"
