#!/usr/bin/env bash
# slow.sh APP STANDIN WORKDIR MODE DELAY_MS OUTCOME: one analysis (MODE single or comparison)
# against a stand-in whose every answer takes DELAY_MS, on the real clock: no --fast-time, so
# the network's time is the app's. OUTCOME "loads" waits for SEO 1/4, "timeout" for the
# loading screen's time-out text. Prints "MODE DELAY_MS OUTCOME MS", MS from the submit to
# the page or text shown (the dumps written just after each), and fails on any other end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e.sh
source "$here/e2e.sh"
e2e_begin "$(realpath "$1")" "$(realpath "$2")" "$3"
WORK=$(realpath "$WORK")
mode=$4 delay=$5 outcome=$6
e2e_standin --delay "$delay"

script=$WORK/slow.script
{
  echo "include $here/policy.inc"
  if [ "$mode" = comparison ]; then
    echo 'tapon Comparison'
    echo 'waitfor "Single Domain" 2000'
    echo 'type comparison#1 example.com'
    echo 'type comparison#2 example.org'
    echo 'submit comparison#2'
  else
    echo 'type seo example.com'
    echo 'submit seo'
  fi
  echo "dump $WORK/submitted.json"
  if [ "$outcome" = loads ]; then
    echo 'waitfor "SEO 1/4" 40000'
    echo "dump $WORK/shown.json"
    echo 'waitfor "SEO RANK" 5000'
  else
    echo 'waitfor "Something went wrong. Please try again." 40000'
    echo "dump $WORK/shown.json"
    echo 'expectnot "SEO 1/4"'
  fi
  echo 'quit'
} >"$script"

code=0
E2E_CLOCK= e2e_app app "$script" || code=$?
[ "$code" -eq 0 ] || e2e_fail "$mode with ${delay} ms answers did not end as '$outcome' ($code)"
[ ! -s "$WORK/app.out" ] || e2e_fail "$mode with ${delay} ms answers printed on the console"
start=$(stat -c %.3Y "$WORK/submitted.json")
shown=$(stat -c %.3Y "$WORK/shown.json")
echo "$mode $delay $outcome $(awk -v a="$start" -v b="$shown" 'BEGIN { printf "%d", (b - a) * 1000 }')"
