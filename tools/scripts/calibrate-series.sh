#!/usr/bin/env bash
# Measures the automatic player's winning clock on every level again and writes the designed series'
# times from it: in media/levels/series.txt each level's "clock" becomes the measured clock (whole
# seconds, rounded up), its "gold" GOLD_PER_CLOCK times the clock and its "silver" 1.5 times the gold;
# the levels with maps of their own (field 0) get the same gold and silver in their "levNN.map", and
# docs/levels.md is written again. Run it
# after a change to what the levels ask or to how the game plays, then rebuild: wf_levelgen refuses a
# level whose clock falls outside 0.6 to 0.95 times its default best time, which is then a level to
# redesign (its goals), not a time to write down.
#
#   tools/scripts/calibrate-series.sh [BUILD_FOLDER] [LEVELS]
#     BUILD_FOLDER   a Release build (default build/release)
#     LEVELS         the levels to measure and write (default every level; "4-20", "5,9")
#   WF_AUTOPLAY_JOBS   processes side by side (default: one per processor, at most 8)
#   GOLD_PER_CLOCK     the gold time's share of the clock (default 1.3: room for small changes of play
#                      within the check's 1.0 to 1.6)
#   KEEP_GOLD          levels whose gold and silver stay as they are, only their clock is written
#                      (default "1 2 3": the tutorials' gold is set for a new player at a person's pace)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$top/build/release}"
# Every level: the count is the game's own (game/Util/Levels.h).
last_level="$(sed -n 's/^inline constexpr std::uint16_t kCount = \([0-9][0-9]*\);$/\1/p' "$top/game/Util/Levels.h")"
[ -n "$last_level" ] || { echo "$(basename "$0"): no level count in game/Util/Levels.h" >&2; exit 1; }
levels="${2:-1-$last_level}"
jobs="${WF_AUTOPLAY_JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8
ratio="${GOLD_PER_CLOCK:-1.3}"
keep="${KEEP_GOLD:-1 2 3}"
series="$top/media/levels/series.txt"

# The tools and the game; the levels are written by wf_levelgen directly, since the build refuses them
# while their recorded clocks are stale (the very thing this script mends).
cmake --build "$build" --target wf_levelgen wf_autoplay wrenfold -- -k 0 >/dev/null 2>&1 || true
for tool in "$build/tools/wf_levelgen" "$build/tools/wf_autoplay" "$build/wrenfold"; do
  if [ ! -x "$tool" ]; then
    echo "calibrate-series: $tool is missing: build it first" >&2
    exit 1
  fi
done
"$build/tools/wf_levelgen" "$top/media/levels" "$build/media" >/dev/null 2>&1 || true

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
results="$(mktemp)"
trap 'rm -f "$results"' EXIT
echo "calibrate-series: playing levels $levels in $jobs processes"
# A generous limit: a stale silver time must not end a level that is still being won.
"$build/tools/wf_autoplay" --levels "$levels" -j "$jobs" --csv --give-up 40 --data "$build" >"$results" || true

lost="$(awk -F, 'NR > 1 && $2 != "won" { printf "%s ", $1 }' "$results")"
if [ -n "$lost" ]; then
  echo "calibrate-series: not won, left as they were: $lost" >&2
fi

# series.txt: clock, gold and silver of each level won.
tmp="$(mktemp)"
awk -v ratio="$ratio" -v keep=" $keep " -F' [|] ' '
  function clock(s) { return sprintf("%d:%02d", int(s / 60), s % 60) }
  NR == FNR {
    if (FNR > 1 && $0 ~ /,won,/) { split($0, f, ","); measured[f[1]] = f[4] }
    next
  }
  /^level [0-9]+ [|]/ {
    split($1, head, " "); level = head[2]
    if (level in measured) {
      c = int(measured[level]); if (c < measured[level]) c++
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^clock /) $i = "clock " clock(c)
        if (index(keep, " " level " ") == 0) {
          g = int(c * ratio + 0.5); s = int(g * 1.5 + 0.5)
          if ($i ~ /^gold /) $i = "gold " clock(g)
          if ($i ~ /^silver /) $i = "silver " clock(s)
        }
      }
    }
  }
  { print }
' OFS=' | ' "$results" "$series" >"$tmp"
mv "$tmp" "$series"

# The own maps of the field-0 levels follow their series lines.
grep -E '^level [0-9]+ [|] field 0 ' "$series" | while IFS= read -r line; do
  level="$(sed -E 's/^level ([0-9]+) .*/\1/' <<<"$line")"
  gold="$(sed -E 's/.*[|] gold ([0-9:]+) .*/\1/' <<<"$line")"
  silver="$(sed -E 's/.*[|] silver ([0-9:]+) .*/\1/' <<<"$line")"
  map="$top/media/levels/$(printf 'lev%02d.map' "$level")"
  [ -f "$map" ] && sed -i -E "s/^gold .*/gold $gold/; s/^silver .*/silver $silver/" "$map"
done

echo "calibrate-series: series.txt rewritten; the check:"
"$build/tools/wf_levelgen" "$top/media/levels" "$build/media" && echo "calibrate-series: wf_levelgen accepts the series"
"$top/tools/scripts/levels-doc.sh" "$build/tools/wf_levelgen" --write
