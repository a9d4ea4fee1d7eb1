#!/usr/bin/env bash
# Checks that no two sources of one library define a constant, a type, a function or a variable of the same
# name in their anonymous namespaces (or as file statics). The sanitized and fuzz builds compile a library's sources in
# batches (CMake's unity build), and which sources share a batch changes with the file list: two such
# names in one library are a build that breaks when a file is added or moved. Exits 1 on a name held twice.
#   tools/scripts/check-unity-names.sh [TREE]     TREE: the repository's top (default: this one)
#   tools/scripts/check-unity-names.sh --self-test plants a name twice in a copy and expects a failure
set -euo pipefail

if [ "${1:-}" = "--self-test" ]; then
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  copy="$(mktemp -d)"
  trap 'rm -rf "$copy"' EXIT
  cp -r "$here/../../game" "$copy/"
  "$here/check-unity-names.sh" "$copy" >/dev/null || { echo "check-unity-names self-test: the tree as it is fails" >&2; exit 1; }
  mkdir -p "$copy/game/Util" "$copy/game/GUI"
  printf 'namespace\n{\nconstexpr float kPlantedLimit = 1.0f;\nstruct Planted\n{\n};\nvoid PlantedLog(const char* line)\n{\n}\n} // namespace\nstatic int sPlantedCount = 0;\n' >"$copy/game/Util/PlantedA.cpp"
  printf 'namespace\n{\nconstexpr int kPlantedLimit{2};\nstruct Planted : Base\n{\n};\nstd::vector<int> sPlantedCount;\nvoid PlantedLog(const char* text);\nvoid PlantedLog(const char* text)\n{\n}\n} // namespace\nvoid Planted::PlantedLog()\n{\n}\n' >"$copy/game/GUI/PlantedB.cpp"
  code=0
  output="$("$here/check-unity-names.sh" "$copy" 2>&1)" || code=$?
  for want in "kPlantedLimit is defined at game/GUI/PlantedB.cpp:3" "and at game/Util/PlantedA.cpp:3" \
    "Planted is defined at game/GUI/PlantedB.cpp:4" "and at game/Util/PlantedA.cpp:4" \
    "PlantedLog is defined at game/GUI/PlantedB.cpp:9" "and at game/Util/PlantedA.cpp:7" \
    "sPlantedCount is defined at game/GUI/PlantedB.cpp:7" "and at game/Util/PlantedA.cpp:11"; do
    if [ "$code" -ne 1 ] || ! grep -qF -- "$want" <<<"$output"; then
      echo "check-unity-names self-test: exit code $code, expected 1 and \"$want\":" >&2
      echo "$output" >&2
      exit 1
    fi
  done
  # A declaration ahead of the definition, or a member defined in a source, is no second name.
  if grep -qE "PlantedB.cpp:(8|13)$" <<<"$output"; then
    echo "check-unity-names self-test: a declaration counted as a definition:" >&2
    echo "$output" >&2
    exit 1
  fi
  echo "check-unity-names self-test: a constant, a type, a function and a variable planted twice are named, both places"
  exit 0
fi

tree="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$tree"

# The libraries and test programs built in batches, each a folder of sources (folders joined by "+" build
# one program: the tools' tests join the game's).
libraries="platform engine game tests/engine tests/game+tests/tools tests/frame"

status=0
for library in $libraries; do
  read -ra folders <<<"${library//+/ }"
  [ -d "${folders[0]}" ] || continue
  # Names at the file's top level (not indented): constants named kSomething, classes, structs and
  # enums, and the functions and variables of anonymous namespaces or declared static. A header's names
  # are the class's own or shared on purpose, so sources only.
  find "${folders[@]}" -name '*.cpp' -print0 | sort -z |
    xargs -0 awk '
      FNR == 1 { anonymous = 0; raw = 0 }
      # A raw string (a shader'"'"'s source) is text, not names.
      raw { if ($0 ~ /\)[A-Za-z0-9_]*"/) raw = 0; next }
      /(^|[^A-Za-z0-9_])R"[A-Za-z0-9_]*\(/ {
        rest = $0
        sub(/.*R"[A-Za-z0-9_]*\(/, "", rest)
        if (rest !~ /\)[A-Za-z0-9_]*"/) raw = 1
      }
      /^namespace[ \t]*(\{.*)?$/ { anonymous = 1; next }
      /^\}[ \t]*\/\/[ \t]*namespace[ \t]*$/ { anonymous = 0; next }
      /^(static[ \t]+)?(inline[ \t]+)?(constexpr|const)[ \t].*[ \t*&]k[A-Z][A-Za-z0-9_]*[ \t]*(=|\{|\[)/ {
        name = $0
        sub(/[ \t]*(=|\{|\[).*/, "", name)
        sub(/.*[ \t*&]/, "", name)
        print name "\t" FILENAME ":" FNR
        next
      }
      /^(struct|class|enum( class)?)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*(\{|:|$)/ {
        name = $0
        sub(/^(struct|class|enum( class)?)[ \t]+/, "", name)
        sub(/[ \t]*(\{|:).*/, "", name)
        sub(/[ \t]+$/, "", name)
        print name "\t" FILENAME ":" FNR
        next
      }
      # Functions and variables of an anonymous namespace, or static: "type name" at the top level
      # followed by "(", "=", "{", "[" or ";". A function counts where it is defined, and whatever its
      # parameters: an overload from another source of the batch can take a call meant for this one.
      (anonymous || /^static[ \t]/) && /^[A-Za-z_]/ &&
        !/^(namespace|using|typedef|template|struct|class|enum|union|extern|friend|public|private|protected|return)([^A-Za-z0-9_]|$)/ {
        line = $0
        sub(/[ \t]*\/\/.*/, "", line)
        head = line
        sub(/[(=;{[].*/, "", head)
        if (head == line || head !~ /[A-Za-z0-9_>*&][ \t*&]+[A-Za-z_][A-Za-z0-9_]*[ \t]*$/) next
        name = head
        sub(/[ \t]+$/, "", name)
        sub(/.*[^A-Za-z0-9_]/, "", name)
        # Not a declaration ahead of its definition, a macro (a test'"'"'s TEST) or a member.
        if (substr(line, length(head) + 1) ~ /^\(/ &&
            (line ~ /;[ \t]*$/ || name ~ /^[A-Z][A-Z0-9_]*$/ || head ~ /::[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*$/)) next
        print name "\t" FILENAME ":" FNR
      }' |
    sort -k1,1 -s |
    awk -F '\t' -v library="$library" '
      $1 == last { if (!(last in shown)) { print "check-unity-names: " library ": " last " is defined at " where; shown[last] = 1 }
                   print "  and at " $2; bad = 1 }
      { if ($1 != last) where = $2; last = $1 }
      END { exit bad }' || status=1
done
if [ "$status" -eq 0 ]; then
  echo "check-unity-names: every library names its sources' own constants, types, functions and variables once"
else
  echo "check-unity-names: give each a name of its own, or one home that both sources include" >&2
fi
exit "$status"
