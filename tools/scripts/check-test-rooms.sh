#!/usr/bin/env bash
# Checks that the tests are laid out as the code is; exits 1 naming each folder that is not.
#   tools/scripts/check-test-rooms.sh [TREE]      TREE: the repository's top (default: this one)
#   tools/scripts/check-test-rooms.sh --self-test plants stray folders in a copy and expects failures
#
# A test of the code in LAYER/ROOM stands in tests/LAYER/ROOM, for the layers platform, engine, game and
# tools; a room inside a room by its whole path (tests/game/Entity/Shop for game/Entity/Shop). So every
# folder below tests/LAYER names a folder of the code, and a reader finds a class's tests where its room
# is. A test folder whose room was moved or renamed is named, so that its tests follow the code.
# Besides the layers, tests/ holds only the folders below, each not a room of the code:
#   fixtures  the data files the tests read (levels, saves, scripts, golden pictures)
#   support   what every test program links: the test main, the report recorder, shared definitions
#   frame     a test program of its own: it replaces the global operator new to count the allocations of
#             the game's frames, which no other test program may share
# Helpers shared by the tests of several rooms stand in tests/LAYER itself.
set -euo pipefail

layers="platform engine game tools"
others="fixtures support frame"

self_test() {
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  tree="$(mktemp -d)"
  trap 'rm -rf "$tree"' EXIT
  # A small tree of its own, so that the proof does not hang on how the real one stands today. A test
  # folder holds a file: git keeps no empty folder, and the check passes one by.
  for folder in platform/Raster engine/Gui game/Entity/Shop tools/levelgen tests/fixtures/level \
    tests/support tests/frame tests/platform/Raster tests/engine/Gui tests/game/Entity/Shop tests/tools/levelgen; do
    mkdir -p "$tree/$folder"
    touch "$tree/$folder/Planted.cpp"
  done
  touch "$tree/tests/game/SharedFixture.h"
  fails=0

  # expect WHAT CODE [TEXT]: runs the check on the copy; its exit code must be CODE and its output must
  # name TEXT (the planted folder), so that a failure for another reason does not count.
  expect() {
    local what="$1" want="$2" text="${3:-}" got=0
    output="$("$here/check-test-rooms.sh" "$tree" 2>&1)" || got=$?
    if [ "$got" -ne "$want" ] || ! grep -qF -- "$text" <<<"$output"; then
      echo "check-test-rooms self-test: $what: exit code $got, expected $want" >&2
      echo "$output" >&2
      fails=$((fails + 1))
    else
      echo "check-test-rooms self-test: $what: exit code $got as expected"
    fi
  }

  expect "a tree laid out as its code" 0

  # plant FOLDER: a folder of the copy holding one test source; unplant removes it again.
  plant() {
    mkdir -p "$tree/$1"
    touch "$tree/$1/PlantedTest.cpp"
  }
  unplant() { rm -r "${tree:?}/$1"; }

  plant tests/game/Panel
  expect "a test folder of game/ with no room of that name" 1 "tests/game/Panel: no folder game/Panel"
  unplant tests/game/Panel

  plant tests/game/Entity/Queue
  expect "a test folder inside a room with no room of that name" 1 "tests/game/Entity/Queue: no folder game/Entity/Queue"
  unplant tests/game/Entity/Queue

  plant tests/engine/Stray
  expect "a test folder of engine/ with no room of that name" 1 "tests/engine/Stray: no folder engine/Stray"
  unplant tests/engine/Stray

  plant tests/platform/Stray
  expect "a test folder of platform/ with no room of that name" 1 "tests/platform/Stray: no folder platform/Stray"
  unplant tests/platform/Stray

  plant tests/tools/nosuchtool
  expect "a test folder of tools/ with no tool of that name" 1 "tests/tools/nosuchtool: no folder tools/nosuchtool"
  unplant tests/tools/nosuchtool

  plant tests/helpers
  expect "a folder of tests/ that is neither a layer nor a known one" 1 "tests/helpers: neither a layer"
  unplant tests/helpers

  plant tests/game/Entity/Shop/Deeper
  expect "a room's test folder deeper than the room" 1 "tests/game/Entity/Shop/Deeper: no folder game/Entity/Shop/Deeper"
  unplant tests/game/Entity/Shop/Deeper

  mkdir -p "$tree/tests/game/Emptied"
  expect "an empty folder, which git does not keep" 0
  rmdir "$tree/tests/game/Emptied"

  [ "$fails" -eq 0 ]
}

if [ "${1:-}" = "--self-test" ]; then
  self_test
  exit
fi

tree="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$tree"

bad=0
# holds_files FOLDER: whether a file stands in it or below it (git keeps no empty folder: a checkout may
# leave one behind after its files moved).
holds_files() { [ -n "$(find "$1" -type f -print -quit)" ]; }

for folder in $(find tests -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort); do
  holds_files "tests/$folder" || continue
  if ! grep -qw -- "$folder" <<<"$layers $others"; then
    echo "tests/$folder: neither a layer's tests ($layers) nor one of $others: move its tests into the" \
      "room of the code they test"
    bad=$((bad + 1))
  fi
done
for layer in $layers; do
  [ -d "tests/$layer" ] || continue
  while IFS= read -r folder; do
    holds_files "$folder" || continue
    room="${folder#tests/}"
    if [ ! -d "$room" ]; then
      echo "$folder: no folder $room: a test stands in the room of the code it tests (see tools/scripts/check-test-rooms.sh)"
      bad=$((bad + 1))
    fi
  done < <(find "tests/$layer" -mindepth 1 -type d | sort)
done
if [ "$bad" -gt 0 ]; then
  echo "check-test-rooms: $bad folder(s) of tests/ that name no room of the code"
  exit 1
fi
echo "check-test-rooms: every test folder names a room of the code"
