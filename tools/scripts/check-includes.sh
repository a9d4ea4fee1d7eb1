#!/usr/bin/env bash
# Checks the direction of the #include lines of platform/, engine/ and game/; exits 1 on a wrong one.
#   tools/scripts/check-includes.sh [TREE]      TREE: the repository's top (default: this one)
#   tools/scripts/check-includes.sh --self-test plants wrong includes in a copy and expects failures
#
# 1. The layers: platform/ < engine/ < game/. A file includes its own layer and the ones below it.
# 2. The rooms of platform/, from the highest to the lowest (platform/'s top holds only its CMake list):
#      Sound    sound output: the buffers, the mixer and the speakers (it follows the services' clock)
#      Services the services chosen at start-up, real or headless, and which device draws
#      Gl       the graphics device on OpenGL and its textures
#      Raster   the software device: the rasterizer, its span kernels and worker threads, the frame's
#               damage, the opaque cover and the changes still to show
#      Device   the graphics device's interface and what both devices share: textures and their pixel
#               memory, vertex and index buffers, the matrix, the states and types of a draw
#      Window   the window and its message queue (SDL2, headless), the mouse device, scripted input,
#               the message box and the frame pacer
#      GlApi    OpenGL's entry points and the context on the game's window
#      Input    keys and mouse as the game reads them: key codes and text, the input frame, UTF-8 text
#      Image    picture files: PNG and JPEG decoding and writing
#      System   the operating system's services: clocks, folders, the process, the crash handler, the
#               single instance, the machine's facts and threads
#    A file includes headers of its own room and of the rooms below it, from a header or a source alike:
#    no room of platform/ reaches up.
# 3. The rooms of game/, from the highest to the lowest (game/'s top holds no source: a file there
#    has no room, and the check names it). A room is a folder; a folder inside a room is a room of its
#    own, placed in the order like any other (the check names a folder the order leaves out):
#      Entry             the program's entry
#      Shell             the program's shell: the command line, the application, the logo and loading screens
#      Profile           the player files
#      Map               the world map and its shop
#      Menu              the main menu with its leaves, mill and butterflies
#      Clip              the story clips
#      GUI               the modal windows' registry and the dialogs: goals, statistics, game menu, settings, players
#      GUI/Credits       the credits window and its scrolling pictures and texts
#      GUI/Store         the storehouse and shop window
#      GUI/Reward        the achievements, their windows and the main menu's decorations, and the game's end
#      GUI/Window        what every modal window is built on: its frame, dialog protocol, layouts, text buttons
#      GUI/Board         the world map's progress boards: the rivals' and the companion's
#      Pers              the characters
#      Entity/Shop       the shop, its buyers' queue and the thief's steals from its shelves
#      Entity/Building   the production buildings and their workers
#      Entity/Garden     the garden beds, their plants and the wells
#      Entity/Storehouse the storehouse and the goods cells the shop shares
#      Entity            the field entities' base: the entity, its tasks and manager, the rope, the panel pages
#      Game              the game screen and its level: loading and building it, its goals, save and load,
#                        the panel, the tutorial, effects
#      Game/Field        the field: its grid, objects, scenery and paths
#      Game/Tables       the cost and time tables
#      Game/Backdrop     the level's animated backdrops
#      Util              what every room uses: the objects' base, hints, text and save formats
#    A file includes headers of its own room and of the rooms below it. A lower room reaches a higher
#    one only from a source (.cpp), never from a header, and only through a singleton's getter
#    (ALLOWED): no header of a lower room depends on a higher one, so each room can be read, built and
#    changed without those above it.
#
# Files are found by scanning, so moved and new files need no edit here.
set -euo pipefail

order="Entry Shell Profile Map Menu Clip GUI GUI/Credits GUI/Store GUI/Reward GUI/Window GUI/Board Pers
  Entity/Shop Entity/Building Entity/Garden Entity/Storehouse Entity Game Game/Field Game/Tables Game/Backdrop Util"
platformOrder="Sound Services Gl Raster Device Window GlApi Input Image System"

# The singletons' headers a lower room's source may include, each with what the rooms below use it for.
allowed="
game/Shell/RunningGame.h            the running game: the screen in play and the switch to another, the music, the windows, tips and hints it holds
game/Profile/Profile.h              the player in play: his settings, upgrades, progress and best times
game/Clip/ClipGui.h                 the windows that end a level or the game start the story clip
game/GUI/GameGuiManager.h           the windows' registry: the level, and the windows of GUI's inner rooms, open and close windows through it
game/GUI/Reward/AchievementSystem.h sales, catches and wins are counted where they happen
game/Pers/PersManager.h             the entities and the level ask for the characters on the field
game/Pers/PersAnimationManager.h    the entities and the level load the characters' animations
game/Pers/StandardLevelContent.h    the level builds the game's own entities and characters through its one instance
"

