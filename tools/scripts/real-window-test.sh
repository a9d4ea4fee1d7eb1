#!/usr/bin/env bash
# Plays the game as a person does, in a real window, with a real pointer and keyboard: the game started
# as `./run.sh --windowed` starts it (the build's wrenfold in its build folder, --windowed, a fresh save
# folder; not headless, no fixed step, no scripted input) on a private X server (Xvfb), driven by
# xdotool. It skips the logos, types a name, opens the options with one quick tap and closes them, plays
# through the opening clip into level 1 and wins it by selling, to its statistics window and on to the
# map, switches to full screen with Alt+Enter and back, and closes the window as its close button
# does; then the save folder must hold the player and the win. Quick taps (`xdotool click`, a press and
# a release a few milliseconds apart) and slow clicks (the button held 0.15 s) are both used. A second
# session plays level 3 as a player who has won levels 1 and 2 (their saves made by wf_autoplay) meets
# it, tips on: it rests on the thief's tip and chases him by clicking the middle of his shirt as the
# window shows it, three times a second, until the cage closes over him.
#
# Every step waits for what the screen must show before and after it: a screenshot of the whole screen
# (ImageMagick's import) is taken until the mean colour of a region characteristic of the step matches,
# with generous time-outs. The game's clock runs on the wall clock here, so nothing assumes the
# machine's speed. The screenshots of each step stay in BUILD/real-window-test/ to be looked at.
#
# Usage: tools/scripts/real-window-test.sh BUILD   (e.g. build/release). Where Xvfb, xdotool, ImageMagick
# or a C compiler with the X11 headers is missing, it says so and exits 0 (skipped).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
[ $# -eq 1 ] || { echo "usage: $0 BUILD" >&2; exit 2; }
build="$(cd "$1" && pwd)"
[ -x "$build/wrenfold" ] || { echo "real-window-test: no game in $build" >&2; exit 2; }
[ -x "$build/wf_savedump" ] || { echo "real-window-test: no wf_savedump in $build" >&2; exit 2; }
[ -x "$build/tools/wf_autoplay" ] || { echo "real-window-test: no tools/wf_autoplay in $build" >&2; exit 2; }

for tool in Xvfb xdotool import convert compare cc; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "real-window-test: SKIPPED: no $tool on this machine (Debian: xvfb xdotool imagemagick)"
    exit 0
  fi
done

out="$build/real-window-test"
rm -rf "$out"
mkdir -p "$out"
work="$(mktemp -d "${TMPDIR:-/tmp}/wf-real-window.XXXXXX")"
saves="$work/saves"
mkdir -p "$saves"
xvfb_pid=""
game_pid=""
finish() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
started=$(date +%s)
say() { echo "real-window-test: [$(($(date +%s) - started)) s] $*"; }
fail() {
  echo "real-window-test: FAILED: $*" >&2
  echo "real-window-test: the screenshots are in $out; the game's output:" >&2
  tail -20 "$work/game.log" >&2 || true
  echo "real-window-test: the end of the game's log ($build/log.log):" >&2
  tail -20 "$build/log.log" >&2 || true
  echo "real-window-test: the X server's output:" >&2
  tail -20 "$work/xvfb.log" >&2 || true
  exit 1
}

# The close button's message: a bare X server has no window manager to send it, so a small program does.
if ! cc -O1 -o "$work/close-window" "$top/tools/scripts/close-window.c" -lX11 2>"$work/cc.log" ||
  ! cc -O1 -o "$work/find-colour" "$top/tools/scripts/find-colour.c" -lX11 2>>"$work/cc.log"; then
  echo "real-window-test: SKIPPED: the X11 headers are missing ($(head -1 "$work/cc.log"))"
  exit 0
fi

# A private X server on a free display, 1280 x 1024 as a small desktop. It must not reset when its last
# client leaves: every xdotool and import is a client of a moment, and a game starting while the server
# resets finds no display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!

# A wait's patience, in seconds of an idle machine: on a busy one (a load above the processors' count) a
# second of the wall clock counts for the share of a processor a program gets there, so that a slow
# machine is not taken for a game that does not answer; the wall clock's own limit is twenty times as long.
# patience N starts one; patience_left is true while it lasts.
processors="$(nproc)"
patience() {
  patience_seconds="$1"
  patience_spent=0
  patience_last="$(date +%s%N)"
  patience_wall=$(($(date +%s) + 20 * $1))
}
patience_left() {
  local now load
  now="$(date +%s%N)"
  read -r load _ </proc/loadavg
  patience_spent=$(awk -v s="$patience_spent" -v d="$(((now - patience_last) / 1000000))" -v l="$load" \
    -v n="$processors" 'BEGIN { printf "%.3f", s + d / 1000 * (l > n ? n / l : 1) }')
  patience_last="$now"
  awk -v s="$patience_spent" -v n="$patience_seconds" 'BEGIN { exit !(s < n) }' && [ "$(date +%s)" -lt "$patience_wall" ]
}

# Polls a condition (a command) every 0.2 s until it holds or the patience (seconds) runs out.
wait_until() {
  local seconds="$1" what="$2"
  shift 2
  patience "$seconds"
  until "$@"; do
    if ! patience_left; then
      fail "$what: not within $seconds s (of an idle machine)"
    fi
    sleep 0.2
  done
}
wait_until 30 "the X server to start" test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"
# The display's number is written once the server listens; a client is still refused until it answers.
wait_until 30 "the X server to answer" xdotool getdisplaygeometry

# Level 1 is played by selling carrots bought in the storehouse window: the level 1 the tests' scripts
# buy in (tests/fixtures/play/lev01-buying.map), compiled into a copy of the data, since the sample level 1
# starts with the money of one seed order and is won by growing, which takes minutes of the wall clock.
data="$work/data"
mkdir -p "$data" "$work/maps"
cp -a "$build/media" "$build/config.cfg" "$data/"
cp "$top/tests/fixtures/play/lev01-buying.map" "$work/maps/lev01.map"
"$build/tools/wf_levelgen" "$work/maps" "$work/levels" >/dev/null 2>&1 || true
[ -f "$work/levels/lev01.lev" ] || fail "the buying level 1 could not be compiled"
cp "$work/levels/lev01.lev" "$data/media/lev01.lev"

find_window() { window="$(xdotool search --name '^Wrenfold$' 2>/dev/null | head -1)" && [ -n "$window" ]; }
# start_game SAVES DATA WHAT: the game as run.sh starts it, in its build folder (sound to nowhere, the
# picture to the X server), until its window shows. A game that ends before that is reported at once;
# one that found no display is started again, twice at most.
start_game() {
  local saves_dir="$1" data_dir="$2" what="$3" attempt code
  for attempt in 1 2 3; do
    (cd "$build" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec ./wrenfold --windowed \
      --save-dir "$saves_dir" --data "$data_dir") >"$work/game.log" 2>&1 &
    game_pid=$!
    patience 60
    until find_window; do
      if ! kill -0 "$game_pid" 2>/dev/null; then
        code=0
        wait "$game_pid" || code=$?
        game_pid=""
        if [ "$attempt" -lt 3 ] && grep -q "no display to open a window on" "$work/game.log"; then
          say "the game found no display (code $code): started again"
          sleep 0.5
          continue 2
        fi
        fail "$what: the game ended with code $code before its window showed"
      fi
      patience_left || fail "$what: not within 60 s (of an idle machine)"
      sleep 0.2
    done
    return 0
  done
}
start_game "$saves" "$data" "the game's window to appear"
say "the window is $window"
# No window manager gives the window the keyboard: it is given here, as a click on it would.
xdotool windowfocus "$window" 2>/dev/null || true

# Screenshots. The last one taken is "$shot"; the window's client area lies at ($left, $top_y) in it.
shot=""
left=0
top_y=0
take() {
  shot="$out/$1.png"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  left=$X
  top_y=$Y
  import -window root "$shot" 2>/dev/null
}
# The mean colour (R G B, 0..255) of a region WxH+X+Y of the client area in the last screenshot.
mean() {
  local size="${1%%+*}" rest="${1#*+}"
  local x="${rest%%+*}" y="${rest#*+}"
  convert "$shot" -crop "${size}+$((left + x))+$((top_y + y))" +repage -scale '1x1!' \
    -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]' info:
}
# True when the region's mean colour is within TOLERANCE of R G B on each channel.
near() {
  local region="$1" red="$2" green="$3" blue="$4" tolerance="$5" r g b
  read -r r g b <<<"$(mean "$region")"
  [ $((r > red ? r - red : red - r)) -le "$tolerance" ] && [ $((g > green ? g - green : green - g)) -le "$tolerance" ] &&
    [ $((b > blue ? b - blue : blue - b)) -le "$tolerance" ]
}
# Screens and windows, each by regions only it shows this way (client pixels of the 1024 x 768 window).
beige_board() { near "$1" 235 222 190 6; }
name_window() { near 80x8+550+295 235 222 190 8 && near 160x16+430+345 62 48 38 12; }
name_typed() { name_window && ! near 160x16+430+345 62 48 38 6; }
main_menu() { near 80x8+550+295 114 145 114 30 && near 100x10+100+440 114 145 114 60; }
options_window() { near 80x8+550+295 226 156 66 14; }
logo() {
  local r g b
  read -r r g b <<<"$(mean 60x20+20+20)"
  [ "$r" -lt 70 ] && [ "$g" -lt 90 ] && [ "$g" -gt 10 ]
}
clip() { near 20x20+885+717 86 146 76 20 && near 100x10+400+10 112 167 230 30; }
goals_window() { beige_board 100x10+150+200 && near 20x10+460+447 91 151 81 12; }
in_level() { near 30x10+975+8 121 171 112 25 && ! near 100x10+150+200 235 222 190 30; }
# The storehouse window open and not shaded by a tip or a question (each tab has its own paper).
store_open() { near 100x20+400+720 246 232 196 8 || near 100x20+400+720 236 214 170 8; }
shop_tab() { store_open && near 100x10+100+70 190 116 46 10; }
storehouse_tab() { store_open && near 100x10+650+70 190 116 46 10; }
pay_question() { near 100x20+400+720 94 85 67 12; }
# The board beside its OK button (the button itself lights up under the pointer).
statistics() { beige_board 80x10+300+500 && beige_board 60x10+300+585; }
cup_shown() { statistics && ! near 20x20+660+330 235 222 190 40; }
statistics_complete() { statistics && ! near 200x40+335+455 235 222 190 4; }
world_map() { near 100x20+100+430 87 144 200 20 && near 60x10+920+650 115 166 107 25; }

