#!/usr/bin/env bash
# smoke.sh APP STANDIN WORKDIR: starts the stand-in on a free port with a throw-away
# certificate, runs a tiny script in the headless app against it, and checks that the app
# ends cleanly and leaves a screenshot of the whole device screen and a dump.
set -euo pipefail
app=$1 standin=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/data"
# shellcheck source=../../scripts/standin.sh
source "$here/../../scripts/standin.sh"
trap standin_stop EXIT
standin_start "$standin" "$work"

cat >"$work/smoke.script" <<'SCRIPT'
wait 1500
shot smoke.png
dump smoke.json
quit
SCRIPT

set +e
(cd "$work" && timeout -k 5 60 "$app" --headless --fast-time --device iphone5 --api "$STANDIN_URL" \
   --icon-host "$STANDIN_URL" --ca-file "$STANDIN_CA" --data-dir "$work/data" \
   --script smoke.script) >"$work/app.out" 2>&1
code=$?
set -e
fail() {
  echo "e2e: $*" >&2
  echo "--- app output" >&2; cat "$work/app.out" >&2
  echo "--- stand-in output" >&2; cat "$work/standin.out" >&2 2>/dev/null || true
  exit 1
}
[ "$code" -eq 0 ] || fail "app exited with $code"
png=$work/smoke.png
[ -s "$png" ] || fail "no screenshot"
# PNG signature, then the IHDR width and height as big-endian words.
[ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "smoke.png is not a PNG"
size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
[ "$size" = 640x1136 ] || fail "screenshot is $size, the iphone5 screen is 640x1136"
grep -q '{' "$work/smoke.json" 2>/dev/null || fail "no dump"
echo "e2e: app ran against the stand-in at $STANDIN_URL, screenshot $size"
