#!/usr/bin/env bash
# Checks the direction of the #include lines of platform/, engine/ and game/; exits 1 on a wrong one.
#   tools/scripts/check-includes.sh [TREE]      TREE: the repository's top (default: this one)
#   tools/scripts/check-includes.sh --self-test plants wrong includes in a copy and expects failures
#
# 1. The layers: platform/ < engine/ < game/. A file includes its own layer and the ones below it.
# 2. The rooms of game/, from the highest to the lowest (game/'s top holds no source: a file there
#    has no room, and the check names it):
#      Entry   the program's entry
#      Shell   the program's shell: the command line, the application, the logo and loading screens
#      Profile the player files
#      Map     the world map and its shop
#      Menu    the main menu with its leaves, mill and butterflies
#      Clip    the story clips
#      GUI     the modal windows
#      Pers    the characters
#      Entity  the field entities
#      Game    the level's services: field, panel, tables, save and load, effects
#      Util    what every room uses: the objects' base, hints, text and save formats
#    A file includes headers of its own room and of the rooms below it. A lower room reaches a higher
#    one only from a source (.cpp), never from a header, and only through a singleton's getter
#    (ALLOWED): no header of a lower room depends on a higher one, so each room can be read, built and
#    changed without those above it.
#
# Files are found by scanning, so moved and new files need no edit here.
set -euo pipefail

order="Entry Shell Profile Map Menu Clip GUI Pers Entity Game Util"

# The singletons' headers a lower room's source may include, each with what the rooms below use it for.
allowed="
game/Shell/RunningGame.h            the running game: the screen in play and the switch to another, the music, the windows, tips and hints it holds
game/Profile/Profile.h              the player in play: his settings, upgrades, progress and best times
game/Clip/ClipGui.h                 the windows that end a level or the game start the story clip
game/GUI/GameGuiManager.h           the windows' registry: the level opens its windows through it
game/GUI/AchievementSystem.h        sales, catches and wins are counted where they happen
game/Pers/PersManager.h             the entities and the level ask for the characters on the field
game/Pers/PersAnimationManager.h    the entities and the level load the characters' animations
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

  plant platform/Planted.h '  #  include <engine/Log/LogManager.h>'
  expect "platform/ including engine/" 1 "platform/Planted.h:2:"
  unplant platform/Planted.h

  # Util is included by every folder: one include back from it closes a circle.
  plant game/Util/Planted.cpp '#include "game/GUI/WindowDialog.h"'
  expect "a circle between Util and GUI" 1 "game/Util/Planted.cpp:2:"
  unplant game/Util/Planted.cpp

  plant game/Game/Planted.h '#include "game/Entity/StoreCellManager.h"'
  expect "a circle between Game and Entity" 1 "game/Game/Planted.h:2:"
  unplant game/Game/Planted.h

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

  plant game/Util/Planted.cpp "$(printf '#include "game/Shell/RunningGame.h"\n// #include "game/GUI/WindowDialog.h"')"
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

roomless=$(find game -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
for file in $roomless; do
  echo "$file: in no room: move it into the room of game/ it belongs to (see the order above)"
done

find platform engine game -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.inl' -o -name '*.cpp' -o -name '*.cc' \) -print0 |
  sort -z |
  { xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](platform|engine|game)/[^">]+[">]' || true; } |
  awk -v roomless="$roomless" -v order="$order" -v allowed="$allowed" '
    function folder(path,    parts, n) {
      n = split(path, parts, "/")
      return n == 2 ? "top" : parts[2]
    }
    BEGIN {
      layer["platform"] = 0; layer["engine"] = 1; layer["game"] = 2
      n = split(order, names, " ")
      for (i = 1; i <= n; i++) rank[names[i]] = n - i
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
      if (from != "game" || to != "game") next
      a = folder(file); b = folder(target)
      if (a == b) next
      if (!(a in rank) || !(b in rank)) {
        printf "%s:%s: includes %s: the folder order in %s does not place game/%s\n", file, number,
          target, "tools/scripts/check-includes.sh", (a in rank) ? b : a
        bad++
        next
      }
      if (rank[b] < rank[a]) next
      if ((target in isAllowed) && file ~ /\.cpp$/) { up++; next }
      printf "%s:%s: includes %s: %s is below %s and %s\n", file, number, target, a, b,
        (target in isAllowed) ? "a header reaches a singleton from below only through its source" : "that header is no singleton'"'"'s"
      bad++
    }
    END {
      if (roomless != "") bad++
      if (bad > 0) {
        printf "check-includes: %d include(s) against the layers or the folder order of game/ (%s, highest first);\n", bad, order
        printf "  include a lower folder, a forward declaration or a small interface instead\n"
        exit 1
      }
      printf "check-includes: the layers and the folders of game/ keep their order (%d sources reach a singleton above them)\n", up
    }
  '
