#!/usr/bin/env bash
# run_script.sh APP STANDIN WORKDIR SCRIPT [offline]: plays an automation script in the
# headless app against the stand-in on a free port with a throw-away certificate. With
# "offline" the stand-in is stopped before the app starts, so the app meets a closed port.
# Every wait is bounded: the app by `timeout`, the stand-in's start by standin.sh, and the
# stand-in is stopped on every way out.
set -euo pipefail
app=$1 standin=$2 work=$3 script=$4 mode=${5:-online}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/data"
# shellcheck source=../../scripts/standin.sh
source "$here/../../scripts/standin.sh"
trap standin_stop EXIT
standin_start "$standin" "$work"
url=$STANDIN_URL
if [ "$mode" = offline ]; then
  standin_stop
fi

# With E2E_WINDOW set the app shows its window, on a virtual display of its own, and checks
# it against a full rendering after every shot.
display=(--headless) wrap=()
if [ -n "${E2E_WINDOW:-}" ]; then
  display=(--check-window)
  wrap=(env QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp")
fi

set +e
(cd "$work" && timeout -k 5 90 "${wrap[@]}" "$app" "${display[@]}" ${E2E_CLOCK---fast-time} --device "${DEVICE:-iphone5}" --api "$url" --icon-host "$url" \
   --ca-file "$STANDIN_CA" --data-dir "$work/data" --script "$script") >"$work/app.out" 2>&1
code=$?
set -e
if [ "$code" -ne 0 ]; then
  echo "e2e: $(basename "$script") ended with $code" >&2
  echo "--- app output" >&2; cat "$work/app.out" >&2
  echo "--- stand-in output" >&2; cat "$work/standin.out" >&2 2>/dev/null || true
  exit 1
fi
# A normal run prints nothing, and leaves no site icon behind in the temporary folder.
if [ -s "$work/app.out" ]; then
  echo "e2e: $(basename "$script") printed on the console:" >&2; cat "$work/app.out" >&2
  exit 1
fi
left=$(cd "$work/data/tmp" 2>/dev/null && ls favicon* 2>/dev/null || true)
if [ -n "$left" ]; then
  echo "e2e: $(basename "$script") left icon files: $left" >&2
  exit 1
fi
echo "e2e: $(basename "$script") passed ($mode)"
