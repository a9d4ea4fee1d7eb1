#!/usr/bin/env bash
# Checks that each source of engine/ and game/ includes what it uses and nothing it does not use
# (include-what-you-use, Debian's package iwyu); exits 1 on a fault, 2 when it cannot run.
#   tools/scripts/check-includes-used.sh [--fix] [-j N] [BUILD_DIR] [FILE...]
#   tools/scripts/check-includes-used.sh --self-test [BUILD_DIR]
#     BUILD_DIR    a configured build folder holding compile_commands.json (default: build/release)
#     FILE...      only these sources (paths from the repository's top); default: all of engine/ and game/
#     --fix        rewrites the #include lines (and the forward declarations standing for them) as the
#                  check asks, then sorts them with clang-format; run the check again afterwards
#     -j N         files checked at once (default 3)
#     --tree DIR   checks a copy of the sources in DIR (the self-test's)
#     --self-test  plants an unused and a missing include in a copy, expects the check to name both and
#                  --fix to give back the file as it was
#
# Each .cpp is checked with its own compile command, together with its header of the same name; a header
# without a .cpp of its own is checked alone, with the command of a .cpp of its folder.
# tools/scripts/iwyu.imp maps the standard library's and the third-party libraries' inner headers to
# the ones a source includes. An include the tool cannot see the need of (a macro's) keeps a trailing
# "// IWYU pragma: keep" comment.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
top="$repo"
fix=0
self_test=0
jobs=3
build=""
files=()
while [ $# -gt 0 ]; do
  case "$1" in
    --fix) fix=1 ;;
    --self-test) self_test=1 ;;
    --tree) top="$(cd "$2" && pwd)"; shift ;;
    -j) jobs="$2"; shift ;;
    -j*) jobs="${1#-j}" ;;
    -h | --help) sed -n '2,20p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *)
      if [ -z "$build" ] && [ -d "$1" ]; then build="$1"; else files+=("$1"); fi
      ;;
  esac
  shift
done
build="$(cd "${build:-$repo/build/release}" && pwd)"

for tool in include-what-you-use fix_include python3 clang-format; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "check-includes-used: $tool is missing (tools/scripts/install-deps.sh --test installs it)" >&2
    exit 2
  fi
done
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-includes-used: $build/compile_commands.json is missing: configure the build with cmake first" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ "$self_test" -eq 1 ]; then
  # A small source that uses std::string: an unused <map> is planted, and its <string> taken away.
  victim=engine/Render/StartupReport.cpp
  mkdir "$work/tree"
  cp -r "$repo/platform" "$repo/engine" "$repo/game" "$repo/.clang-format" "$work/tree/"
  planted="$work/tree/$victim"
  grep -q '^#include <string>$' "$planted" || { echo "check-includes-used self-test: $victim lost <string>" >&2; exit 1; }
  sed -i 's/^#include <string>$/#include <map>/' "$planted"
  fails=0
  out="$("$here/check-includes-used.sh" --tree "$work/tree" "$build" "$victim" 2>&1)" && code=0 || code=$?
  for want in "$victim: add #include <string>" "remove #include <map>"; do
    if [ "$code" -ne 1 ] || ! grep -qF -- "$want" <<<"$out"; then
      echo "check-includes-used self-test: exit code $code, expected 1 and \"$want\":" >&2
      echo "$out" >&2
      fails=$((fails + 1))
    fi
  done
  "$here/check-includes-used.sh" --tree "$work/tree" --fix "$build" "$victim" >/dev/null
  if ! diff -u "$repo/$victim" "$planted"; then
    echo "check-includes-used self-test: --fix did not give back $victim as it was" >&2
    fails=$((fails + 1))
  fi
  out="$("$here/check-includes-used.sh" --tree "$work/tree" "$build" "$victim" 2>&1)" && code=0 || code=$?
  if [ "$code" -ne 0 ]; then
    echo "check-includes-used self-test: exit code $code after --fix, expected 0:" >&2
    echo "$out" >&2
    fails=$((fails + 1))
  fi
  [ "$fails" -eq 0 ] && echo "check-includes-used self-test: the planted faults are found and mended"
  exit $((fails > 0))
fi

# One line per file to check: the file, then the compile command to check it with.
python3 - "$repo" "$top" "$build/compile_commands.json" "$work/commands" "${files[@]}" <<'PY'
import json, os, re, shlex, sys

repo, top, database, out = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
wanted = set(sys.argv[5:])
commands = {}
for entry in json.load(open(database)):
    own = entry["file"]
    members = [own]
    # A unity batch (the sanitized build's) lends its command to each source it includes.
    if "/Unity/" in own and own.endswith(".cxx") and os.path.exists(own):
        members = re.findall(r'^#include "([^"]+\.cpp)"', open(own).read(), re.M)
    for member in members:
        path = os.path.relpath(member, repo)
        if path.startswith(("engine/", "game/")) and path.endswith(".cpp") and path not in commands:
            commands[path] = (entry["directory"], entry.get("arguments") or shlex.split(entry["command"]), own)

