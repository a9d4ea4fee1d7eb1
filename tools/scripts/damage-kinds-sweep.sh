#!/usr/bin/env bash
# Hostile content in the data files: each case damages one file with one kind of damage
# (tools/scripts/damage-kind.pl lists them: a loop, a nesting 200 000 deep, a huge table, a value of the
# wrong type, a number out of range, a key left out, strings.xml's tags renamed, bytes that are not UTF-8,
# a call to os, io, require or loadstring, an endless message handler, slow string comparisons, string
# constants that collide in the hash, a file of 1.2 GB, a list 100 000 long, an error text with line breaks
# and a terminal's escape, a sound named 1 200 times, a picture whose header says 16384 x 16384, fifty minutes of
# silence, a layout of one widget 300 000 times, a file named outside the data folder, 5 000 scenery tables
# that no script holds, 20 000 sounds and 100 000 pictures of files that are not there) and plays the game headless over a path that reads the file, answering its report with OK or
# with Cancel. The paths and which file each reads come from damaged-data-sweep.sh (built once in the
# work folder, kept with --reuse). The save folder has kinds of its own, on the path to the map: its lock a
# link to a file outside, a save's temporary a link to a path outside, the player list a named pipe, the
# folder itself a link round in a loop. And a damaged save of each kind, found at the start: the player list,
# the best times, the settings, the achievements (also one holding an achievement the game does not
# define), the upgrades, the map progress, a list that is a link to a file outside, and the settings with
# every name to keep them aside taken.
#
# A case passes when the game ends within its processor time (a run that uses it all is a hang; one that
# waits without using the processor meets a wall-clock limit far above it) and below its peak memory
# (--max-rss) and within a few seconds of the undamaged run's processor time (--max-extra), neither crashes
# nor trips a sanitizer, asks at most one box (a picture or a sound none),
# ends with 255 after a box answered Cancel and with 0 otherwise, writes a log line naming the file and a
# fault that the undamaged run does not write, made no file through a system call, wrote nothing outside
# its save folder, shows no line break or escape of an error text as it stands, and left the saves alone:
# no save lost or set aside as .bad, and each judged by the game's loaders (wf_savedump, against the data
# its run played with) as after the undamaged run. A nesting built as the file runs that no reader walks,
# and so nothing asked or logged, passes as "unmet" (so does an element nested deep in strings.xml). A
# save folder the game cannot use ends the start with code 3 and one line, and nothing outside it changes.
# A damaged save is told in one window that names it, asks no box, keeps its bytes (aside as .bad, or in
# place when no name is free or it is not taken as it stands) and loses no other save.
#
# What runs: --case FILE:KIND[:ANSWER] one case; --all every kind on every file (narrowed by --files,
# --kinds, --answer, --sample); --daily the day's share, rotating through every file for each kind (the
# seed is printed, WF_DAMAGE_SEED=N repeats a day). Every failed case prints the line that runs it alone.
set -euo pipefail

usage() {
  cat <<EOF
usage: $0 [options]
  --build DIR       the build holding wrenfold and tools/wf_autoplay (default: build/release)
  --case F:K[:A]    one case: file F (media/... or config.cfg), kind K, answer A (ok, cancel; default both)
  --all             every kind on every selected file (the default)
  --daily           the day's share: a few files per kind, one answer each
  --per-day N       files per kind of Lua syntax and per day for --daily (default 3; levels get one less)
  --files REGEX     only the files whose path matches
  --kinds LIST      only these kinds (comma-separated)
  --answer LIST     ok,cancel (default: both)
  --sample N        with --all: only N files of each extension, chosen by the seed
  --seed N          the seed of --daily and --sample (default: the day, or WF_DAMAGE_SEED)
  -j N              runs side by side (default 3)
  --timeout S       processor seconds a run may use before it counts as a hang (default 60; a run that
                    waits without using the processor ends at 20 times that on the wall clock)
  --max-rss MIB     the peak memory a run may reach (default 768; 3072 for a sanitizer build)
  --max-extra S     the processor seconds a run may use beyond the undamaged run of its path (default 10; 40
                    for a sanitizer build):
                    a damaged file costs a bounded time, however it is damaged
  --skip-kinds LIST leave these kinds out (comma-separated)
  --work DIR        where the paths and runs go (default: a temporary folder, removed unless a case failed)
  --keep            keep the work folder
  --reuse           keep the paths of an earlier run in --work
  --list-kinds      print the kinds and exit
EOF
}

lua_kinds=(loop nest chain huge type-number type-table range-negative range-2p31 range-ffffffff missing utf8
  sys-os sys-io sys-require sys-load xpcall-loop slow-compare hash-collide oversized long-list control-text
  widget-flood outside-path)
