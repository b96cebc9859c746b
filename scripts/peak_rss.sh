#!/usr/bin/env bash
# peak_rss.sh [BUILD]: the peak resident memory of the real app walking two domains through
# all seven analysis pages in comparison against the stand-in (the end-to-end comparison
# walk), on iphone5 (2x) and android-xxhdpi (3x), on the paths a user's memory is spent on,
# each beside a bare Qt Widgets window measured in the same run on the same platform:
#   windowed   the simulator window under Xvfb (the window at most 900 pixels high), beside a
#              bare window of the window's size under the same X server
#   painting   headless, the screen painted at device pixels whenever it changed
#              (QUILLON_PAINT_HEADLESS), beside a bare window of the device's size, offscreen
#   headless   headless without painting, for comparison with older figures
# Prints each in MB; the goal for the app is 60 MB or less windowed and painting.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
app=$build/quillon
standin=$build/standin/quillon-standin
bare=$build/bench/bench_bare_window
# shellcheck source=SCRIPTDIR/measure.sh
source "$here/measure.sh"
measure_begin peak_rss "$standin" "$app" "$bare"
display=$XVFB_DISPLAY

mb() { tail -1 "$1" | awk '{ printf "%.1f", $1 / 1024 }'; }
# walk NAME ENV... -- FLAGS...: the walk with GNU time's %M (the largest resident set, in KB).
walk() {
  local name=$1
  shift
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  rm -rf "$work/data" && mkdir -p "$work/data"
  (cd "$work" && env "${env[@]}" /usr/bin/time -o "$work/$name.rss" -f %M timeout -k 5 180 "$app" --fast-time \
    --device "$device" --api "$STANDIN_URL" --icon-host "$STANDIN_URL" --ca-file "$STANDIN_CA" \
    --data-dir "$work/data" --script "$root/tests/e2e/lists_comparison.script" "$@") >"$work/app.out" 2>&1 || {
    echo "peak_rss: the $name walk failed on $device" >&2
    cat "$work/app.out" >&2
    exit 1
  }
}
# bare NAME ENV... -- W H: the bare window, ended a second after it started.
bare() {
  local name=$1
  shift
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  env "${env[@]}" /usr/bin/time -o "$work/$name.rss" -f %M timeout 1 "$bare" "$1" "$2" >/dev/null 2>&1 || true
}
for skin in "iphone5 640 1136" "android-xxhdpi 1080 1920"; do
  read -r device w h <<<"$skin"
  # The simulator's window: the device at most 900 pixels high.
  read -r ww wh <<<"$(awk -v w="$w" -v h="$h" 'BEGIN { s = h > 900 ? 900 / h : 1; printf "%d %d", w * s + 0.5, h * s + 0.5 }')"
  walk windowed DISPLAY="$display" QT_QPA_PLATFORM=xcb -- 
  bare bare-windowed DISPLAY="$display" QT_QPA_PLATFORM=xcb -- "$ww" "$wh"
  walk painting QUILLON_PAINT_HEADLESS=1 -- --headless
  bare bare-offscreen QT_QPA_PLATFORM=offscreen -- "$w" "$h"
  walk headless -- --headless
  printf '%-15s windowed %5s MB (bare window %sx%s under Xvfb %5s MB)   painting %5s MB (bare offscreen %sx%s %5s MB)   headless %5s MB   goal <= 60\n' \
    "$device" "$(mb "$work/windowed.rss")" "$ww" "$wh" "$(mb "$work/bare-windowed.rss")" \
    "$(mb "$work/painting.rss")" "$w" "$h" "$(mb "$work/bare-offscreen.rss")" "$(mb "$work/headless.rss")"
done
