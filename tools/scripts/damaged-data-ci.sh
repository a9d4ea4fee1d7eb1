#!/usr/bin/env bash
# The damaged-data sweep as CI runs it: half the data files, one kind of damage and one answer to the
# report, all chosen by a seed that changes every day, so that the two halves, the four damages and the
# two answers take turns: every file meets every damage and answer within sixteen days. Each run is held
# to the README's rule for its file's kind (a box asked or only a log line, and the exit code after the
# answer), as the sweep says.
# The seed is printed; WF_DAMAGE_SEED=N repeats a run. Takes the Release build's folder (default
# build/release), which must hold wrenfold and wf_autoplay; further options go to the sweep.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
release="${1:-$top/build/release}"
shift $(($# > 0 ? 1 : 0))
seed="${WF_DAMAGE_SEED:-$(($(date -u +%s) / 86400))}"
damages=(empty half random missing)
answers=(ok cancel)
damage="${damages[$((seed % 4))]}"
answer="${answers[$((seed / 4 % 2))]}"
part="$((seed / 8 % 2))/2"
echo "damaged-data-ci: seed $seed (WF_DAMAGE_SEED=$seed repeats it): half $part of the files $damage," \
  "answered $answer"
started=$(date +%s)
code=0
"$top/tools/scripts/damaged-data-sweep.sh" --build "$release" --damage "$damage" --answer "$answer" \
  --seed "$seed" --part "$part" -j "${WF_DAMAGE_JOBS:-$(nproc)}" --timeout 120 "$@" || code=$?
echo "damaged-data-ci: $(($(date +%s) - started)) s"
exit $code