audio_kinds=(sound-repeat missing-sounds)
cache_kinds=(missing-pictures)
xml_kinds=(rename missing utf8 nest type-element)
xml_kinds+=(empty) # the only start file damaged: asked once, not a wrong data folder
lev_kinds=(range-money range-goal range-background range-times range-buyers type-goal long-scenery
  missing-scenery unknown-scenery)
jpg_kinds=(jpeg-bomb)
ogg_kinds=(long-silence)
save_kinds=(lock-link tmp-link pipe-users loop-folder)
# The damaged saves: told in one window, the game plays on.
told_save_kinds=(bad-users bad-times bad-settings bad-achievements foreign-achievement bad-upgrades bad-map
  link-outside full-bad)
save_kinds+=("${told_save_kinds[@]}")
export told_kinds="${told_save_kinds[*]}"

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$top/build/release"
mode=all
single=""
per_day=3
only=""
kinds=""
answers="ok,cancel"
sample=0
seed="${WF_DAMAGE_SEED:-$(($(date -u +%s) / 86400))}"
jobs=3
timeout=60
max_rss=""
max_extra=""
skip=""
work=""
keep=0
reuse=0
while [ $# -gt 0 ]; do
  case "$1" in
  --build) build="$(cd "$2" && pwd)"; shift 2 ;;
  --case) mode=case; single="$2"; shift 2 ;;
  --all) mode=all; shift ;;
  --daily) mode=daily; shift ;;
  --per-day) per_day="$2"; shift 2 ;;
  --files) only="$2"; shift 2 ;;
  --kinds) kinds="$2"; shift 2 ;;
  --answer) answers="$2"; shift 2 ;;
  --sample) sample="$2"; shift 2 ;;
  --seed) seed="$2"; shift 2 ;;
  -j) jobs="$2"; shift 2 ;;
  --timeout) timeout="$2"; shift 2 ;;
  --max-rss) max_rss="$2"; shift 2 ;;
  --max-extra) max_extra="$2"; shift 2 ;;
  --skip-kinds) skip="$2"; shift 2 ;;
  --work) work="$2"; shift 2 ;;
  --keep) keep=1; shift ;;
  --reuse) reuse=1; keep=1; shift ;;
  --list-kinds)
    echo "Lua syntax: ${lua_kinds[*]}"
    echo "sound lists (.audio), besides: ${audio_kinds[*]}"
    echo "CacheList.lua, besides: ${cache_kinds[*]}"
    echo "strings.xml: ${xml_kinds[*]}"
    echo "levels: ${lev_kinds[*]}"
    echo "pictures (.jpg): ${jpg_kinds[*]}"
    echo "sounds (.ogg): ${ogg_kinds[*]}"
    echo "the save folder: ${save_kinds[*]}"
    exit 0
    ;;
  --help | -h) usage; exit 0 ;;
  *) usage >&2; exit 2 ;;
  esac
done
[ -x "$build/wrenfold" ] || { echo "$0: $build/wrenfold is not built" >&2; exit 2; }
if [ -z "$work" ]; then
  work="$(mktemp -d "${TMPDIR:-/tmp}/wf-damage-kinds.XXXXXX")"
else
  mkdir -p "$work"
  work="$(cd "$work" && pwd)"
fi

# ---- The paths and the files each reads, from the damaged-data sweep run on no file. ----

if [ "$reuse" -eq 1 ] && [ -s "$work/assigned.txt" ]; then
  # The paths stay, and so do the folders of the damaged-data sweep's failed runs beside them.
  rm -f "$work/wrenfold" # a copy that runs elsewhere stays as it is
  cp "$build/wrenfold" "$work/wrenfold"
elif ! "$top/tools/scripts/damaged-data-sweep.sh" --build "$build" --work "$work" --keep --files '^$' \
  -j "$jobs" --timeout "$timeout" >"$work/paths.log" 2>&1; then
  tail -20 "$work/paths.log" >&2
  echo "$0: the paths could not be made; see $work/paths.log" >&2
  exit 1
fi
# One drawing thread per game: the runs side by side keep the processors busy.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy WF_RENDER_THREADS=1
export game="$work/wrenfold" clean="$work/clean" paths="$work/paths" runs="$work/kinds-runs" timeout
export damage="$top/tools/scripts/damage-kind.pl" savedump="$build/wf_savedump"
export bounded="$top/tools/scripts/bounded-run.sh"
# The sanitizers' shadow memory takes what a bound on the address space would refuse, and their runs take
# more memory: a Release build's runs are also capped, so that a run past its bound fails alone and does
# not take the machine's memory from the runs beside it.
if grep -aq __asan_init "$game"; then
  max_rss="${max_rss:-3072}"
  max_extra="${max_extra:-40}"
  unset WF_MEMORY_CAP_MIB
