# Sourced by scripts that measure the app windowed: an X server of their own.
#   xvfb_start DIR   starts Xvfb on a free display (it names the display once it listens);
#                    sets XVFB_PID and XVFB_DISPLAY
#   xvfb_stop        ends it (and only it)

xvfb_start() {
  local dir=$1
  rm -f "$dir/display"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
  XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$dir/display" ]; then
    echo "xvfb: did not start" >&2
    return 1
  fi
  XVFB_DISPLAY=:$(tr -dc '0-9' <"$dir/display")
}

xvfb_stop() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}
