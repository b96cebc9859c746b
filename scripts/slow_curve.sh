#!/usr/bin/env bash
# scripts/slow_curve.sh [APP] [STANDIN]: how long SEO 1/4 takes to show when every answer of
# the stand-in takes 1, 3, 4.5, 6, 8 and 12 s, single and comparison, on the real clock (no
# --fast-time). One line per run: mode, answer time, outcome (loads, or timeout: the loading
# screen's time-out text), milliseconds from the submit. APP defaults to build/quillon.
set -euo pipefail
cd "$(dirname "$0")/.."
app=${1:-build/quillon} standin=${2:-build/standin/quillon-standin}
work=${SLOW_CURVE_DIR:-build/slow_curve}
rm -rf "$work"
delays=(1000 3000 4500 6000 8000 12000)
# The outcome to wait for first: a page's calls (11 single, 22 in a comparison) all go out at
# once, so a page loads while an answer takes less than its limit, less the start.
guess() {
  local mode=$1 delay=$2 limit=18000
  [ "$mode" = comparison ] && limit=22000
  if [ "$delay" -lt "$limit" ]; then echo loads; else echo timeout; fi
}
cases=()
for mode in single comparison; do
  for d in "${delays[@]}"; do cases+=("$mode:$d:$(guess "$mode" "$d")"); done
done
tests/e2e/slow_sweep.sh "$app" "$standin" "$work" "${cases[@]}" >"$work.out" 2>&1 || true
# A run that ended the other way is played again waiting for that.
for c in "${cases[@]}"; do
  IFS=: read -r mode d outcome <<<"$c"
  if ! grep -q "^$mode $d " "$work/$mode-$d.result"; then
    other=loads
    [ "$outcome" = loads ] && other=timeout
    tests/e2e/slow.sh "$app" "$standin" "$work/$mode-$d" "$mode" "$d" "$other" >"$work/$mode-$d.result" 2>&1 || true
  fi
  grep "^$mode $d " "$work/$mode-$d.result" || echo "$mode $d failed: see $work/$mode-$d.result"
done