def iwyu_args(command, target, header):
    _, args, own = command
    kept, skip = [], False
    for arg in args[1:]:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-c"):
            skip = arg == "-o"
            continue
        if arg.startswith("-W") or arg == own:
            continue
        # A copy of the sources (--tree) is compiled with its own paths in place of this repository's.
        if arg in (repo, "-I" + repo):
            arg = arg.replace(repo, top)
        kept.append(arg)
    if header:
        kept += ["-x", "c++"]
    return kept + [os.path.join(top, target)]

jobs = []
for path, command in sorted(commands.items()):
    jobs.append((path, command[0], iwyu_args(command, path, False)))
for folder in ("engine", "game"):
    for root, _, names in os.walk(os.path.join(top, folder)):
        for name in sorted(names):
            if not name.endswith(".h"):
                continue
            header = os.path.relpath(os.path.join(root, name), top)
            if header[:-2] + ".cpp" in commands:
                continue
            # Any .cpp of the same folder, else of the nearest folder above, lends its flags.
            base = os.path.dirname(header)
            while True:
                near = sorted(p for p in commands if os.path.dirname(p) == base)
                if near or "/" not in base:
                    break
                base = os.path.dirname(base)
            near = near or sorted(commands)
            jobs.append((header, commands[near[0]][0], iwyu_args(commands[near[0]], header, True)))
with open(out, "w") as f:
    for path, directory, args in jobs:
        if wanted and path not in wanted:
            continue
        f.write("\t".join([path, directory] + args) + "\n")
PY

count="$(wc -l <"$work/commands")"
if [ "$count" -eq 0 ]; then
  echo "check-includes-used: no file of engine/ or game/ to check" >&2
  exit 2
fi

# check LINE: runs the tool on one file; its report goes to a file of its own.
check_one() {
  local line="$1" work="$2" map="$3"
  IFS=$'\t' read -r -a fields <<<"$line"
  local path="${fields[0]}" directory="${fields[1]}"
  local report="$work/report.$(echo "$path" | tr '/' '_')"
  (cd "$directory" && include-what-you-use \
    -Xiwyu --mapping_file="$map" \
    -Xiwyu --quoted_includes_first -Xiwyu --cxx17ns -Xiwyu --max_line_length=200 \
    -Wno-everything "${fields[@]:2}") >"$report" 2>&1 || true
}
export -f check_one
tr '\n' '\0' <"$work/commands" | xargs -0 -P "$jobs" -I{} bash -c 'check_one "$1" "$2" "$3"' _ {} "$work" "$here/iwyu.imp"
cat "$work"/report.* >"$work/all"

# A file is at fault when the tool names lines to add or to remove, or cannot compile it.
python3 - "$top" "$work/all" "$work/faults" "$work/commands" <<'PY'
import os, re, sys

top, report, out, commands = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
faults, section, name = [], None, None
text = open(report, errors="replace").read()
# A file the tool gave no verdict on (it stopped, or crashed) is a fault, never a pass.
for line in open(commands):
    path = line.split("\t", 1)[0]
    full = os.path.join(top, path)
    if "(%s has correct #includes/fwd-decls)" % full not in text and "%s should add these lines:" % full not in text:
        faults.append("%s: the tool gave no verdict" % path)
for line in open(report, errors="replace"):
    line = line.rstrip("\n")
    m = re.match(r"^(\S+) should (add|remove) these lines:$", line)
    if m:
        name, section = os.path.relpath(m.group(1), top), m.group(2)
        continue
    if line.startswith("The full include-list") or line == "---" or line == "":
        section = None
        continue
    if re.search(r"\berror:", line):
        faults.append(line)
        continue
    if section and not name.startswith(("engine/", "game/")):
        continue
    if section == "add":
        faults.append("%s: add %s" % (name, line.split("//")[0].strip()))
    elif section == "remove":
        m = re.match(r"^- (.*?)\s*// lines (\d+)", line)
        faults.append("%s:%s: remove %s" % (name, m.group(2), m.group(1)) if m else "%s: %s" % (name, line))
open(out, "w").write("".join(f + "\n" for f in faults))
PY

if [ "$fix" -eq 1 ]; then
  (cd "$top" && fix_include --nosafe_headers --nocomments --only_re='^'"$top"'/(engine|game)/' \
    <"$work/all" >"$work/fixed" 2>&1) || true
  changed="$(sed -n "s/^>>> Fixing #includes in '\\(.*\\)'\$/\\1/p" "$work/fixed" | sort -u)"
  if [ -n "$changed" ]; then
    (cd "$top" && clang-format -i $changed)
    echo "check-includes-used: rewrote the includes of $(wc -w <<<"$changed") file(s); run the check again"
  else
    echo "check-includes-used: nothing to rewrite"
  fi
  exit 0
fi

if [ -s "$work/faults" ]; then
  cat "$work/faults"
  echo "check-includes-used: $(cut -d: -f1 "$work/faults" | sort -u | wc -l) file(s) include what they do not use or miss what they use;"
  echo "  tools/scripts/check-includes-used.sh --fix $build rewrites them"
  exit 1
fi
echo "check-includes-used: each of $count file(s) of engine/ and game/ includes what it uses and nothing more"