# Waits until the screen shows a state: takes screenshots named after the step until the check holds.
see() {
  local step="$1" seconds="$2" what="$3"
  shift 3
  patience "$seconds"
  until take "$step" && "$@"; do
    if ! patience_left; then
      fail "$step: $what was not seen within $seconds s of an idle machine (last screenshot $shot)"
    fi
    sleep 0.2
  done
  say "$step: $what"
}
# A quick tap, as a touchpad or a fast finger gives: press and release a few milliseconds apart.
# (No --sync on the moves: xdotool would wait for a move that does not come when the pointer is there.)
tap() {
  xdotool mousemove --window "$window" "$1" "$2"
  xdotool click 1
}
# A slow click: the button held 0.15 s.
slow_click() {
  xdotool mousemove --window "$window" "$1" "$2"
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
}
point() { xdotool mousemove --window "$window" "$1" "$2"; }

# The logos: each is skipped by a click, until the name window of a new player stands.
logo_clicks=0
patience 120
until take 01-name-window && name_window; do
  patience_left || fail "the name window did not come within 120 s of an idle machine (last screenshot $shot)"
  if logo && [ $logo_clicks -lt 10 ]; then
    cp "$shot" "$out/00-logo.png"
    slow_click 20 20
    logo_clicks=$((logo_clicks + 1))
    sleep 0.5 # one click per logo: its next picture shows a moment later, whatever the speed
  fi
  sleep 0.2
