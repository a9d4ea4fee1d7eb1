#!/usr/bin/env bash
# Damages each file of the game's data folder in turn and plays the game headless over a path that reads
# it, answering its report with OK or with Cancel. A run passes when the game neither crashes (a signal,
# an OrvaleDump.dmp) nor hangs (the frame limit, and a bound on the processor time it uses), the sanitizers say nothing, and it keeps
# the README's rule for the file's kind ("Saves, logs and exit codes"): a picture (.png, .jpg) or a
# sound (.ogg) is logged only, never asks, and the game ends with 0 whatever the answer, and so is a
# missing sound list (.audio); every other data file asks once, in the report box, and the game then
# ends with 0 after OK and with 255 after Cancel. In both cases a log line names the damaged file (a
# missing "_a.jpg" alpha picture is no damage: the picture is drawn opaque). A file cut in half whose first half still runs and holds all that
# the path reads of it is damage the game does not meet: silent, it passes as "unmet". Prints a line per
# run and a table of counts.
#
# The paths, in this order: the main menu, the map and its shop, each level from the map (its saves and its
# way in written by wf_autoplay), a new player's name window and opening clip into level 1, and the last
# level won with the final clip. Each path is played once on the whole data under strace; a file is then
# played on the first path that opens it. A file that no path opens is listed as unread. A report box is counted
# by its "DeSrciption:" on the standard error. The random bytes come from perl's generator seeded with --seed, so a run repeats exactly.
set -euo pipefail

usage() {
  cat <<EOF
usage: $0 [options]
  --build DIR        the build holding wrenfold, media and config.cfg (default: build/release)
  --data DIR         the folder holding media and config.cfg (default: the build's)
  --autoplay BIN     the wf_autoplay that writes the levels' saves (default: the build's, else Release's)
  --damage LIST      empty,half,random,missing (default: all four)
  --answer LIST      ok,cancel (default: both)
  --files REGEX      only the files whose path (media/...) matches
  --files-from LIST  only the files named in LIST, one a line
  --part I/N         only every N-th file of the sorted list, starting at the I-th (0 <= I < N)
  --seed N           the random bytes' seed (default 1)
  -j N               runs side by side (default 3)
  --timeout S        processor seconds a run may use before it counts as a hang (default 60; a run that
                     waits without using the processor ends at 20 times that on the wall clock)
  --work DIR         where the runs go (default: a temporary folder, removed unless a run failed)
  --keep             keep the work folder
  --reuse            keep the paths and the files' assignment of an earlier run in --work
EOF
}

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$top/build/release"
data=""
autoplay=""
damages="empty,half,random,missing"
answers="ok,cancel"
only=""
only_list=""
part_index=0
part_count=1
seed=1
jobs=3
timeout=60
work=""
keep=0
reuse=0
while [ $# -gt 0 ]; do
  case "$1" in
  --build) build="$(cd "$2" && pwd)"; shift 2 ;;
  --data) data="$(cd "$2" && pwd)"; shift 2 ;;
  --autoplay) autoplay="$(realpath "$2")"; shift 2 ;;
  --damage) damages="$2"; shift 2 ;;
  --answer) answers="$2"; shift 2 ;;
  --files) only="$2"; shift 2 ;;
  --files-from) only_list="$(realpath "$2")"; shift 2 ;;
  --part)
    part_index="${2%/*}"
    part_count="${2#*/}"
    [[ "$part_index" =~ ^[0-9]+$ && "$part_count" =~ ^[1-9][0-9]*$ ]] && [ "$part_index" -lt "$part_count" ] ||
      { echo "$0: --part takes I/N with 0 <= I < N" >&2; exit 2; }
    shift 2
    ;;
  --seed) seed="$2"; shift 2 ;;
  -j) jobs="$2"; shift 2 ;;
  --timeout) timeout="$2"; shift 2 ;;
  --work) work="$2"; shift 2 ;;
  --keep) keep=1; shift ;;
  --reuse) reuse=1; keep=1; shift ;;
  --help | -h) usage; exit 0 ;;
  *) usage >&2; exit 2 ;;
  esac
done
data="${data:-$build}"
game="$build/wrenfold"
if [ -z "$autoplay" ]; then
  autoplay="$build/tools/wf_autoplay"
  [ -x "$autoplay" ] || autoplay="$top/build/release/tools/wf_autoplay"