else
  max_rss="${max_rss:-768}"
  max_extra="${max_extra:-10}"
  export WF_MEMORY_CAP_MIB=4096
fi
export max_rss max_extra
rm -rf "$runs" "$runs-outside"
mkdir -p "$runs"

# The kinds that apply to a file, by its name.
kinds_of() {
  case "$(basename "$1" | tr 'A-Z' 'a-z')" in
  *.audio) echo "${lua_kinds[*]} ${audio_kinds[*]}" ;;
  cachelist.lua) echo "${lua_kinds[*]} ${cache_kinds[*]}" ;;
  *.lua | *.gui | *.building | *.anim | *.ani | *.skel | *.mesh | *.particle | *.fnt | *.cfg)
    echo "${lua_kinds[*]}" ;;
  strings.xml) echo "${xml_kinds[*]}" ;;
  *.lev) echo "${lev_kinds[*]}" ;;
  *.jpg) echo "${jpg_kinds[*]}" ;;
  *.ogg) echo "${ogg_kinds[*]}" ;;
  saves) echo "${save_kinds[*]}" ;;
  esac
}

# ---- The cases: FILE PATH KIND ANSWER, one a line. ----

candidates="$work/kinds-candidates.txt"
# One pass over the files (a process or two per file made this the sweep's slowest setup): the files that
# kinds_of names, each on its path.
sort "$work/assigned.txt" | perl -e '
  my ($clean, $assigned, $map) = @ARGV;
  my %path_of;
  open(my $list, "<", $assigned) or die "$assigned: $!";
  while (<$list>) { my ($file, $path) = split; $path_of{$file} = $path; }
  while (<STDIN>) {
    my ($file, $path) = split;
    my $base = lc(($file =~ m{([^/]*)$})[0]);
    next unless $base =~ /[.](audio|lua|gui|building|anim|ani|skel|mesh|particle|fnt|cfg|lev|jpg|ogg)$/ ||
      $base eq "strings.xml";
    # The logos alone use little of what is read at start (the texts, the sounds): the path to the map
    # reads the same and goes on to use it.
    $path = "2-map" if $path eq "1-menu" && $map;
    # A figure'"'"'s list is read whole where its figure comes on, the first path that opens its skeleton;
    # an earlier path may read one picture of it alone (the thief'"'"'s bag).
    if (open(my $in, "<", "$clean/$file")) {
      while (<$in>) {
        next unless /^SkeletonFile *= *"([^"]*)"/;
        $path = $path_of{"media/$1"} // $path if length $1;
        last;
      }
    }
    print "$file $path\n";
  }' "$clean" "$work/assigned.txt" "$([ -d "$paths/2-map" ] && echo 1)" >"$candidates.all"
: >"$candidates"
while read -r file path; do
  [ -n "$only" ] && ! [[ "$file" =~ $only ]] && continue
  echo "$file $path" >>"$candidates"
done <"$candidates.all"
rm -f "$candidates.all"
# The save folder's kinds, on the path to the map (the sample player's saves, read and written).
if [ -z "$only" ] || [[ saves =~ $only ]]; then
  echo "saves $([ -d "$paths/2-map" ] && echo 2-map || echo 1-menu)" >>"$candidates"
fi
wanted_kind() { [[ ",$skip," != *",$1,"* ]] && { [ -z "$kinds" ] || [[ ",$kinds," == *",$1,"* ]]; }; }

