#!/usr/bin/env bash
# Configures the Release build folder (default build/release) the one way run.sh, test.sh and the
# scripts share, then builds the targets given. Whoever comes first configures it; the others find it
# as they want it, so none rebuilds what another already built.
#   tools/scripts/release-build.sh [--build DIR] [-j N] TARGET...
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$top/build/release"
jobs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    -j) jobs=(-j "$2"); shift 2 ;;
    *) break ;;
  esac
done

# The tests' targets are configured too (not built unless asked for): test.sh builds its helpers for the
# kill test in this folder. A folder configured without them by an older run.sh is configured again.
if [ ! -f "$build/build.ninja" ] || ! grep -q '^WF_BUILD_TESTS:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWF_BUILD_TESTS=ON "${launcher[@]}" >/dev/null
fi
[ $# -eq 0 ] || cmake --build "$build" "${jobs[@]}" --target "$@"