done
say "01-name-window: the name window (after $logo_clicks clicks on the logos)"

# A fast typist: one key after another, each pressed and released at once.
xdotool windowfocus "$window" 2>/dev/null || true
xdotool type --delay 8 "Anna"
see 02-name-typed 20 "the typed name in the field" name_typed
xdotool key Return
see 03-main-menu 30 "the main menu" main_menu

# One quick tap on Options opens the options window; its OK closes it.
tap 153 471
see 04-options 20 "the options window after one quick tap on Options" options_window
tap 511 497
see 05-options-closed 20 "the main menu again" main_menu

# Play: a new player gets the opening clip, played a moment and then skipped, and level 1's goals window.
tap 153 367
see 06-clip 60 "the opening clip" clip
sleep 1 # a moment of the clip, for the eye; nothing waits on it
slow_click 940 730
see 07-goals 60 "level 1's goals window" goals_window
tap 512 458
see 08-level 30 "level 1 in play" in_level

# The storehouse's flag opens the window; the tutorial's tip shades it until the pointer rests on it.
tap 795 440
point 170 300
see 09-store-window 30 "the storehouse window on its shop tab" shop_tab
slow_click 760 50
see 10-storehouse-tab 20 "the storehouse tab" storehouse_tab
# The tutorial's second tip, beside the tick, holds the window too until the pointer rests on it.
store_tips="$(grep -c 'Education::NextTip' "$build/log.log" || true)"
point 486 580
store_tip_passed() { [ "$(grep -c 'Education::NextTip' "$build/log.log" || true)" -gt "$store_tips" ]; }
wait_until 20 "the tip beside the tick to go on with the pointer resting on it" store_tip_passed
say "10-storehouse-tab: the tip beside the tick went on with the pointer resting on it"
# Row 1 buys a carrot, three times: each buy changes the money to pay (a quick tap, a slow click, a tap).
for buy in 1 2 3; do
  before_money="$(mean 200x50+670+530)"
  if [ $buy -eq 2 ]; then slow_click 388 188; else tap 388 188; fi
  money_changed() { take "11-bought-$buy" && storehouse_tab && [ "$(mean 200x50+670+530)" != "$before_money" ]; }
  wait_until 20 "buy $buy to change the money to pay" money_changed
  say "11-bought-$buy: the money to pay changed"