cases="$work/kinds-cases.txt"
: >"$cases"
case "$mode" in
case)
  IFS=: read -r file kind answer <<<"$single"
  path="$(awk -v f="$file" '$1 == f { print $2 }' "$candidates")"
  [ -n "$path" ] || { echo "$0: no path of the game reads $file" >&2; exit 2; }
  [[ " $(kinds_of "$file") " == *" $kind "* ]] ||
    { echo "$0: the kind $kind does not apply to $file (these do: $(kinds_of "$file"))" >&2; exit 2; }
  for a in ${answer:-${answers//,/ }}; do
    echo "$file $path $kind $a" >>"$cases"
  done
  ;;
daily)
  # Each kind walks through its files in an order of its own, a few files a day from where the previous
  # day stopped (Lua syntax per_day, levels one less, strings.xml itself); the answers take turns.
  echo "damage-kinds: seed $seed (WF_DAMAGE_SEED=$seed repeats it), $per_day files a kind"
  for class in lua audio cache xml lev jpg ogg saves; do
    case "$class" in
    lua)
      class_kinds=("${lua_kinds[@]}") count=$per_day
      pattern='[.](lua|gui|building|anim|ani|skel|mesh|particle|audio|fnt|cfg)$'
      ;;
    xml) class_kinds=("${xml_kinds[@]}") pattern='strings[.]xml$' count=1 ;;
    lev) class_kinds=("${lev_kinds[@]}") pattern='[.]lev$' count=$((per_day > 1 ? per_day - 1 : 1)) ;;
    audio) class_kinds=("${audio_kinds[@]}") pattern='[.]audio$' count=1 ;;
    cache) class_kinds=("${cache_kinds[@]}") pattern='(^|/)cachelist[.]lua$' count=1 ;;
    jpg) class_kinds=("${jpg_kinds[@]}") pattern='[.]jpg$' count=1 ;;
    ogg) class_kinds=("${ogg_kinds[@]}") pattern='[.]ogg$' count=1 ;;
    saves) class_kinds=("${save_kinds[@]}") pattern='^saves$' count=1 ;;
    esac
    for kind in "${class_kinds[@]}"; do
      wanted_kind "$kind" || continue
      awk -v p="$pattern" 'tolower($1) ~ p' "$candidates" | perl -e '
        my ($kind, $seed, $per) = @ARGV[0 .. 2];
        my @answers = split(/,/, $ARGV[3]);
        my @lines = <STDIN>;
        exit 0 unless @lines;
        my $key = 0;
        $key = ($key * 31 + ord) % 2147483647 for split //, $kind;
        srand($key);
        for (my $i = $#lines; $i > 0; --$i) { my $j = int(rand($i + 1)); @lines[$i, $j] = @lines[$j, $i]; }
        for my $n (0 .. ($per < @lines ? $per : @lines) - 1) {
          my $line = $lines[($seed * $per + $n) % @lines];
          chomp $line;
          print "$line $kind $answers[($seed + $n + $key) % @answers]\n";
        }' "$kind" "$seed" "$count" "$answers" >>"$cases"
    done
  done
  ;;
all)
  selected="$candidates"
  if [ "$sample" -gt 0 ]; then
    selected="$work/kinds-sample.txt"
    perl -e '
      my ($seed, $count) = @ARGV; srand($seed);
      my %by;
      while (<STDIN>) { my ($ext) = /\.(\w+) /; push @{$by{lc $ext}}, $_; }
      for my $ext (sort keys %by) {
        my @l = @{$by{$ext}};
        for (my $i = $#l; $i > 0; --$i) { my $j = int(rand($i + 1)); @l[$i, $j] = @l[$j, $i]; }
        print @l[0 .. ($count < @l ? $count : scalar @l) - 1];
      }' "$seed" "$sample" <"$candidates" | sort >"$selected"
  fi
  while read -r file path; do
    for kind in $(kinds_of "$file"); do
      wanted_kind "$kind" || continue
      for a in ${answers//,/ }; do
        echo "$file $path $kind $a" >>"$cases"
      done
    done
  done <"$selected"
  ;;
esac

# Fifty minutes of silence (a quarter of a gigabyte decoded, just below what one sound may hold) in
# some 150 KB, made once for the work folder when a case wants it.
export WF_SILENT_OGG="$work/silent.ogg"
if grep -q ' long-silence ' "$cases" && [ ! -s "$WF_SILENT_OGG" ]; then
  if ! cc -O2 -o "$work/silent-ogg" "$top/tools/scripts/silent-ogg.c" -lvorbisenc -lvorbis -logg -lm 2>"$work/cc.log" ||
    ! "$work/silent-ogg" 3000 "$WF_SILENT_OGG"; then
    cat "$work/cc.log" >&2
    echo "$0: the silent sound could not be made" >&2
    exit 1
  fi
fi

# ---- One case. ----

# verdict SAVE DATA: how the game's loaders judge a save file (wf_savedump) against the data the game that
# wrote it plays with, as its next start does, or nothing when it is not there. The checker reads the
# damaged data too: it is held to the run's processor time, and one that uses it up says HUNG.
verdict() {
  [ -e "$1" ] || return 0
  local judged code=0 stats
  stats="$(mktemp)"
  judged="$("$bounded" "$timeout" "$stats" "$savedump" --data "$2" "$1" 2>/dev/null)" || code=$?
  rm -f "$stats"
  if [ "$code" -eq 137 ] || [ "$code" -eq 124 ]; then
    echo HUNG
    return 0
  fi
  echo "$judged" | grep -oE '^  (ACCEPTED WITH CLAMPED VALUES|ACCEPTED|KEPT AS IT IS|REFUSED)' | head -1 | sed 's/^  //'
}
export -f verdict

# verdicts DATA SAVE...: a line "NAME VERDICT" for each save, as verdict says, from one run of the checker
# (which judges each file as in a run of its own). A run that hangs or ends otherwise than with a
# verdict's code is judged again a file at a time, so that each file tells its own (HUNG, or nothing).
verdicts() {
  local data="$1" judged code=0 stats f
  shift
  [ $# -gt 0 ] || return 0
  stats="$(mktemp)"
  judged="$("$bounded" "$timeout" "$stats" "$savedump" --data "$data" "$@" 2>/dev/null)" || code=$?
  rm -f "$stats"
  if [ "$code" -gt 2 ]; then
    for f in "$@"; do
      printf '%s %s\n' "$(basename "$f")" "$(verdict "$f" "$data")"
    done
    return 0
  fi
  # Each file's part starts with its path unindented; its verdict is the first verdict line in it.
  printf '%s\n' "$judged" | awk '
    BEGIN { for (i = 1; i < ARGC; i++) { given[i] = ARGV[i]; delete ARGV[i] } n = ARGC - 1 }
    /^[^ ]/ { file = $0; sub(/ \([0-9]+ bytes\)$/, "", file); next }
    file != "" && !(file in said) && match($0, /^  (ACCEPTED WITH CLAMPED VALUES|ACCEPTED|KEPT AS IT IS|REFUSED)/) {
      said[file] = substr($0, 3, RLENGTH - 2)
    }
    END { for (i = 1; i <= n; i++) { name = given[i]; sub(/.*\//, "", name); print name " " said[given[i]] } }' "$@"
}
export -f verdicts

# clean_verdict PATH FILE: the verdict of a save after the undamaged run of the path; the path's saves are
# judged once a sweep (each case compares its saves with them) and kept in the runs' folder, which a new
# sweep empties.
clean_verdict() {
  local kept="$runs/clean-verdicts/$1" judged=() f
  if [ ! -e "$kept" ]; then
    mkdir -p "$runs/clean-verdicts"
    for f in "$paths/$1/clean-run/saves"/*.dat; do
      [ -f "$f" ] && judged+=("$f")
    done
    verdicts "$clean" "${judged[@]}" >"$kept.$BASHPID"
    mv -f "$kept.$BASHPID" "$kept"
  fi
  awk -v f="$2" '$1 == f { sub(/^[^ ]* /, ""); print; exit }' "$kept"
}
export -f clean_verdict

# Words of a log line that says what is wrong with a file.
fault_words="(^|[^a-z])no [a-z]|damaged|not |error|unexpected|expected|ends|cannot|problem|bad|found|failed|empty"
fault_words="$fault_words|missing|wrong|invalid|corrupt|range|clamp|limit|too |deep|nest|unknown|left out|refus"
fault_words="$fault_words|instead|allowed|nil|attempt|memory|instruction|utf"
export fault_words

# plant_saves KIND RUN: the save folder's kind set up in RUN (its saves, a folder "outside" beside them);
# prints the save folder the game is given.
plant_saves() {
  local kind="$1" run="$2"
  mkdir -p "$run/outside"
  case "$kind" in
  lock-link)
    echo kept >"$run/outside/lock"
    ln -s "$run/outside/lock" "$run/saves/wrenfold.lock"
    ;;
  tmp-link)
    local save
    save="$(cd "$run/saves" && ls Save*_5.dat 2>/dev/null | head -1)"
    ln -s "$run/outside/made" "$run/saves/${save:-Save0_5.dat}.tmp"
    ;;
  pipe-users)
    rm -f "$run/saves/Users.dat"
    mkfifo "$run/saves/Users.dat"
    ;;
  loop-folder)
    ln -s loop "$run/loop"
    echo "$run/loop"
    return 0
    ;;
  bad-* | foreign-achievement | link-outside | full-bad) plant_damaged_save "$kind" "$run" ;;
  esac
  echo "$run/saves"
}
export -f plant_saves

# plant_damaged_save KIND RUN: one save of the path's player damaged (cut by a byte, unless the kind says
# otherwise); its name goes to RUN/told-file and the bytes the game will read to RUN/told-bytes.
plant_damaged_save() {
  local kind="$1" run="$2" name player
  player="$(cd "$run/saves" && ls Save*_5.dat 2>/dev/null | head -1 | sed 's/_5[.]dat$//')"
  case "$kind" in
  bad-users | link-outside) name=Users.dat ;;
  bad-times) name=Save0b.dat ;;
  bad-settings | full-bad) name="${player}_1.dat" ;;
  bad-achievements | foreign-achievement) name="${player}_2.dat" ;;
  bad-upgrades) name="${player}_3.dat" ;;
  bad-map) name="${player}_5.dat" ;;
  esac
  local save="$run/saves/$name"
  [ -n "$player" ] && [ -f "$save" ] || return 0
  case "$kind" in
  foreign-achievement) printf '\xff\xff\xff\x7f' | dd of="$save" bs=1 seek=12 conv=notrunc status=none ;;
  link-outside)
    printf 'not a save' >"$run/outside/not-a-save"
    rm -f "$save"
    ln -s "$run/outside/not-a-save" "$save"
    ;;
  *) truncate -s -1 "$save" ;;
  esac
  if [ "$kind" = full-bad ]; then
    local copy
    for copy in '' .{1..19}; do echo kept >"$save.bad$copy"; done
  fi
  echo "$name" >"$run/told-file"
  cat "$save" >"$run/told-bytes"
}
export -f plant_damaged_save

# told_saves RUN PATH: what is wrong with a damaged save's run (nothing when it passes): one window names
# the file, its bytes are kept (aside, or in place when they are not taken as they stand or no name is
# free) and no other save of the path is lost.
told_saves() {
  local run="$1" path="$2" name wrong="" windows f kept
  name="$(cat "$run/told-file")"
  windows=$(grep -c "^Wrenfold: saves start afresh$" "$run/err.txt" || true)
  [ "$windows" -eq 1 ] || wrong="$wrong windows=$windows"
  grep -qF ", $name: " "$run/err.txt" || wrong="$wrong untold:$name"
  kept="$run/saves/$name.bad"
  [[ "$run" == *-foreign-achievement-* || "$run" == *-full-bad-* ]] && kept="$run/saves/$name"
  cmp -s "$run/told-bytes" "$kept" || wrong="$wrong not-kept:$(basename "$kept")"
  for f in "$paths/$path/saves"/*; do
    f="$(basename "$f")"
    [ -e "$run/saves/$f" ] || [ "$f" = "$name" ] || wrong="$wrong lost:$f"
  done
  echo "${wrong# }"
}
export -f told_saves

# What a folder holds: each plain file's name and checksum, and each other entry's name and kind.
listing() {
  (cd "$1" 2>/dev/null && find . -mindepth 1 \( -type f -exec md5sum {} + \) -o \( ! -type f -printf '%p %y\n' \) | sort)
}
export -f listing

# kind_run FILE PATH KIND ANSWER: plays the case and prints FILE KIND ANSWER PATH RESULT and its facts.
kind_run() {
  local file="$1" path="$2" kind="$3" answer="$4"
  local run
  run="$runs/$(echo "$file" | tr '/.' '__')-$kind-$answer"
  rm -rf "$run"
  mkdir -p "$run"
  cp -al "$clean" "$run/data"
  local target="$run/data/$file" mark="$run/MARK" folder="$run/saves" want_saves=0
  mkdir -p "$run/saves"
  cp -r "$paths/$path/saves/." "$run/saves/"
  if [ "$file" = saves ]; then
    # The save folder's kinds: the game either plays on as usual (a temporary's link goes) or ends the
    # start with code 3 and one line, the folder as it was.
    [ "$kind" = tmp-link ] || want_saves=3
    [[ " $told_kinds " == *" $kind "* ]] && want_saves=told
    folder="$(plant_saves "$kind" "$run")"
    if [ "$want_saves" = told ] && [ ! -s "$run/told-file" ]; then
      rm -rf "$run"
      echo "$file $kind $answer $path n/a"
      return 0
    fi
  else
    rm -f "$target" # a hard link to the clean copy: a new file, not a write through the link
    local made=0
    # A file named outside the data folder is a copy out of the run's folder, whose paths the log's
    # comparison passes over.
    WF_OUTSIDE_DIR="$runs-outside/$(basename "$run")" perl "$damage" "$kind" "$clean/$file" "$target" "$mark" ||
      made=$?
    if [ "$made" -eq 3 ]; then
      rm -rf "$run"
      echo "$file $kind $answer $path n/a"
      return 0
    elif [ "$made" -ne 0 ]; then
      echo "$file $kind $answer $path damage-failed"
      return 0
    fi
  fi
  local before_saves before_outside
  before_saves="$(listing "$run/saves")"
  before_outside="$(listing "$run/outside")"
  local command=("$game" --headless --fixed-step --windowed --data "$run/data"
    --save-dir "$folder" --frames "$(cat "$paths/$path/frames")" --report-answer "$answer")
  [ -s "$paths/$path/input.txt" ] && command+=(--input "$paths/$path/input.txt")
  local code=0
  # Bounded by the processor time it uses, not the wall clock, which a busy machine stretches.
  (cd "$run" && "$bounded" "$timeout" "$run/stats" "${command[@]}" >"$run/out.txt" 2>"$run/err.txt") 2>/dev/null ||
    code=$?
  local used rss cpu clean_cpu
  used="$(cat "$run/stats" 2>/dev/null)"
  rss="$(sed -n 's/.*rss=\([0-9]*\).*/\1/p' "$run/stats" 2>/dev/null)"
  cpu="$(sed -n 's/^cpu=\([0-9.]*\).*/\1/p' "$run/stats" 2>/dev/null)"
  clean_cpu="$(sed -n 's/^cpu=\([0-9.]*\).*/\1/p' "$paths/$path/clean-run/stats" 2>/dev/null)"
  local boxes
  boxes=$(grep -c "DeSrciption:" "$run/err.txt" || true)
  local want=0
  [ "$boxes" -ge 1 ] && [ "$answer" = cancel ] && want=255
  [ "$want_saves" = 3 ] && want=3

  # A line naming the file and a fault, which the undamaged run of the path does not write.
  local base
  base="$(basename "$file" | tr 'A-Z' 'a-z')"
  named() { cut -c11- "$1" 2>/dev/null | grep -avF "$runs/" | tr 'A-Z' 'a-z' | grep -aF "$base" | sort -u; }
  local logged=0
  if comm -23 <(named "$run/log.log") <(named "$paths/$path/clean-run/log.log") |
    grep -aqE "$fault_words"; then
    logged=1
  fi
  [ "$file" = saves ] && logged=1 # the save folder's kinds are judged by their own line below

  # The saves: none lost or set aside, and each as whole as after the undamaged run (the game's own
  # loaders judge it, against the data the game that wrote it reads on its next start: a level save
  # follows its level file and tutorial script, and one written under a damaged level is not its
  # undamaged level's). A save may change where the damage changed play (a button moved, a click that
  # lands elsewhere): those are listed, not failed. A folder the game refused stays as it was.
  local saves="" changed="" f
  if [ "$want_saves" = 3 ]; then
    [ "$(listing "$run/saves")" = "$before_saves" ] || saves="the folder changed"
  elif [ "$want_saves" = told ]; then
    saves="$(told_saves "$run" "$path")"
  else
    for f in "$paths/$path/saves"/*; do
      [ -e "$f" ] || continue
      f="$(basename "$f")"
      if [ ! -e "$run/saves/$f" ]; then
        saves="$saves lost:$f"
      elif ! cmp -s "$paths/$path/saves/$f" "$run/saves/$f"; then
        cmp -s "$paths/$path/saves/$f" "$paths/$path/clean-run/saves/$f" && changed="$changed,$f"
      fi
    done
    for f in "$run/saves"/*.bad*; do
      [ -e "$f" ] && saves="$saves bad:$(basename "$f")"
    done
    if [ -x "$savedump" ]; then
      local dats=() name judged
      for f in "$run/saves"/*.dat; do
        [ -f "$f" ] && dats+=("$f")
      done
      while read -r name judged; do
        [ "$judged" = "$(clean_verdict "$path" "$name")" ] || saves="$saves ${judged// /_}:$name"
      done < <(verdicts "$run/data" "${dats[@]}")
    fi
  fi

  local result
  if [ "$code" = 137 ] || [ "$code" = 124 ]; then
    result=hang
  elif [ -f "$run/OrvaleDump.dmp" ] || { [ "$code" -gt 128 ] && [ "$code" != 255 ]; }; then
    result=crash
  elif grep -qE "ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:" "$run/err.txt"; then
    result=sanitizer
  elif [ "${rss:-0}" -gt $((max_rss * 1024)) ]; then
    result=memory
  elif awk -v c="${cpu:-0}" -v b="${clean_cpu:-}" -v x="$max_extra" 'BEGIN { exit !(b != "" && c > b + x) }'; then
    result=slow # within the hang's limit, yet far beyond what the file's budget allows
  elif [ -e "$mark" ] || [ "$(listing "$run/outside")" != "$before_outside" ]; then
    result=system
  elif [ -n "$saves" ]; then
    result=saves
  elif [ "$boxes" -gt 1 ]; then
    result=boxes
  elif [ "$boxes" -gt 0 ] && [[ "$base" == *.jpg || "$base" == *.ogg || "$want_saves" != 0 ]]; then
    result=asked # a picture or a sound is logged only; a refused save folder asks nothing
  elif grep -aqE $'\e|^ERROR NOTIFICATION: forged' "$run/err.txt" "$run/log.log" 2>/dev/null; then
    result=forged # an error text's escape or line break shown as it stands
  elif [ "$(stat -c %s "$run/log.log" 2>/dev/null || echo 0)" -gt $((4 * 1024 * 1024)) ]; then
    result=log # a log of megabytes: the repeated lines of one file go on without bound
  elif [[ "$kind" = missing-sounds || "$kind" = missing-pictures ]] && [ "$(stat -c %s "$run/log.log" 2>/dev/null || echo 0)" -gt \
    $(($(stat -c %s "$paths/$path/clean-run/log.log" 2>/dev/null || echo 0) + 512 * 1024)) ]; then
    result=log # the lines about the files a list names count against the list: some lines, not thousands
  elif grep -aqF "WF outside file ran" "$run/log.log" "$run/err.txt" 2>/dev/null; then
    result=ran # a file named outside the data folder was read and run after all
  elif [[ "$kind" = outside-path || "$kind" = unknown-scenery ]] &&
    { [ "$boxes" -ne 1 ] || ! grep -a -A1 "DeSrciption:" "$run/err.txt" | tr 'A-Z' 'a-z' | grep -qF "$base"; }; then
    result=blame # one box, naming the file that gave the name
  elif [ "$code" != "$want" ]; then
    result="exit$code"
  elif [ "$want_saves" = 3 ] && [ "$(grep -cv "AddressSanitizer\|^$" "$run/err.txt")" != 1 ]; then
    result=lines # one line says why the folder is refused
  elif [ "$logged" -eq 0 ] && [ "$boxes" -eq 0 ] &&
    [[ "$kind" = chain || "$kind" = long-silence || "$kind" = sound-repeat || ("$file" == *.xml && "$kind" = nest) ]]; then
    # Only a reader that walks the nesting meets it (a skeleton's bones do); one that reads a table's
    # first levels only has nothing to say. A long sound within what a sound may hold, or one sound named
    # many times within what a list may hold, is no damage: it plays, within the run's memory.
    result=unmet
  elif [ "$logged" -eq 0 ]; then
    result=nolog
  else
    result=pass
  fi
  { [ "$result" = pass ] || [ "$result" = unmet ]; } && rm -rf "$run" "$runs-outside/$(basename "$run")"
  echo "$file $kind $answer $path $result boxes=$boxes code=$code $used${saves:+ saves=${saves# }}" \
    "${changed:+(saves changed by play: ${changed#,})}"
}
export -f kind_run

# ---- All the cases, then the table. ----

results="$work/kinds-results.txt"
echo "damage-kinds: $(wc -l <"$cases") cases over $(cut -d' ' -f1 "$cases" | sort -u | wc -l) files," \
  "$jobs at a time, each at most $timeout s of processor time and $max_rss MiB"
awk '{ print $1, $2, $3, $4 }' "$cases" | xargs -r -P "$jobs" -L 1 bash -c 'kind_run "$@"' _ | tee "$results"

echo
printf '%-16s %5s %5s %5s %5s %6s %5s %6s %6s %6s %6s %5s %6s\n' kind cases pass unmet hang memory boxes exit nolog \
  system saves other n/a
awk '{ n[$2]++; r[$2, $5]++; kinds[$2] = 1 }
  END {
    for (k in kinds) {
      other = n[k] - r[k, "pass"] - r[k, "unmet"] - r[k, "hang"] - r[k, "memory"] - r[k, "boxes"] - r[k, "nolog"] \
        - r[k, "system"] - r[k, "saves"] - r[k, "n/a"]
      exits = 0
      for (key in r) { split(key, part, SUBSEP); if (part[1] == k && part[2] ~ /^exit/) exits += r[key] }
      printf "%-16s %5d %5d %5d %5d %6d %5d %6d %6d %6d %6d %5d %6d\n", k, n[k], r[k, "pass"], r[k, "unmet"], r[k, "hang"],
        r[k, "memory"], r[k, "boxes"], exits, r[k, "nolog"], r[k, "system"], r[k, "saves"], other - exits, r[k, "n/a"]
    }
  }' "$results" | sort
failures=$(awk '$5 != "pass" && $5 != "unmet" && $5 != "n/a"' "$results")
if [ -n "$failures" ]; then
  echo
  echo "damage-kinds: $(echo "$failures" | wc -l) cases failed (hang: its $timeout s of processor time used up," \
    "or waiting without end; memory: above $max_rss MiB; slow: more than $max_extra s of processor time beyond" \
    "the undamaged run; boxes: more than one box; asked: a box for a picture," \
    "a sound or a refused save folder; forged: an error text's line break or escape as it stands; exitN:" \
    "another exit code than 0, 255 after a box answered Cancel, or 3 for a save folder refused; lines: not one" \
    "line for a refused save folder; log: a log over 4 MiB, or for a list of missing files over half a MiB" \
    "more than the undamaged run's; blame: not one box naming the file that gave the name; ran: a file" \
    "named outside the data folder was run after all; nolog: no log line naming the file and a fault;" \
    "system: a system call" \
    "made its mark or a file outside the save folder changed; saves: a save lost, set aside or judged" \
    "(a damaged save: not told in one window naming it, its bytes not kept, another save lost)" \
    "otherwise than after the undamaged run);" \
    "their folders are in $runs. Each alone:"
  echo "$failures" | while read -r file kind answer path result rest; do
    echo "  $result $rest: $0 --build $build --work $work --reuse --case $file:$kind:$answer"
  done
  exit 1
fi
echo "damage-kinds: every case passed"
[ "$keep" -eq 1 ] || rm -rf "$work"
exit 0