self_test() {
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  tree="$(mktemp -d)"
  trap 'rm -rf "$tree"' EXIT
  cp -r "$here/../../platform" "$here/../../engine" "$here/../../game" "$tree/"
  fails=0

  # expect WHAT CODE [TEXT]: runs the check on the copy; its exit code must be CODE and its output
  # must name TEXT (the planted file), so that a failure for another reason does not count.
  expect() {
    local what="$1" want="$2" text="${3:-}" got=0
    output="$("$here/check-includes.sh" "$tree" 2>&1)" || got=$?
    if [ "$got" -ne "$want" ] || ! grep -qF -- "$text" <<<"$output"; then
      echo "check-includes self-test: $what: exit code $got, expected $want" >&2
      echo "$output" >&2
      fails=$((fails + 1))
    else
      echo "check-includes self-test: $what: exit code $got as expected"
    fi
  }
  # plant FILE LINE: a new file in the copy holding one include.
  plant() {
    mkdir -p "$(dirname "$tree/$1")"
    printf '#pragma once\n%s\n' "$2" >"$tree/$1"
  }
  unplant() { rm -f "$tree/$1"; }

  expect "the tree as it is" 0

  plant engine/Planted.h '#include "game/Shell/RunningGame.h"'
  expect "engine/ including game/" 1 "engine/Planted.h:2: includes game/Shell/RunningGame.h"
  unplant engine/Planted.h

  plant platform/System/Planted.h '  #  include <engine/Log/LogManager.h>'
  expect "platform/ including engine/" 1 "platform/System/Planted.h:2:"
  unplant platform/System/Planted.h

  plant platform/Image/Planted.h '#include "platform/Window/WindowSystem.h"'
  expect "a lower room of platform/ including a higher one" 1 \
    "platform/Image/Planted.h:2: includes platform/Window/WindowSystem.h: Image is below Window"
  unplant platform/Image/Planted.h

  plant platform/Sound/Planted.cpp '#include "platform/System/Clock.h"'
  plant platform/System/Planted.cpp '#include "platform/Services/Services.h"'
  expect "a source of platform/ reaching up to a singleton" 1 "platform/System/Planted.cpp:2:"
  unplant platform/System/Planted.cpp
  expect "a higher room of platform/ including a lower one" 0
  unplant platform/Sound/Planted.cpp

  plant platform/NewRoom/Planted.h '#include "platform/System/Clock.h"'
  expect "a folder of platform/ that the order does not place" 1 "does not place platform/NewRoom"
  unplant platform/NewRoom/Planted.h

  plant platform/Planted.h '#include "platform/System/Clock.h"'
  expect "a header in platform/'s top, in no room" 1 "platform/Planted.h: in no room"
  unplant platform/Planted.h

  # Util is included by every folder: one include back from it closes a circle.
  plant game/Util/Planted.cpp '#include "game/GUI/Window/WindowDialog.h"'
  expect "a circle between Util and GUI" 1 "game/Util/Planted.cpp:2:"
  unplant game/Util/Planted.cpp

  plant game/Game/Planted.h '#include "game/Entity/Storehouse/StoreCellManager.h"'
  expect "a circle between Game and Entity" 1 "game/Game/Planted.h:2:"
  unplant game/Game/Planted.h

  # Rooms inside a room: siblings keep their order, and a room's own folder is a room apart.
  plant game/Entity/Storehouse/Planted.cpp '#include "game/Entity/Shop/EntityShop.h"'
  expect "a circle between two rooms inside one room" 1 "game/Entity/Storehouse/Planted.cpp:2:"
  unplant game/Entity/Storehouse/Planted.cpp

  plant game/Game/Field/Planted.cpp '#include "game/Game/Level.h"'
  expect "a room inside a room including the room around it from below" 1 "game/Game/Field/Planted.cpp:2:"
  unplant game/Game/Field/Planted.cpp

  plant game/Entity/Shop/Queue/Planted.h '#include "game/Entity/Entity.h"'
  expect "a folder inside a room that the order does not place" 1 "does not place game/Entity/Shop/Queue"
  unplant game/Entity/Shop/Queue/Planted.h

  plant game/NewFolder/Planted.h '#include "game/Util/Blank.h"'
  expect "a folder of game/ that the order does not place" 1 "does not place game/NewFolder"
  unplant game/NewFolder/Planted.h

  plant game/Util/Planted.h '#include "game/Shell/RunningGame.h"'
  expect "a singleton's header from a lower room's header" 1 "game/Util/Planted.h:2:"
  unplant game/Util/Planted.h

  # Below the shell the running game is seen through its narrow header, not the whole shell.
  plant game/Util/Planted.cpp '#include "game/Shell/Main.h"'
  expect "the shell's screen manager from a lower room's source" 1 "game/Util/Planted.cpp:2: includes game/Shell/Main.h"
  unplant game/Util/Planted.cpp

  plant game/Planted.cpp '#include "game/Util/Blank.h"'
  expect "a source in game/'s top, in no room" 1 "game/Planted.cpp: in no room"
  unplant game/Planted.cpp

  plant game/Util/Planted.cpp "$(printf '#include "game/Shell/RunningGame.h"\n// #include "game/GUI/Window/WindowDialog.h"')"
  expect "a singleton's header from below, and a commented-out include" 0
  unplant game/Util/Planted.cpp

  [ "$fails" -eq 0 ]
}