done
# The shop tab asks whether to pay; Yes.
tap 250 50
see 12-pay-question 20 "the question whether to pay" pay_question
tap 422 458
point 170 300
see 13-shop-tab 20 "the shop tab with the carrots bought" shop_tab
# Row 1 moves the carrots to the shop; OK closes the window.
before_money="$(mean 200x50+670+530)"
tap 388 188
moved() { take 14-moved && shop_tab && [ "$(mean 200x50+670+530)" != "$before_money" ]; }
wait_until 20 "the carrots to move to the shop" moved
say "14-moved: the carrots are in the shop"
tap 670 662
see 15-level 20 "the level again, the window closed" in_level
point 900 300

# The buyers take the carrots: the statistics window, its cup, then the whole show after OK.
see 16-statistics 180 "the statistics window" statistics
see 17-statistics-cup 60 "the statistics window with its cup" cup_shown
tap 511 580
see 18-statistics-all 30 "the statistics window with every row" statistics_complete
slow_click 511 580
see 19-map 60 "the world map" world_map

# Alt+Enter: full screen, and back to the window. Full screen is a window without a frame as large as
# the screen, which the game makes so itself (a bare X server has no window manager to): the map fills the
# 1280 x 1024 screen, the frame scaled by 1.25 between bars 32 pixels high above and below it (the map's
# regions where they now lie, the corner on the top bar). Back in the window, the windowed picture must
# return whole.
window_size() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ]
}
screen_corner_black() { local r g b; read -r r g b <<<"$(convert "$shot" -crop 40x40+0+0 +repage -scale '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)"; [ $((r + g + b)) -lt 6 ]; }
world_map_full_screen() { near 125x25+125+569 87 144 200 20 && near 75x12+1150+844 115 166 107 25; }
full_screen() { window_size 1280 1024 && ! screen_corner_black && world_map_full_screen; }
windowed_again() { window_size 1024 768 && screen_corner_black && world_map; }
xdotool key --clearmodifiers alt+Return
see 20-full-screen 30 "the game in full screen" full_screen
xdotool key --clearmodifiers alt+Return
see 21-windowed 30 "the game in its window again" windowed_again

# The window's close button: the game saves and ends.
"$work/close-window" "$window" || fail "the close message could not be sent"
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
wait_until 60 "the game to end after its close button" game_ended
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || fail "the game ended with code $code after its close button"
say "22-closed: the game ended with code 0"

# The save folder holds the player, with every letter typed, and the win of level 1.
"$build/wf_savedump" "$saves/Users.dat" >"$out/Users.txt" || fail "Users.dat does not read: $(cat "$out/Users.txt")"
grep -q 'player 0 *"Anna"' "$out/Users.txt" || fail "the player is not \"Anna\": $(grep 'player 0' "$out/Users.txt")"
progress="$saves/Save0_5.dat"
[ -f "$progress" ] || fail "no progress save (Save0_5.dat) in the save folder: $(ls "$saves")"
"$build/wf_savedump" "$progress" >"$out/Save0_5.txt" || fail "the progress save does not read"
grep -Eq '^ *highest level +1$' "$out/Save0_5.txt" || fail "the highest level is not 1: $(grep 'highest level' "$out/Save0_5.txt")"
pass="$(awk '$1 == "level" && $2 == "1" && $3 == "pass" { print $5 }' "$out/Save0_5.txt")"
[ -n "$pass" ] && [ "$pass" -ge 0 ] || fail "level 1 is not won in the progress save (pass type '${pass}')"
say "the save folder holds \"Anna\" and level 1 won (pass type $pass)"