fi
for need in "$game" "$autoplay"; do
  [ -x "$need" ] || { echo "$0: $need is not built" >&2; exit 2; }
done
[ -d "$data/media" ] && [ -f "$data/config.cfg" ] || { echo "$0: $data holds no media and config.cfg" >&2; exit 2; }
command -v strace >/dev/null || { echo "$0: strace is needed to find which path reads which file" >&2; exit 2; }
if [ -z "$work" ]; then
  work="$(mktemp -d "${TMPDIR:-/tmp}/wf-damaged-data.XXXXXX")"
else
  mkdir -p "$work"
  work="$(cd "$work" && pwd)"
fi
# A copy of the game, so that a build meanwhile leaves the runs alone.
cp "$game" "$work/wrenfold"
game="$work/wrenfold"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy WF_RENDER_THREADS=1
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

clean="$work/clean"
paths="$work/paths"
runs="$work/runs"
# play DATA PATH-DIR RUN-DIR ANSWER [strace]: the game's exit code in RUN-DIR/code.
play() {
  local data="$1" path="$2" run="$3" answer="$4" trace="${5:-}"
  mkdir -p "$run"
  rm -rf "$run/saves"
  cp -r "$path/saves" "$run/saves"
  local frames
  read -r frames <"$path/frames"
  local command=("$game" --headless --fixed-step --windowed --data "$data"
    --save-dir "$run/saves" --frames "$frames" --report-answer "$answer")
  [ -s "$path/input.txt" ] && command+=(--input "$path/input.txt")
  # Only the opens stop the game (a seccomp filter): stopping it at every call it makes cost twice the
  # run's own processor time.
  [ -n "$trace" ] && command=(strace -f --seccomp-bpf -qq -e trace=open,openat -o "$run/trace.txt" "${command[@]}")
  # Bounded by the processor time it uses, not the wall clock, which a busy machine stretches.
  command=("$bounded" "$timeout" "$run/stats" "${command[@]}")
  local code=0
  (cd "$run" && "${command[@]}" >"$run/out.txt" 2>"$run/err.txt") || code=$?
  echo "$code" >"$run/code"
}
export -f play
bounded="$top/tools/scripts/bounded-run.sh"
export game timeout bounded

if [ "$reuse" -eq 0 ] || [ ! -s "$work/assigned.txt" ]; then
rm -rf "$clean" "$paths" "$runs"
mkdir -p "$clean" "$paths" "$runs"
cp -r "$data/media" "$data/config.cfg" "$clean/"

# ---- The paths: each a folder with its saves, its input script and its frame count. ----

fixtures="$top/tests/fixtures"
bob=(Users.dat Save2_1.dat Save2_2.dat Save2_3.dat Save2_4.dat Save2_5.dat Save0b.dat)
# The logos skipped and Play pressed: the sample player "Bob" is on the map at frame 141.
to_map=$'1 click left\n3 click left\n140 move 156 368\n141 click left\n'

# make_path NAME FRAMES SAVES-FOLDER-OR-"bob"-OR-"" SCRIPT
make_path() {
  local dir="$paths/$1"
  mkdir -p "$dir/saves"
  echo "$2" >"$dir/frames"
  case "$3" in
  bob) for f in "${bob[@]}"; do cp "$fixtures/saves/$f" "$dir/saves/"; done ;;
  "") ;;
  *) cp "$3"/* "$dir/saves/" ;;
  esac
  printf '%s' "$4" >"$dir/input.txt"
}

make_path 1-menu 150 bob ""
make_path 2-map 320 bob "$to_map"$'200 move 952 616\n201 click left\n'
# A new player: the name window, Play and the opening clip, skipped once it has played a while, into level
# 1. A file goes to the first path by name that opens it: this one, whose drawn clip makes it the dearest
# but for the ending, sorts after the levels', and keeps what they do not open (the clip's, level 1's own).
make_path 5-newplayer 420 "" $'1 click left\n3 click left\n200 type Anna\n215 key Return\n260 move 156 368\n261 click left\n400 move 940 730\n401 click left\n'

# Every level from its own saves, but the first, which the new player's path plays into: wf_autoplay plays
# it until its clock shows a second and keeps the saves it started with and the events it played, which
# lead from the logos into the level. It fills no pixels: the game's own run of each path below draws
# every frame of it.
autoplay_work="$work/autoplay"
rm -rf "$autoplay_work"
seq 2 67 | xargs -P "$jobs" -I{} "$autoplay" --level {} --give-up 0.02 --no-pixels --data "$clean" \
  --work "$autoplay_work/{}" --keep -j 1 --script "$autoplay_work/{}.txt" >"$work/autoplay.log" 2>&1 || true
for level in $(seq 2 67); do
  from="$autoplay_work/$level/$(printf 'level%02d' "$level")/start-saves"
  script="$autoplay_work/$level.txt"
  [ -d "$from" ] && [ -s "$script" ] || continue
  frames=$(awk 'END { print $1 + 60 }' "$script")
  make_path "5-$(printf 'level%02d' "$level")" "$frames" "$from" "$(cat "$script")"
done
# The last level won: the statistics' OK plays the final clip.
if [ -d "$autoplay_work/67/level67/start-saves" ]; then
  make_path 6-ending 2400 "$autoplay_work/67/level67/start-saves" "$(grep -v '^#' "$fixtures/play/lev67-won.txt")"
fi

# ---- Which path reads which file. ----

(cd "$clean" && find media config.cfg -type f | sort) >"$work/files.txt"
for path in "$paths"/*/; do
  path="${path%/}"
  echo "$path"
