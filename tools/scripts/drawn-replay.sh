#!/usr/bin/env bash
# Proves that drawing never changes play. For each level given:
#   1. the automatic player plays it undrawn, filling no pixels (as the series is measured), its events
#      written as a script;
#   2. the same player plays it again drawing every frame: its result line must be the same, to the frame;
#   3. the game itself (wrenfold --headless --fixed-step, which draws every frame) replays the recorded
#      events from the same start saves for as many frames: every save file must be byte for byte the
#      undrawn run's.
# One line per level; exit 1 when any level differs or a run fails.
#
#   tools/scripts/drawn-replay.sh [-j N] [--build DIR] [--keep DIR] LEVELS...
#   LEVELS       level numbers and spans: 1 5 12, 1-67, 3,5,9-12
#   -j N         runs side by side (default: one per processor, at most 8)
#   --build DIR  the Release build holding wrenfold and tools/wf_autoplay (default build/release)
#   --keep DIR   leave every run's saves, scripts and logs in DIR (default: a temporary folder, removed)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$top/build/release"
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8
keep=""
levels=()
while [ $# -gt 0 ]; do
  case "$1" in
  -j) jobs="$2"; shift 2 ;;
  -j*) jobs="${1#-j}"; shift ;;
  --build) build="$2"; shift 2 ;;
  --keep) keep="$2"; shift 2 ;;
  -h | --help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *)
    for span in ${1//,/ }; do
      if ! [[ "$span" =~ ^[0-9]+(-[0-9]+)?$ ]]; then
        echo "drawn-replay: '$span' is not a level or a span of levels" >&2
        exit 2
      fi
      for level in $(seq "${span%-*}" "${span#*-}"); do levels+=("$level"); done
    done
    shift
    ;;
  esac
done
if [ "${#levels[@]}" -eq 0 ]; then
  echo "usage: drawn-replay.sh [-j N] [--build DIR] [--keep DIR] LEVELS..." >&2
  exit 2
fi
build="$(cd "$build" && pwd)"
player="$build/tools/wf_autoplay"
game="$build/wrenfold"
for program in "$player" "$game"; do
  [ -x "$program" ] || { echo "drawn-replay: $program is not built" >&2; exit 2; }
done

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  work="$(cd "$keep" && pwd)"
else
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export WF_RENDER_THREADS="${WF_RENDER_THREADS:-1}"
export player game build work

# The result line of a CSV run (the line after the header), or nothing.
csv_line() { sed -n 2p "$1" 2>/dev/null; }

# One step of one level, run side by side with the others: record (undrawn, with the script), then
# autoplay-drawn and replay, which both need the recording.
step() {
  local what="$1" level="$2"
  local dir="$work/$level"
  local name
  name="$(printf 'level%02d' "$level")"
  case "$what" in
  record)
    mkdir -p "$dir"
    "$player" --level "$level" --csv --data "$build" --no-pixels --keep --work "$dir/undrawn" \
      --script "$dir/script.txt" >"$dir/undrawn.csv" 2>"$dir/undrawn.err" || true
    ;;
  drawn)
    "$player" --level "$level" --csv --data "$build" --draw --work "$dir/drawn" \
      >"$dir/drawn.csv" 2>"$dir/drawn.err" || true
    ;;
  replay)
    local frames
    frames="$(csv_line "$dir/undrawn.csv" | awk -F, '{print $NF}')"
    [ -n "$frames" ] && [ -d "$dir/undrawn/$name/start-saves" ] || return 0
    rm -rf "$dir/replay"
    mkdir -p "$dir/replay-run"
    cp -r "$dir/undrawn/$name/start-saves" "$dir/replay"
    # The game writes its reports into the folder it runs in.
    (cd "$dir/replay-run" && "$game" --headless --fixed-step --windowed --data "$build" \
      --save-dir "$dir/replay" --input "$dir/script.txt" --frames "$frames") \
      >"$dir/replay.out" 2>&1
    echo $? >"$dir/replay.code"
    ;;
  esac
}
export -f step csv_line

start=$(date +%s)
for level in "${levels[@]}"; do echo "record $level"; done | xargs -P "$jobs" -n 2 bash -c 'step "$@"' _
# The longest first: the drawn runs cost far more than the recording, and one level's two go side by side.
for level in "${levels[@]}"; do
  frames="$(csv_line "$work/$level/undrawn.csv" | awk -F, '{print $NF}')"
  echo "${frames:-0} drawn $level"
  echo "${frames:-0} replay $level"
done | sort -rn | cut -d' ' -f2- | xargs -P "$jobs" -n 2 bash -c 'step "$@"' _

# The cup, clock and frames of a CSV line, for the report.
summary() {
  awk -F, '{ printf "%s%s  clock %s  cup %-6s  money %s  win frame %s of %s", $2, $3, $4, $5, $6, $11, $12 }' <<<"$1"
}

status=0
for level in "${levels[@]}"; do
  dir="$work/$level"
  name="$(printf 'level%02d' "$level")"
  undrawn="$(csv_line "$dir/undrawn.csv")"
  drawn="$(csv_line "$dir/drawn.csv")"
  problems=()
  if [ -z "$undrawn" ]; then
    problems+=("the undrawn run gave no result ($(tail -1 "$dir/undrawn.err" 2>/dev/null))")
  else
    if [ "$drawn" != "$undrawn" ]; then
      problems+=("drawn autoplay: $(summary "${drawn:-none}")")
    fi
    code="$(cat "$dir/replay.code" 2>/dev/null || echo none)"
    if [ "$code" != 0 ]; then
      problems+=("the drawn replay ended with code $code")
    else
      differ=()
      for file in "$dir/undrawn/$name/saves"/* "$dir/replay"/*; do
        base="$(basename "$file")"
        [ "$base" = wrenfold.lock ] && continue
        if ! cmp -s "$dir/undrawn/$name/saves/$base" "$dir/replay/$base"; then
          [[ " ${differ[*]} " == *" $base "* ]] || differ+=("$base")
        fi
      done
      [ "${#differ[@]}" -eq 0 ] || problems+=("the drawn replay's saves differ: ${differ[*]}")
    fi
  fi
  if [ "${#problems[@]}" -eq 0 ]; then
    printf 'level %-2s  same    %s\n' "$level" "$(summary "$undrawn")"
  else
    status=1
    printf 'level %-2s  DIFFERS undrawn %s; %s\n' "$level" "$(summary "${undrawn:-none}")" \
      "$(IFS=';'; echo "${problems[*]}")"
  fi
done
echo "drawn-replay: ${#levels[@]} levels in $(($(date +%s) - start)) s, $jobs processes$([ -n "$keep" ] && echo ", runs kept in $work")"
exit $status