if [ "${1:-}" = "--self-test" ]; then
  self_test
  exit
fi

tree="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$tree"

roomless=$(find platform game -maxdepth 1 -type f \( -name '*.h' -o -name '*.inc' -o -name '*.cpp' \) | sort)
for file in $roomless; do
  echo "$file: in no room: move it into the room of ${file%%/*}/ it belongs to (see the order above)"
done

find platform engine game -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.inl' -o -name '*.cpp' -o -name '*.cc' \) -print0 |
  sort -z |
  { xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](platform|engine|game)/[^">]+[">]' || true; } |
  awk -v roomless="$roomless" -v order="$order" -v platformOrder="$platformOrder" -v allowed="$allowed" '
    # The room of a file: its folder below its layer (nested rooms by their whole path).
    function folder(path) {
      sub(/^[^\/]*\//, "", path)
      return sub(/\/[^\/]*$/, "", path) ? path : "top"
    }
    function place(which, list,    names, n, i) {
      n = split(list, names, " ")
      for (i = 1; i <= n; i++) rank[which "/" names[i]] = n - i
    }
    BEGIN {
      layer["platform"] = 0; layer["engine"] = 1; layer["game"] = 2
      place("game", order)
      place("platform", platformOrder)
      gsub(/[[:space:]]+/, " ", order)
      split(allowed, list, "\n")
      for (i in list) if (list[i] != "") { split(list[i], word, " "); isAllowed[word[1]] = 1 }
      bad = 0; up = 0
    }
    {
      file = $0; sub(/:.*/, "", file)
      line = $0; sub(/^[^:]*:/, "", line); number = line; sub(/:.*/, "", number)
      target = line; sub(/^[^<"]*[<"]/, "", target); sub(/[">].*/, "", target)
      from = file; sub(/\/.*/, "", from)
      to = target; sub(/\/.*/, "", to)
      if (layer[to] > layer[from]) {
        printf "%s:%s: includes %s: %s/ is below %s/\n", file, number, target, from, to
        bad++
        next
      }
      if (from != to || from == "engine") next
      a = folder(file); b = folder(target)
      if (a == b) next
      if (!((from "/" a) in rank) || !((from "/" b) in rank)) {
        printf "%s:%s: includes %s: the folder order in %s does not place %s/%s\n", file, number,
          target, "tools/scripts/check-includes.sh", from, ((from "/" a) in rank) ? b : a
        bad++
        next
      }
      if (rank[from "/" b] < rank[from "/" a]) next
      if (from == "game" && (target in isAllowed) && file ~ /\.cpp$/) { up++; next }
      if (from == "platform") why = "no room of platform/ reaches up"
      else if (target in isAllowed) why = "a header reaches a singleton from below only through its source"
      else why = "that header is no singleton'"'"'s"
      printf "%s:%s: includes %s: %s is below %s and %s\n", file, number, target, a, b, why
      bad++
    }
    END {
      if (roomless != "") bad++
      if (bad > 0) {
        printf "check-includes: %d include(s) against the layers or the folder order of platform/ (%s) or game/ (%s), highest first;\n", bad, platformOrder, order
        printf "  include a lower folder, a forward declaration or a small interface instead\n"
        exit 1
      }
      printf "check-includes: the layers and the folders of platform/ and game/ keep their order (%d sources of game/ reach a singleton above them)\n", up
    }
  '