done | xargs -P "$jobs" -I{} bash -c 'play "$1" "$2" "$2/clean-run" ok trace' _ "$clean" {}
: >"$work/assigned.txt"
declare -A assigned=()
for path in "$paths"/*/; do
  path="${path%/}"
  name="$(basename "$path")"
  if [ "$(cat "$path/clean-run/code")" != 0 ] || grep -q "DeSrciption:" "$path/clean-run/err.txt"; then
    echo "damaged-data-sweep: the path $name fails on the whole data (code $(cat "$path/clean-run/code")):" >&2
    tail -5 "$path/clean-run/err.txt" >&2
    exit 1
  fi
  while read -r file; do
    if [ -z "${assigned[$file]:-}" ]; then
      assigned[$file]="$name"
      echo "$file $name" >>"$work/assigned.txt"
    fi
  done < <(grep -o "\"$clean/[^\"]*\"" "$path/clean-run/trace.txt" | tr -d '"' | sed "s|^$clean/||" | sort -u |
    grep -Fxf "$work/files.txt")
done

fi
rm -rf "$runs"
mkdir -p "$runs"

# ---- The damaged runs. ----

# asks FILE DAMAGE: whether the README's rule for the file's kind is a report box (else a log line only);
# a missing sound list is logged only, and the game goes on silent.
asks() {
  local base="${1##*/}"
  case "${base,,}" in
  *.png | *.jpg | *.ogg) return 1 ;;
  *.audio) [ "$2" != missing ] ;;
  *) return 0 ;;
  esac
}
export -f asks

