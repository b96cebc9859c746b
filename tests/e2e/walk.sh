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
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e.sh
source "$here/e2e.sh"
e2e_begin "$1" "$2" "$3"
walk=$4 DEVICE=${5:-iphone5}
DATA=$WORK/data
e2e_standin

fail() { e2e_fail "$(basename "$walk"): $*"; }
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
  E2E_LIMIT=120 e2e_app "$name" "$script" || code=$?
  [ "$code" -eq 0 ] || fail "$name ended with $code"
}
dev() {
  curl -sf --cacert "$STANDIN_CA" "$STANDIN_URL$1"
}
# shellcheck disable=SC1090
source "$walk"
echo "e2e: $(basename "$walk") passed ($runs runs)"
