#!/usr/bin/env bash
# walk.sh APP STANDIN WORKDIR WALK [DEVICE]: a walk of several app runs against one stand-in
# and one data folder, so that a run sees what the one before it saved. WALK is a bash
# file run here with these at hand:
#   play SCRIPT [NAME]  plays an automation script (a file, or "-" for standard input) in a
#                       fresh headless app; fails the walk when the script fails
#   dev PATH            GET of a development endpoint of the stand-in (prints the body)
#   fail MESSAGE        ends the walk as failed, with the outputs
# and $WORK (the walk's folder), $DATA (the app's data folder), $STANDIN_URL.
set -euo pipefail
app=$1 standin=$2 WORK=$3 walk=$4 device=${5:-iphone5}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$WORK"
DATA=$WORK/data
mkdir -p "$DATA"
# shellcheck source=../../scripts/standin.sh
source "$here/../../scripts/standin.sh"
trap standin_stop EXIT
standin_start "$standin" "$WORK"

fail() {
  echo "e2e: $(basename "$walk"): $*" >&2
  for f in "$WORK"/*.out; do echo "--- $f" >&2; cat "$f" >&2; done
  exit 1
}
runs=0
play() {
  local script=$1 name=${2:-}
  runs=$((runs + 1))
  [ -n "$name" ] || name=run$runs
  if [ "$script" = - ]; then
    script=$WORK/$name.script
    cat >"$script"
  fi
  local code=0
  (cd "$WORK" && timeout -k 5 120 "$app" --headless ${E2E_CLOCK---fast-time} --device "$device" --api "$STANDIN_URL" \
     --icon-host "$STANDIN_URL" --ca-file "$STANDIN_CA" --data-dir "$DATA" --script "$script") \
     >"$WORK/$name.out" 2>&1 || code=$?
  [ "$code" -eq 0 ] || fail "$name ended with $code"
}
dev() {
  curl -sf --cacert "$STANDIN_CA" "$STANDIN_URL$1"
}
# shellcheck disable=SC1090
source "$walk"
echo "e2e: $(basename "$walk") passed ($runs runs)"