# damage_run FILE PATH DAMAGE ANSWER SEED: one run, its result on one line.
damage_run() {
  local file="$1" path="$2" damage="$3" answer="$4" seed="$5"
  local run="$runs/${file//[\/.]/_}-$damage-$answer"
  rm -rf "$run"
  mkdir -p "$run"
  cp -al "$clean" "$run/data"
  local target="$run/data/$file"
  local size
  size=$(stat -c %s "$target")
  rm -f "$target"
  case "$damage" in
  empty) : >"$target" ;;
  half) head -c "$((size / 2))" "$clean/$file" >"$target" ;;
  random) perl -e 'srand($ARGV[0]); print pack("C*", map { int(rand(256)) } 1 .. $ARGV[1]);' \
    "$seed" "$size" >"$target" ;;
  missing) ;;
  esac
  play "$run/data" "$paths/$path" "$run" "$answer"
  local code boxes result
  read -r code <"$run/code"
  boxes=$(grep -c "DeSrciption:" "$run/err.txt" || true)
  local base="${file##*/}"
  base="${base,,}"
  # Whether a log line names the file and a fault.
  faulted() {
    tr 'A-Z' 'a-z' <"$run/log.log" 2>/dev/null | grep -aF "$base" |
      grep -aqE "damaged|not |error|unexpected|expected|ends|cannot|problem|bad|no table|no document|found|failed|empty|missing|wrong|invalid|corrupt"
  }
  # The README's rule: the boxes and the exit code this run must end with.
  local want_boxes=0 want_code=0
  if asks "$file" "$damage"; then
    want_boxes=1
    [ "$answer" = cancel ] && want_code=255
  fi
  if [ "$code" = 137 ] || [ "$code" = 124 ]; then
    result=hang
  elif [ -f "$run/OrvaleDump.dmp" ] || { [ "$code" -gt 128 ] && [ "$code" != 255 ]; }; then
    result=crash
  elif grep -qE "ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:" "$run/err.txt"; then
    result=sanitizer
  elif [ "$boxes" -gt 1 ]; then
    result=boxes
  elif [ "$boxes" -gt "$want_boxes" ]; then
    result=asked # a kind that is logged only asked
  elif [ "$boxes" -lt "$want_boxes" ] && [ "$damage" = half ] && [ "$code" = 0 ] && ! faulted; then
    # The first half of a script can still run, and hold everything this path reads of it: the game met
    # no damage, and said nothing (any table it needed and missed would have asked).
    result=unmet
  elif [ "$boxes" -lt "$want_boxes" ]; then
    result=unasked # a kind that asks was only logged
  elif [ "$code" != "$want_code" ]; then
    result="exit$code"
  elif [ "$damage" = missing ] && [[ "$base" == *_a.jpg ]]; then
    # A JPEG's alpha picture is optional: without it the picture is drawn opaque, as it is meant to be.
    result=pass
  elif ! faulted; then
    result=nolog
  else
    result=pass
  fi
  local used=""
  [ -f "$run/stats" ] && read -r used <"$run/stats"
  { [ "$result" = pass ] || [ "$result" = unmet ]; } && rm -rf "$run"
  echo "$file $damage $answer $path $result boxes=$boxes code=$code $used"
}
export -f damage_run
export clean paths runs

list="$work/list.txt"
: >"$list"
index=-1
while read -r file path; do
  index=$((index + 1))
  [ $((index % part_count)) -eq "$part_index" ] || continue
  [ -n "$only" ] && ! [[ "$file" =~ $only ]] && continue
  [ -n "$only_list" ] && ! grep -qxF "$file" "$only_list" && continue
  for damage in ${damages//,/ }; do
    for answer in ${answers//,/ }; do
      echo "$file $path $damage $answer $seed" >>"$list"
    done
  done
done < <(sort "$work/assigned.txt")
results="$work/results.txt"
xargs -r -P "$jobs" -L 1 bash -c 'damage_run "$@"' _ <"$list" | tee "$results"

# ---- The table. ----

unread=$(grep -cvFf <(cut -d' ' -f1 "$work/assigned.txt") "$work/files.txt" || true)
echo
echo "damaged-data-sweep: $(wc -l <"$results") runs over $(cut -d' ' -f1 "$list" | sort -u | wc -l) files" \
  "($unread files not read on any path: $work/unread.txt)"
grep -vFxf <(cut -d' ' -f1 "$work/assigned.txt") "$work/files.txt" >"$work/unread.txt" || true
# unmet: a half that held all the path reads (passes); boxes: more than one box; asked: a box for a kind
# that is logged only; unasked: no box for a kind that asks; other: no log line naming the file, or
# another exit code than the rule's.
printf '%-8s %-7s %6s %6s %6s %6s %9s %6s %6s %8s %s\n' damage answer pass unmet crash hang sanitizer boxes asked \
  unasked "other (no log line, exit code)"
for damage in ${damages//,/ }; do
  for answer in ${answers//,/ }; do
    awk -v d="$damage" -v a="$answer" '$2 == d && $3 == a { n[$5]++ }
      END { other = ""; for (r in n) if (r !~ /^(pass|unmet|crash|hang|sanitizer|boxes|asked|unasked)$/) other = other " " r "=" n[r]
            printf "%-8s %-7s %6d %6d %6d %6d %9d %6d %6d %8d %s\n", d, a, n["pass"], n["unmet"], n["crash"], n["hang"],
              n["sanitizer"], n["boxes"], n["asked"], n["unasked"], other }' "$results"
  done
done
failures=$(awk '$5 != "pass" && $5 != "unmet"' "$results" | wc -l)
if [ "$failures" -ne 0 ]; then
  echo "damaged-data-sweep: $failures runs failed; their folders are in $runs"
  awk '$5 != "pass" && $5 != "unmet"' "$results"
  exit 1
fi
[ "$keep" -eq 1 ] || rm -rf "$work"
exit 0
