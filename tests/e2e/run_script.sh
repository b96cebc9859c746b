#!/usr/bin/env bash
# run_script.sh APP STANDIN WORKDIR SCRIPT [offline]: plays an automation script in the
# headless app against the stand-in (tests/e2e/e2e.sh). With "offline" the stand-in is
# stopped before the app starts, so the app meets a closed port.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e.sh
source "$here/e2e.sh"
e2e_begin "$1" "$2" "$3"
script=$4 mode=${5:-online}
e2e_standin
if [ "$mode" = offline ]; then
  standin_stop
fi
code=0
e2e_app app "$script" || code=$?
[ "$code" -eq 0 ] || e2e_fail "$(basename "$script") ended with $code"
# A normal run prints nothing, and leaves no site icon behind in the temporary folder.
[ ! -s "$WORK/app.out" ] || e2e_fail "$(basename "$script") printed on the console"
left=$(cd "$WORK/data/tmp" 2>/dev/null && ls favicon* 2>/dev/null || true)
[ -z "$left" ] || e2e_fail "$(basename "$script") left icon files: $left"
echo "e2e: $(basename "$script") passed ($mode)"
