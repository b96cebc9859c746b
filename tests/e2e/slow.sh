#!/usr/bin/env bash
# slow.sh APP STANDIN WORKDIR MODE DELAY_MS OUTCOME: one analysis (MODE single or comparison)
# against a stand-in whose every answer takes DELAY_MS, on the real clock: no --fast-time, so
# the network's time is the app's. OUTCOME "loads" waits for SEO 1/4, "timeout" for the
# loading screen's time-out text. Prints "MODE DELAY_MS OUTCOME MS", MS from the submit to
# the page or text shown (the dumps written just after each), and fails on any other end.
set -euo pipefail
app=$(realpath "$1") standin=$(realpath "$2") work=$3 mode=$4 delay=$5 outcome=$6
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/data"
work=$(realpath "$work")
# shellcheck source=../../scripts/standin.sh
source "$here/../../scripts/standin.sh"
trap standin_stop EXIT
standin_start "$standin" "$work" --delay "$delay"

script=$work/slow.script
{
  # The privacy policy of the first start, read to the end and accepted.
  echo 'waitfor "MOBILE APP PRIVACY POLICY" 10000'
  for _ in 1 2 3 4 5 6 7 8 9 10; do echo 'drag 160 420 160 60 200'; done
  echo 'wait 1500'
  echo 'tapon @data/img/input_agree.png'
  echo 'waitfor QUILLON 5000'
  echo 'wait 1500'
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
  echo "dump $work/submitted.json"
  if [ "$outcome" = loads ]; then
    echo 'waitfor "SEO 1/4" 40000'
    echo "dump $work/shown.json"
    echo 'waitfor "SEO RANK" 5000'
  else
    echo 'waitfor "Something went wrong. Please try again." 40000'
    echo "dump $work/shown.json"
    echo 'expectnot "SEO 1/4"'
  fi
  echo 'quit'
} >"$script"

set +e
(cd "$work" && timeout -k 5 90 "$app" --headless --device iphone5 --api "$STANDIN_URL" --icon-host "$STANDIN_URL" \
   --ca-file "$STANDIN_CA" --data-dir "$work/data" --script "$script") >"$work/app.out" 2>&1
code=$?
set -e
if [ "$code" -ne 0 ] || [ -s "$work/app.out" ]; then
  echo "e2e: $mode with ${delay} ms answers did not end as '$outcome' ($code)" >&2
  cat "$work/app.out" >&2
  exit 1
fi
start=$(stat -c %.3Y "$work/submitted.json")
shown=$(stat -c %.3Y "$work/shown.json")
echo "$mode $delay $outcome $(awk -v a="$start" -v b="$shown" 'BEGIN { printf "%d", (b - a) * 1000 }')"
