#!/usr/bin/env bash
# The automatic player over the designed series and the main road, in a Release build:
#   1. every level, side by side (wf_autoplay --levels 1-LAST --check): each must be won within its silver
#      time, its gold time must lie between 1.0 and 1.6 times the player's winning clock, and from level
#      2 on that clock between 0.6 and 0.95 times the level's default best time;
#   2. every level again at a person's paces (wf_autoplay --levels 1-LAST --pace 1.0 --check, then 1.5 and
#      2.0): a second, then one and a half, then two, before each click at a new place; each must still be
#      won within its silver time;
#   3. beside them from the start, the whole main road as a new player with tips on (wf_autoplay --road):
#      the name window, every level from the map with its windows, tutorials, cards and clips, the
#      map-shop purchases the series requires, the final clip and the main menu, exit code 0, and every
#      achievement one play can earn earned (ROAD_EARNS below).
# Every run checks play, and fills no pixels (--no-pixels), which was most of its processor time: the game's
# drawing code still runs for every screen it draws. The drawn replay (tools/scripts/drawn-replay.sh) shows
# that drawing never changes play, and fills every pixel of six levels; the damage sweep's paths fill those
# of every level's way in, and the tests those of the windows under the sanitizers.
#
#   tools/scripts/autoplay-series.sh [BUILD_FOLDER]   (default build/release; configured when missing)
#   WF_AUTOPLAY_JOBS     processes for the series (default: one per processor, at most 8)
#   WF_AUTOPLAY_PACE     the person's paces of the paced runs in seconds (default "1.0 1.5 2.0"; 0: none)
#   WF_AUTOPLAY_STRICT   1 (the default): a failure of any run fails the script; 0: the runs report only,
#                        except for the levels of MUST_WIN.
# Whatever WF_AUTOPLAY_STRICT says, the levels of MUST_WIN below (every level: the player wins them all)
# must pass the check: one of them lost, won after its silver time or out of its gold range fails the
# script, and so ./test.sh.
#   WF_AUTOPLAY_REPORT   1: report only, the levels of MUST_WIN too (while a level is being redesigned).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$top/build/release}"
jobs="${WF_AUTOPLAY_JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8
strict="${WF_AUTOPLAY_STRICT:-1}"
# Every level: the count is the game's own (game/Util/Levels.h).
last_level="$(sed -n 's/^inline constexpr std::uint16_t kCount = \([0-9][0-9]*\);$/\1/p' "$top/game/Util/Levels.h")"
[ -n "$last_level" ] || { echo "$(basename "$0"): no level count in game/Util/Levels.h" >&2; exit 1; }
every_level="1-$last_level"
MUST_WIN="$every_level"

"$top/tools/scripts/release-build.sh" --build "$build" wrenfold wf_autoplay sample_data

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
player="$build/tools/wf_autoplay"
status=0

# The main road is one process, and the longest: it starts first, beside the series, so that the
# processors do not end waiting for it alone. Its lines are shown after the series'.
road_log="$(mktemp)"
series_log="$(mktemp)"
"$player" --road --no-pixels --data "$build" >"$road_log" &
road_pid=$!
trap 'kill "$road_pid" 2>/dev/null || true; rm -f "$series_log" "$road_log"' EXIT

echo "autoplay: the series, $jobs processes, and the main road beside it"
start=$(date +%s)
set +e
"$player" --levels "$every_level" -j "$jobs" --no-pixels --check --data "$build" | tee "$series_log"
series_status=${PIPESTATUS[0]}
set -e
if [ "$series_status" -ne 0 ]; then
  status=1
fi
echo "autoplay: the series took $(( $(date +%s) - start )) s"

paces="${WF_AUTOPLAY_PACE:-1.0 1.5 2.0}"
[ "$paces" = 0 ] && paces=""
paced_logs=()
trap 'kill "$road_pid" 2>/dev/null || true; rm -f "$series_log" "$road_log" "${paced_logs[@]}"' EXIT
for pace in $paces; do
  paced_log="$(mktemp)"
  paced_logs+=("$paced_log")
  echo "autoplay: the series at a person's pace ($pace s), $jobs processes"
  start=$(date +%s)
  set +e
  "$player" --levels "$every_level" -j "$jobs" --pace "$pace" --no-pixels --check --data "$build" | tee "$paced_log"
  paced_status=${PIPESTATUS[0]}
  set -e
  if [ "$paced_status" -ne 0 ]; then
    status=1
  fi
  echo "autoplay: the series at pace $pace took $(( $(date +%s) - start )) s"
done

# The levels that must pass: each needs its line "level N  won ..." without a FAILS note.
regressed=()
for span in $MUST_WIN; do
  for level in $(seq "${span%-*}" "${span#*-}"); do
    if ! grep -Eq "^level +$level +won" "$series_log" || grep -Eq "^level +$level .*FAILS" "$series_log"; then
      regressed+=("$level")
      continue
    fi
    i=0
    for pace in $paces; do
      paced_log="${paced_logs[$i]}"
      i=$((i + 1))
      if ! grep -Eq "^level +$level +won" "$paced_log" || grep -Eq "^level +$level .*FAILS" "$paced_log"; then
        regressed+=("$level (at pace $pace)")
      fi
    done
  done
done

echo "autoplay: the main road"
set +e
wait "$road_pid"
road_status=$?
set -e
cat "$road_log"
if [ "$road_status" -ne 0 ]; then
  status=1
fi
# One play of the road earns every achievement but the three it cannot: 0 (every upgrade bought; the
# road buys only what the series needs), 13 (a hundred sales in one level) and 14 (half an hour in one
# level). An achievement of ROAD_EARNS left open means its target lies beyond what the series offers.
ROAD_EARNS="1-12"
unearned=()
for id in $(seq "${ROAD_EARNS%-*}" "${ROAD_EARNS#*-}"); do
  if ! grep -Eq "^road: achievement +$id .* earned\$" "$road_log"; then
    unearned+=("$id")
  fi
done
if [ "${#unearned[@]}" -ne 0 ]; then
  echo "autoplay: the main road leaves achievements open that one play must earn: ${unearned[*]}" >&2
  status=1
fi

if [ "${#regressed[@]}" -ne 0 ] && [ "${WF_AUTOPLAY_REPORT:-0}" != 1 ]; then
  echo "autoplay: FAILED: levels that must be won no longer pass the check: ${regressed[*]}" >&2
  exit 1
fi

if [ "$status" -ne 0 ]; then
  if [ "$strict" = 1 ]; then
    echo "autoplay: FAILED" >&2
    exit 1
  fi
  echo "autoplay: failures reported above (WF_AUTOPLAY_STRICT=1 makes them fail the run)"
fi
