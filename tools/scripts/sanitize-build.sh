#!/usr/bin/env bash
# Configures the sanitized build folder (default build/sanitize) the one way test.sh and run-fuzz.sh share,
# then builds the targets given (everything when none is given and --configure-only is not).
#   tools/scripts/sanitize-build.sh [--build DIR] [--configure-only] [TARGET...]
# It is clang's build with AddressSanitizer and UndefinedBehaviorSanitizer and libFuzzer's coverage: the
# same libraries serve the test programs and the save-file fuzzers, so nothing is compiled twice. A folder
# configured otherwise (by an older test.sh, with GCC or without the fuzzers) is made anew.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$top/build/sanitize"
configure_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --configure-only) configure_only=1; shift ;;
    *) break ;;
  esac
done

if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^WF_FUZZ:BOOL=ON$' "$build/CMakeCache.txt"; then
  echo "sanitize-build: $build was configured without the fuzzers; configuring it anew"
  rm -rf "$build"
fi
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWF_SANITIZE=ON \
    -DWF_FUZZ=ON "${launcher[@]}" >/dev/null
fi
[ "$configure_only" -eq 1 ] && exit 0
if [ $# -eq 0 ]; then
  cmake --build "$build"
else
  cmake --build "$build" --target "$@"
fi
