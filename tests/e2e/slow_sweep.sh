#!/usr/bin/env bash
# slow_sweep.sh APP STANDIN WORKDIR CASE...: plays slow.sh for each CASE, MODE:DELAY_MS:OUTCOME
# (e.g. single:6000:loads), all at once, each against a stand-in of its own: the runs mostly
# wait on the network, so together they take about as long as the slowest. Prints each
# run's line in the order given; fails when any run failed.
set -euo pipefail
app=$1 standin=$2 work=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
pids=()
for c in "$@"; do
  IFS=: read -r mode delay outcome <<<"$c"
  "$here/slow.sh" "$app" "$standin" "$work/$mode-$delay" "$mode" "$delay" "$outcome" \
    >"$work/$mode-$delay.result" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed=1
done
for c in "$@"; do
  IFS=: read -r mode delay _ <<<"$c"
  cat "$work/$mode-$delay.result"
done
exit "$failed"
