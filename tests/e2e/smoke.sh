#!/usr/bin/env bash
# smoke.sh APP STANDIN WORKDIR: starts the stand-in on a free port with a throw-away
# certificate, runs a tiny script in the headless app against it, and checks that the app
# ends cleanly and leaves a screenshot of the whole device screen and a dump.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e.sh
source "$here/e2e.sh"
e2e_begin "$1" "$2" "$3"
work=$WORK
e2e_standin

cat >"$work/smoke.script" <<'SCRIPT'
wait 1500
shot smoke.png
dump smoke.json
quit
SCRIPT

code=0
E2E_LIMIT=60 e2e_app app smoke.script || code=$?
fail() { e2e_fail "$@"; }
[ "$code" -eq 0 ] || fail "app exited with $code"
png=$work/smoke.png
[ -s "$png" ] || fail "no screenshot"
# PNG signature, then the IHDR width and height as big-endian words.
[ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "smoke.png is not a PNG"
size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
[ "$size" = 640x1136 ] || fail "screenshot is $size, the iphone5 screen is 640x1136"
grep -q '{' "$work/smoke.json" 2>/dev/null || fail "no dump"
echo "e2e: app ran against the stand-in at $STANDIN_URL, screenshot $size"
