#!/usr/bin/env bash
# growth.sh [BUILD] [COUNT]: whether the app's memory grows over many analyses in one process.
# The real app runs COUNT analyses (default 100) against the stand-in, single domain and
# comparison in turn, each through all seven pages by swipes and back home, on the two paths
# a user's memory is spent on: windowed under Xvfb on iphone5 (2x) and headless painting at
# device pixels (QUILLON_PAINT_HEADLESS) on android-xxhdpi (3x). Prints the resident memory
# after the 10th and the last analysis, read while the app rests on home, and the medians of
# the five readings up to each (one reading wanders by a few megabytes with what the heap
# holds at that moment); the goal is a difference of the medians within 1 MB.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
count=${2:-100}
app=$build/quillon
standin=$build/standin/quillon-standin
# shellcheck source=SCRIPTDIR/measure.sh
source "$here/measure.sh"
measure_begin growth "$standin" "$app"

# The script: the policy, then the analyses. After each one, settled on home, the app writes
# a mark; its memory is read as the mark appears.
domains=(quillon.example example.com lists.test)
{
  echo 'include policy.inc'
  for i in $(seq 1 "$count"); do
    first=${domains[$((i % 3))]}
    second=${domains[$(((i + 1) % 3))]}
    if [ $((i % 2)) -eq 1 ]; then
      [ "$i" -eq 1 ] || { echo 'tapon "Single Domain"'; echo 'wait 500'; }
      echo "type seo $first"
      echo 'submit seo'
    else
      echo 'tapon Comparison'
      echo 'waitfor "Single Domain" 2000'
      echo "type comparison#1 $first"
      echo "type comparison#2 $second"
      echo 'submit comparison#2'
    fi
    echo 'waitfor "SEO 1/4" 30000'
    echo 'wait 1000'
    for page in "SEO 2/4" "SEO 3/4" "SEO 4/4" "Links 1/3" "Links 2/3" "Links 3/3"; do
      echo 'drag 250 300 100 300 200'
      echo "waitfor \"$page\" 10000"
      echo 'wait 1000'
    done
    echo 'tapon @data/icons/home.png'
    echo 'waitfor QUILLON 5000'
    echo 'wait 1500'
    echo "dump $work/mark-$i.json"
  done
  # The last reading, like every other, while the app rests on home: not as it quits.
  echo 'wait 3000'
  echo "dump $work/mark-end.json"
  echo 'quit'
} >"$work/growth.script"
cp "$root/tests/e2e/policy.inc" "$work/"

# run NAME DEVICE FLAGS ENV...: the analyses; prints the memory after the 10th and the last.
run() {
  local name=$1 device=$2 flags=$3
  shift 3
  rm -rf "$work/data" "$work"/mark-*.json && mkdir -p "$work/data"
  (cd "$work" && exec env "$@" "$app" --fast-time --device "$device" --api "$STANDIN_URL" \
    --icon-host "$STANDIN_URL" --ca-file "$STANDIN_CA" --data-dir "$work/data" --script "$work/growth.script" ${flags:+"$flags"}) \
    >"$work/app.out" 2>&1 &
  local pid=$! i=1 rss=()
  while [ "$i" -le "$count" ] && kill -0 "$pid" 2>/dev/null; do
    if [ -e "$work/mark-$i.json" ]; then
      rss[$i]=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
      i=$((i + 1))
    else
      sleep 0.005
    fi
  done
  if ! wait "$pid" || [ "$i" -le "$count" ]; then
    echo "growth: the $name run failed after $((i - 1)) analyses" >&2
    tail -20 "$work/app.out" >&2
    exit 1
  fi
  local at=$((count < 10 ? count : 10))
  local tenth=${rss[$at]} last=${rss[$count]}
  # median FIRST LAST: of the readings after analyses FIRST to LAST.
  median() { for j in $(seq "$(($1 < 1 ? 1 : $1))" "$2"); do echo "${rss[$j]}"; done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
  local m10 m100
  m10=$(median $((at - 4)) "$at")
  m100=$(median $((count - 4)) "$count")
  awk -v n="$name" -v d="$device" -v c="$count" -v a="$tenth" -v b="$last" -v ma="$m10" -v mb="$m100" 'BEGIN {
    printf "%-9s %-15s RSS after the 10th analysis %6.1f MB, after the %dth %6.1f MB; medians of five %6.1f -> %6.1f MB: %+.2f MB (goal within 1 MB)\n",
      n, d, a / 1024, c, b / 1024, ma / 1024, mb / 1024, (mb - ma) / 1024 }'
}
run windowed iphone5 "" DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb
run painting android-xxhdpi --headless QUILLON_PAINT_HEADLESS=1
