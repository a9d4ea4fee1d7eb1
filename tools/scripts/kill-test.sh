#!/usr/bin/env bash
# Kills the game with SIGKILL while short scripted runs save (a run reaches the main menu and ends, saving
# every file of the player), and checks after each kill that every save file is either exactly as it was
# before the run or complete: accepted by the save checker (wf_savedump, which runs the game's own
# loaders). A save must never be left half written or lost.
#
# The kills inside a save are not left to chance: the library wf_kill_in_write, loaded into the game,
# ends it in the middle of each write of a temporary file and just before each rename of one over its
# file, one run per step, as many as a whole run has. A few kills at random moments follow. Then the same
# at each step of a player's actions: a level won (a kill must never lose both the level's save and the
# win), a player created, one deleted and another chosen. Between them, each save in turn cannot be read
# for a run: it must be kept exactly as it was, told, and never taken for a missing or damaged file.
#
#   tools/scripts/kill-test.sh [BUILD_FOLDER]     (default build/sanitize)
#   WF_KILL_RANDOM   how many kills at random moments (default 4)
#   WF_KILL_SEED     the seed of the random moments (default: the time; printed, so a failure can be repeated)
#   WF_KILL_JOBS     how many of the actions' runs at once (default 3)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$top/build/sanitize}" && pwd)"
random_kills="${WF_KILL_RANDOM:-4}"
seed="${WF_KILL_SEED:-$(date +%s)}"
game="$build/wrenfold"
checker="$build/wf_savedump"
shim="$build/wf_kill_in_write.so"
for program in "$game" "$checker" "$shim"; do
  [ -e "$program" ] || { echo "kill test: $program is not built" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
saves="$work/saves"
seed_files="$work/seed"
mkdir -p "$saves" "$work/run" "$work/before" "$seed_files"
# The sample player's files; the level in play is left out (its level is not among the sample levels).
seed_names=(Users.dat Save2_1.dat Save2_2.dat Save2_3.dat Save2_5.dat Save0b.dat)
for name in "${seed_names[@]}"; do
  cp "$top/tests/fixtures/saves/$name" "$seed_files/"
done
# Highest level 200 in the map file: the game reads it as 66 and saves that, so each run's map file
# differs from the one before it and a kill can find either.
printf '\310' | dd of="$seed_files/Save2_5.dat" bs=1 seek=5 conv=notrunc status=none
printf '1 click left\n3 click left\n' >"$work/run/skip-logos.txt"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

# The sanitizers' runtime has to be the first library loaded, before the kill library.
preload="$shim"
asan="$(ldd "$game" | awk '/libasan/ {print $3}')"
[ -z "$asan" ] || preload="$asan $shim"

# The game in the background; KEY=VALUE arguments are set in its environment (the kill library's).
start_game() {
  (cd "$work/run" && exec env LD_PRELOAD="$preload" "$@" "$game" --headless --fixed-step --frames 150 --input skip-logos.txt \
    --save-dir "$saves" --data "$build" >/dev/null 2>&1) &
  game_pid=$!
}

now_ms() { date +%s%3N; }

# Every file that was there before the run is still there, and each save file is either unchanged or
# accepted by the checker (exit 0, or 1 for a file kept as it is or with clamped values).
check_saves() {
  local what="$1" name
  for path in "$work/before"/*; do
    name="$(basename "$path")"
    # A half-written file is removed by the next start, as it should be.
    if [[ "$name" != *.tmp ]] && [ ! -e "$saves/$name" ]; then
      echo "kill test ($what): $name is gone" >&2
      return 1
    fi
  done
  for path in "$saves"/*.dat; do
    name="$(basename "$path")"
    if [ -e "$work/before/$name" ] && cmp -s "$path" "$work/before/$name"; then
      continue
    fi
    local code=0
    "$checker" "$path" >"$work/check.txt" 2>&1 || code=$?
    if [ "$code" -gt 1 ]; then
      echo "kill test ($what): $name is neither the old file nor a complete new one:" >&2
      cat "$work/check.txt" >&2
      return 1
    fi
    changed=$((changed + 1))
  done
}

# The save folder as the seed left it, and a copy of it as it was before the run.
reset_saves() {
  find "$saves" -mindepth 1 -delete
  cp -a "$seed_files/." "$saves/"
  find "$work/before" -mindepth 1 -delete
  cp -a "$saves/." "$work/before/"
}

# One whole run first: how long a run lasts, every step of its saving, and that it leaves the files
# complete.
reset_saves
trace="$work/trace.txt"
started=$(now_ms)
start_game WF_KILL_TRACE="$trace"
# The map file is the last one a run saves: when it changes, the saving is done.
saved_ms=0
while kill -0 "$game_pid" 2>/dev/null; do
  if [ "$saved_ms" -eq 0 ] && ! cmp -s "$saves/Save2_5.dat" "$seed_files/Save2_5.dat"; then
    saved_ms=$(($(now_ms) - started))
  fi
  sleep 0.01
done
wait "$game_pid" || { echo "kill test: the run without a kill failed" >&2; exit 1; }
run_ms=$(($(now_ms) - started))
[ "$saved_ms" -gt 0 ] || saved_ms=$run_ms
changed=0
check_saves "a whole run"
cmp -s "$saves/Save2_5.dat" "$seed_files/Save2_5.dat" && { echo "kill test: the run saved no map file" >&2; exit 1; }
writes=$(grep -c '^write ' "$trace" || true)
renames=$(grep -c '^rename ' "$trace" || true)
if [ "$writes" -eq 0 ] || [ "$renames" -eq 0 ]; then
  echo "kill test: the kill library saw no save written through a temporary file (trace: $trace):" >&2
  cat "$trace" >&2 || true
  exit 1
fi
echo "kill test: a run saves in $writes writes and $renames renames of temporary files"

kills=0
changed=0
half_written=0

# One run per step of the saving, killed there: the run is --fixed-step, so each one saves as the traced
# run did and reaches the step. $1: the kill library's variable, $2: the step, $3: what it is called.
kill_at_step() {
  local variable="$1" step="$2" what="$3" code=0
  reset_saves
  start_game "$variable=$step"
  wait "$game_pid" 2>/dev/null || code=$?
  kills=$((kills + 1))
  if [ "$code" -ne 137 ]; then
    echo "kill test: the run to be killed at $what ended with $code instead of SIGKILL (137)," \
      "so it never reached that step" >&2
    exit 1
  fi
  check_saves "killed at $what"
  if ! compgen -G "$saves/*.tmp" >/dev/null; then
    echo "kill test: killed at $what, yet no temporary file is there" >&2
    exit 1
  fi
  half_written=$((half_written + 1))
}
for step in $(seq "$writes"); do
  kill_at_step WF_KILL_IN_WRITE "$step" "write $step of $writes ($(sed -n "/^write /{s/^write //;p}" "$trace" | sed -n "${step}p" | xargs basename))"
done
for step in $(seq "$renames"); do
  kill_at_step WF_KILL_BEFORE_RENAME "$step" "rename $step of $renames"
done

# Kills at random moments: between the steps as well (the folder's sync, the keeping aside of a damaged
# file, the start's own clean-up), mostly near the moment the whole run had saved.
RANDOM=$seed
echo "kill test: runs of $run_ms ms, saved by $saved_ms ms; $random_kills kills at random moments" \
  "(WF_KILL_SEED=$seed)"
for _ in $(seq "$random_kills"); do
  reset_saves
  if [ $((RANDOM % 4)) -eq 0 ]; then
    delay_ms=$((RANDOM % run_ms))
  else
    delay_ms=$((saved_ms > 500 ? saved_ms - 500 + RANDOM % 1000 : RANDOM % 1000))
  fi
  start_game
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -9 "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  kills=$((kills + 1))
  check_saves "kill $kills after $delay_ms ms"
  if compgen -G "$saves/*.tmp" >/dev/null; then
    half_written=$((half_written + 1))
  fi
done

# A save that is there but cannot be read (a disk's read error, a refused permission), one file after the
# other, every read of it in the run: it is neither missing nor damaged, so it is left exactly as it was
# (never written over, renamed or removed), the start says which progress is not read, and a run that had
# to leave its save unwritten ends with 4, never 0; the other files are saved as ever.
read_faults=0
for name in "${!seed_names[@]}"; do
  file="${seed_names[$name]}"
  error=EIO
  [ $((name % 2)) -eq 0 ] || error=EACCES
  reset_saves
  code=0
  (cd "$work/run" && exec env LD_PRELOAD="$preload" WF_FAIL_READ_OF="$file" WF_FAIL_ERRNO="$error" "$game" \
    --headless --fixed-step --frames 150 --input skip-logos.txt --save-dir "$saves" --data "$build" \
    >/dev/null 2>"$work/read-fault.txt") || code=$?
  withheld=0
  grep -q "^wrenfold: not saved over '$saves/$file'" "$work/read-fault.txt" && withheld=1
  if ! cmp -s "$saves/$file" "$work/before/$file" || compgen -G "$saves/$file.bad*" >/dev/null; then
    echo "kill test: $file, unreadable ($error), was written over or moved" >&2
    exit 1
  fi
  if ! grep -q "$file: could not be read" "$work/read-fault.txt"; then
    echo "kill test: $file, unreadable ($error), was not told:" >&2
    cat "$work/read-fault.txt" >&2
    exit 1
  fi
  if [ "$code" -ne $((withheld ? 4 : 0)) ]; then
    echo "kill test: $file unreadable ($error): the run ended with $code although its save was" \
      "$([ "$withheld" -eq 1 ] || echo 'not ')withheld" >&2
    exit 1
  fi
  check_saves "$file unreadable"
  read_faults=$((read_faults + 1))
done
echo "kill test: $read_faults saves unreadable in a run each: each kept as it was and told"

# A player's actions, killed at each of their own steps: a level won (its seed holds a level save, which
# the win removes), a player created, one deleted, another chosen. A traced run of each gives its steps;
# the start's save (one file) and the closing save (five) are the steps killed above, so the action's are
# those between. The runs go WF_KILL_JOBS at a time (default 3), each in a folder of its own.
jobs="${WF_KILL_JOBS:-3}"
actions="$work/actions"
mkdir -p "$actions"
list_open='1 click left\n3 click left\n300 move 150 310\n301 click left\n'
printf "$list_open"'380 move 420 407\n381 click left\n440 type Cleo\n460 key Return\n' >"$actions/create.txt"
printf "$list_open"'380 move 497 287\n381 click left\n400 move 600 407\n401 click left\n460 move 420 457\n461 click left\n' \
  >"$actions/delete.txt"
printf "$list_open"'380 move 497 287\n381 click left\n400 move 420 507\n401 click left\n' >"$actions/switch.txt"
cp "$top/tests/fixtures/play/lev01-won.txt" "$actions/win.txt"
cp -a "$seed_files" "$actions/seed"
cp -a "$seed_files" "$actions/seed-win"
cp "$top/tests/fixtures/saves/Save2_4.dat" "$actions/seed-win/"
# The win plays the level 1 that the tests' scripts buy carrots in (tests/fixtures/play/lev01-buying.map),
# compiled into a copy of the data: the sample level 1 starts with the money of one seed order only.
win_data="$actions/win-data"
mkdir -p "$win_data" "$actions/win-maps"
cp -a "$build/media" "$build/config.cfg" "$win_data/"
cp "$top/tests/fixtures/play/lev01-buying.map" "$actions/win-maps/lev01.map"
"$build/tools/wf_levelgen" "$actions/win-maps" "$actions/win-levels" >/dev/null 2>&1 || true
if [ ! -f "$actions/win-levels/lev01.lev" ]; then
  echo "kill test: the win's level could not be compiled" >&2
  exit 1
fi
cp "$actions/win-levels/lev01.lev" "$win_data/media/lev01.lev"

# One run of an action in its folder $1 (made afresh from the seed): $2 the action, $3 its frames, then
# KEY=VALUE settings of the kill library. Prints the game's exit code.
run_action() {
  local folder="$1" action="$2" frames="$3" seed="$actions/seed" data="$build" code=0
  shift 3
  if [ "$action" = win ]; then
    seed="$actions/seed-win"
    data="$win_data"
  fi
  rm -rf "$folder"
  mkdir -p "$folder/saves" "$folder/run"
  mkdir -p "$folder/before"
  cp -a "$seed/." "$folder/saves/"
  cp -a "$seed/." "$folder/before/"
  cp "$actions/$action.txt" "$folder/run/input.txt"
  (cd "$folder/run" && exec env LD_PRELOAD="$preload" "$@" "$game" --headless --fixed-step --windowed \
    --frames "$frames" --input input.txt --save-dir "$folder/saves" --data "$data" >/dev/null 2>&1) || code=$?
  echo "$code"
}

# After a kill in folder $1: each file there before is still there (the level save may go, once the win
# is written: the map and the best times as the whole run left them), and each is old or complete.
check_action() {
  local folder="$1" what="$2" name path code
  for path in "$folder/before"/*; do
    name="$(basename "$path")"
    [ -e "$folder/saves/$name" ] && continue
    if [ "$name" = Save2_4.dat ] && cmp -s "$folder/saves/Save2_5.dat" "$actions/won/Save2_5.dat" &&
      cmp -s "$folder/saves/Save0b.dat" "$actions/won/Save0b.dat"; then
      continue
    fi
    echo "kill test ($what): $name is gone$([ "$name" != Save2_4.dat ] || echo ' before the win was written')" >&2
    return 1
  done
  for path in "$folder/saves"/*.dat; do
    name="$(basename "$path")"
    if [ -e "$folder/before/$name" ] && cmp -s "$path" "$folder/before/$name"; then
      continue
    fi
    code=0
    "$checker" "$path" >"$folder/check.txt" 2>&1 || code=$?
    if [ "$code" -gt 1 ]; then
      echo "kill test ($what): $name is neither the old file nor a complete new one:" >&2
      cat "$folder/check.txt" >&2
      return 1
    fi
  done
}

# One kill: $1 action, $2 frames, $3 the kill library's variable, $4 the step.
kill_action() {
  local action="$1" frames="$2" variable="$3" step="$4" folder code
  folder="$actions/run-$action-$variable-$step"
  code=$(run_action "$folder" "$action" "$frames" "$variable=$step")
  if [ "$code" -ne 137 ]; then
    echo "kill test: $action killed at $variable=$step ended with $code instead of SIGKILL (137)" >&2
    return 1
  fi
  check_action "$folder" "$action, $variable=$step"
  rm -rf "$folder"
}

action_kills=0
action_started=$(date +%s)
action_failed=0
for plan in "win 2135" "create 560" "delete 560" "switch 560"; do
  read -r action frames <<<"$plan"
  folder="$actions/whole-$action"
  code=$(run_action "$folder" "$action" "$frames" WF_KILL_TRACE="$folder.trace")
  [ "$code" -eq 0 ] || { echo "kill test: the whole $action run ended with $code" >&2; exit 1; }
  if [ "$action" = win ]; then
    mkdir -p "$actions/won"
    cp -a "$folder/saves/." "$actions/won/"
    if [ -e "$actions/won/Save2_4.dat" ] || cmp -s "$actions/won/Save2_5.dat" "$actions/seed-win/Save2_5.dat" ||
      cmp -s "$actions/won/Save0b.dat" "$actions/seed-win/Save0b.dat"; then
      echo "kill test: the win run did not record the win (map, best time) and remove the level's save" >&2
      exit 1
    fi
  fi
  check_action "$folder" "the whole $action run" || exit 1
  action_writes=$(($(grep -c '^write ' "$folder.trace") - 6))
  action_renames=$(($(grep -c '^rename ' "$folder.trace") - 6))
  if [ "$action_writes" -le 0 ] || [ "$action_renames" -le 0 ]; then
    echo "kill test: the $action run saved nothing of its own (trace: $folder.trace)" >&2
    exit 1
  fi
  echo "kill test: $action: $action_writes writes and $action_renames renames of its own"
  for variable in WF_KILL_IN_WRITE WF_KILL_BEFORE_RENAME; do
    count=$action_writes
    [ "$variable" = WF_KILL_IN_WRITE ] || count=$action_renames
    for step in $(seq 2 $((count + 1))); do
      while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || action_failed=1
      done
      kill_action "$action" "$frames" "$variable" "$step" &
      action_kills=$((action_kills + 1))
    done
  done
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do
  wait -n || action_failed=1
done
[ "$action_failed" -eq 0 ] || exit 1
echo "kill test: $action_kills kills at the steps of a win and of a player created, deleted and chosen in" \
  "$(($(date +%s) - action_started)) s; no win lost with its level save, every file old or complete"

# A last whole run removes what a killed save left half written (one is planted as well).
printf 'half' >"$saves/Users.dat.tmp"
start_game
wait "$game_pid" || { echo "kill test: the run after the kills failed" >&2; exit 1; }
if compgen -G "$saves/*.tmp" >/dev/null; then
  echo "kill test: a half-written file is still there after a start: $(ls "$saves"/*.tmp)" >&2
  exit 1
fi
echo "kill test: $kills kills ($half_written inside a save's write); every save file was old or complete" \
  "($changed new files checked by the save checker)"

# A lock file the game may not open (another user's, or one it may only read): nothing would keep a second
# game off the folder, so the start ends with code 3 and leaves every file as it was. The superuser is bound
# by the file's permissions through setpriv, which drops the capabilities that pass over them.
bound=()
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv >/dev/null 2>&1; then
    bound=(setpriv --bounding-set=-dac_override,-dac_read_search,-fowner --)
  else
    bound=(skip)
  fi
fi
if [ "${bound[0]:-}" = skip ]; then
  echo "kill test: a lock that cannot be opened: SKIPPED (run as the superuser without setpriv)"
else
  [ -e "$saves/wrenfold.lock" ] || : >"$saves/wrenfold.lock"
  rm -rf "$work/before"
  cp -a "$saves" "$work/before"
  chmod 444 "$saves/wrenfold.lock"
  code=0
  (cd "$work/run" && exec "${bound[@]}" "$game" --headless --fixed-step --frames 150 --input skip-logos.txt \
    --save-dir "$saves" --data "$build" >/dev/null 2>"$work/lock.err") || code=$?
  chmod 644 "$saves/wrenfold.lock"
  if [ "$code" -ne 3 ] || ! grep -q "its lock file 'wrenfold.lock' cannot be opened and locked" "$work/lock.err"; then
    echo "kill test: a lock that cannot be opened: the start ended with $code: $(cat "$work/lock.err")" >&2
    exit 1
  fi
  if ! diff -r "$work/before" "$saves" >/dev/null; then
    echo "kill test: a start refused for its lock changed the save folder" >&2
    exit 1
  fi
  echo "kill test: a lock that cannot be opened ends the start with code 3 and changes nothing"
fi
