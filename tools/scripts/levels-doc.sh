#!/usr/bin/env bash
# docs/levels.md is the series table that wf_levelgen writes from media/levels/series.txt: this checks
# that the file says what the series says, or writes it again.
#
#   tools/scripts/levels-doc.sh WF_LEVELGEN [--write]
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
levelgen="${1:?usage: levels-doc.sh WF_LEVELGEN [--write]}"
doc="$top/docs/levels.md"
table="$("$levelgen" --table "$top/media/levels")"
if [ "${2:-}" = "--write" ]; then
  mkdir -p "$top/docs"
  printf '%s\n' "$table" >"$doc"
  echo "levels-doc: wrote $doc"
  exit 0
fi
if ! diff -u "$doc" <(printf '%s\n' "$table"); then
  echo "levels-doc: docs/levels.md differs from the series; write it with tools/scripts/levels-doc.sh $levelgen --write" >&2
  exit 1
fi
