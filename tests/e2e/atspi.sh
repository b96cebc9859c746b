#!/usr/bin/env bash
# atspi.sh APP STANDIN WORKDIR: the app in a real window on an X display of its own, with a
# private session bus and the accessibility bus on it, read and driven by a screen reader's
# client library (atspi_reader.py) through accessible actions alone. Every wait is polled
# against a deadline; the display, the buses and the stand-in are ended on every way out.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e.sh
source "$here/e2e.sh"
# shellcheck source=../../scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"
# The app runs from the work folder: every path is made whole first.
e2e_begin "$(realpath "$1")" "$(realpath "$2")" "$(realpath -m "$3")"
# The client library comes with the system's Python, not with one a user put first.
python=${ATSPI_PYTHON:-/usr/bin/python3}

BUS_PID= APP_PID= READER_PID=
teardown() {
  local pid
  for pid in $READER_PID $APP_PID; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  # The session bus leads a process group of its own: the accessibility bus launcher it
  # started, the accessibility bus and its registry end with it.
  if [ -n "$BUS_PID" ]; then
    kill -- "-$BUS_PID" 2>/dev/null || true
    wait "$BUS_PID" 2>/dev/null || true
  fi
  xvfb_stop
  standin_stop
}
trap teardown EXIT

# Polls COMMAND every 50 ms for at most SECONDS.
until_true() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}

e2e_standin
xvfb_start "$WORK" || e2e_fail "no X display"
export DISPLAY=$XVFB_DISPLAY

# Sockets, settings and caches of the buses stay in the work folder.
mkdir -p -m 700 "$WORK/run" "$WORK/home"
export XDG_RUNTIME_DIR=$WORK/run HOME=$WORK/home GSETTINGS_BACKEND=memory
setsid dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$WORK/bus" >"$WORK/bus.out" 2>&1 &
BUS_PID=$!
until_true 10 test -s "$WORK/bus" || e2e_fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
export DBUS_SESSION_BUS_ADDRESS
# Turning accessibility on starts the accessibility bus (its launcher is activated on the
# session bus); a toolkit that starts later reads IsEnabled and joins it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null \
  || e2e_fail "no accessibility bus launcher on the session bus"
until_true 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  || e2e_fail "the accessibility bus gave no address"

# The reader listens before the app starts, as a screen reader does.
timeout -k 5 "${E2E_LIMIT:-60}" "$python" "$here/atspi_reader.py" --ready "$WORK/listening" >"$WORK/reader.out" 2>&1 &
READER_PID=$!
until_true 10 test -s "$WORK/listening" || e2e_fail "the reader did not start"

# The X keyboard library hands strndup names that end at their length rather than at a
# zero, which the sanitizer's strict string checks read past.
(cd "$WORK" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
   ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0} \
   timeout -k 5 "${E2E_LIMIT:-60}" "$E2E_APP" --device "${DEVICE:-iphone5}" --api "$STANDIN_URL" \
   --icon-host "$STANDIN_URL" --ca-file "$STANDIN_CA" --data-dir "$WORK/data") >"$WORK/app.out" 2>&1 &
APP_PID=$!

code=0
wait "$READER_PID" || code=$?
READER_PID=
[ "$code" -eq 0 ] || e2e_fail "the reader ended with $code"
# The reader closed the window: the app ends by itself, as after a user's close.
code=0
wait "$APP_PID" || code=$?
APP_PID=
[ "$code" -eq 0 ] || e2e_fail "the app ended with $code after its window was closed"
# A normal run prints nothing (a sanitizer's report, Qt's complaints about the bridge).
[ ! -s "$WORK/app.out" ] || e2e_fail "the app printed on the console"
cat "$WORK/reader.out"
