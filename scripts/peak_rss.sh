#!/usr/bin/env bash
# peak_rss.sh [BUILD]: the peak resident memory of the real app, headless, walking two
# domains through all seven analysis pages in comparison against the stand-in (the
# end-to-end comparison walk), beside a bare Qt Widgets window of the same size on the same
# platform, on iphone5 (2x) and android-xxhdpi (3x). Prints both in MB; the goal for the app
# is 60 MB or less.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
app=$build/quillon
standin=$build/standin/quillon-standin
bare=$build/bench/bench_bare_window
for bin in "$app" "$standin" "$bare"; do
  [ -x "$bin" ] || { echo "peak_rss: $bin is not built" >&2; exit 2; }
done
work=$(mktemp -d)
# shellcheck source=SCRIPTDIR/standin.sh
source "$here/standin.sh"
trap 'standin_stop; rm -rf "$work"' EXIT
standin_start "$standin" "$work"

mb() { tail -1 "$1" | awk '{ printf "%.1f", $1 / 1024 }'; }
# GNU time's %M: the largest resident set of the process, in kilobytes.
for skin in "iphone5 640 1136" "android-xxhdpi 1080 1920"; do
  read -r device w h <<<"$skin"
  rm -rf "$work/data" && mkdir -p "$work/data"
  (cd "$work" && /usr/bin/time -o "$work/app.rss" -f %M timeout -k 5 120 "$app" --headless --fast-time \
    --device "$device" --api "$STANDIN_URL" --icon-host "$STANDIN_URL" --ca-file "$STANDIN_CA" \
    --data-dir "$work/data" --script "$root/tests/e2e/lists_comparison.script") >"$work/app.out" 2>&1 || {
    echo "peak_rss: the walk failed on $device" >&2
    cat "$work/app.out" >&2
    exit 1
  }
  # The bare window paints and waits; it is ended after a second.
  QT_QPA_PLATFORM=offscreen /usr/bin/time -o "$work/bare.rss" -f %M timeout 1 "$bare" "$w" "$h" >/dev/null 2>&1 || true
  printf '%-15s app through all seven pages in comparison: %5s MB (goal <= 60)   bare Qt window %sx%s: %5s MB\n' \
    "$device" "$(mb "$work/app.rss")" "$w" "$h" "$(mb "$work/bare.rss")"
done