# Level 3, where the thief comes: a player who has won levels 1 and 2, tips on, as the automatic player
# leaves its save folder after level 2. Only its saves are used: it fills no pixels (--no-pixels).
"$build/tools/wf_autoplay" --level 2 -j 1 --no-pixels --work "$work/autoplay" --keep >"$work/autoplay.log" 2>&1 ||
  fail "the automatic player did not win level 2: $(tail -3 "$work/autoplay.log")"
saves="$work/saves3"
cp -a "$work/autoplay/level02/saves" "$saves"
log="$build/log.log" # the game's log, in the folder it runs in
start_game "$saves" "$build" "the game's window to appear again"
xdotool windowfocus "$window" 2>/dev/null || true
logo_clicks=0
patience 120
until take 30-main-menu && main_menu; do
  patience_left || fail "the main menu did not come within 120 s of an idle machine (last screenshot $shot)"
  if logo && [ $logo_clicks -lt 10 ]; then
    slow_click 20 20
    logo_clicks=$((logo_clicks + 1))
    sleep 0.5
  fi
  sleep 0.2
done
say "30-main-menu: the main menu of the player of levels 1 and 2"
tap 153 367
see 31-map 60 "the world map" world_map
# Level 3's button, then the question whether to start it.
start_question() { beige_board 100x10+290+412 && ! goals_window; }
tap 126 728
see 32-start-question 30 "the question whether to start level 3" start_question
tap 420 458
# Its clip, skipped, then its goals window.
see 33-clip 60 "the clip before level 3" clip
slow_click 940 730
see 34-goals 60 "level 3's goals window" goals_window
tap 512 458
see 35-level 30 "level 3 in play" in_level
point 1000 760

# The thief comes at 0:40 of the level's clock and hides in a bush; the tip on him holds the day until the
# pointer rests on it. His shirt's colour is his alone on the field: where it shows, he is. The pointer
# waits off the field until the tip's paper shows whole, then rests in its middle until the tip goes on.
thief_seen() { "$work/find-colour" "$window" 50 50 60 0 40 1024 600 >/dev/null; }
wait_until 120 "the thief to come" thief_seen
take 36-thief
say "36-thief: the thief has come"
tips_before="$(grep -c 'Education::NextTip' "$log" || true)"
tip_passed() { [ "$(grep -c 'Education::NextTip' "$log" || true)" -gt "$tips_before" ]; }
# His tip stands left of and above its point at (952, 340): its paper fills (619..939, 209..327).
thief_tip() { near 120x4+720+215 243 232 197 8; }
see 37-thief-tip 60 "the tip on the thief" thief_tip
point 775 268
wait_until 60 "the tip on the thief to go on with the pointer resting on it" tip_passed
say "37-thief-tip: the tip went on with the pointer resting on it"

# The chase: a tap on the middle of his shirt three times a second, until the cage closes (the game logs
# each catch), within a generous bound.
caught_before="$(grep -c 'AddCellTimeFrame' "$log" || true)"
caught() { [ "$(grep -c 'AddCellTimeFrame' "$log" || true)" -gt "$caught_before" ]; }
taps=0
chase_start=$(date +%s%N)
patience 120
until caught; do
  patience_left || { take 38-chase-failed; fail "the cage did not close within 120 s (of an idle machine) of $taps taps"; }
  looked=$(date +%s%N)
  if ! read -r shirt_left shirt_top shirt_right shirt_bottom < <("$work/find-colour" "$window" 50 50 60 0 40 1024 600); then
    sleep 0.1 # behind something, or not yet out: looked for again
    continue
  fi
  tap $(((shirt_left + shirt_right) / 2)) $(((shirt_top + shirt_bottom) / 2))
  taps=$((taps + 1))
  # The next tap a third of a second after this one's look (the looking and tapping take part of it).
  wait_ms=$(((looked + 333333333 - $(date +%s%N)) / 1000000))
  [ "$wait_ms" -le 0 ] || sleep "$(printf '0.%03d' "$wait_ms")"
done
chase_seconds=$((($(date +%s%N) - chase_start) / 1000000000))
take 38-caught
say "38-caught: the cage closed over the thief after $taps taps in $chase_seconds s"
"$work/close-window" "$window" || fail "the close message could not be sent"
wait_until 60 "the game to end after its close button" game_ended
wait "$game_pid" || true
game_pid=""
echo "real-window-test: passed in $(($(date +%s) - started)) s"
