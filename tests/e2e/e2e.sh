# Sourced by the end-to-end runners: a work folder of their own, the stand-in on loopback
# with a throw-away certificate, and the app played headless against it. Every wait is
# bounded: the app by `timeout`, the stand-in's start by standin.sh, and the stand-in is
# stopped on every way out.
#   e2e_begin APP STANDIN WORK      empties WORK and makes WORK/data (the app's documents)
#   e2e_standin [FLAG...]           starts the stand-in in WORK; sets STANDIN_URL, STANDIN_CA
#   e2e_app NAME SCRIPT [FLAG...]   plays SCRIPT from WORK against the stand-in, data in
#                                   WORK/data, output in WORK/NAME.out, for at most E2E_LIMIT
#                                   seconds (default 90); with --fast-time unless E2E_CLOCK is
#                                   set (empty: real time); headless unless E2E_WINDOW is set;
#                                   returns the app's exit code
#   e2e_fail MESSAGE                says why, shows every output of WORK, ends with 1
e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/standin.sh
source "$e2e_here/../../scripts/standin.sh"

e2e_begin() {
  E2E_APP=$1 E2E_STANDIN=$2 WORK=$3
  rm -rf "$WORK"
  mkdir -p "$WORK/data"
  trap standin_stop EXIT
}

e2e_standin() {
  standin_start "$E2E_STANDIN" "$WORK" "$@"
}

e2e_app() {
  local name=$1 script=$2
  shift 2
  # With E2E_WINDOW set the app shows its window, on a virtual display of its own (xvfb-run
  # takes a free number), and checks it against a full rendering after every shot.
  local display=(--headless) wrap=()
  if [ -n "${E2E_WINDOW:-}" ]; then
    display=(--check-window)
    # The X keyboard library hands strndup names that end at their length rather than at a
    # zero, which the sanitizer's strict string checks read past.
    wrap=(env QT_QPA_PLATFORM=xcb ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0}
          xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp")
  fi
  local code=0
  (cd "$WORK" && timeout -k 5 "${E2E_LIMIT:-90}" "${wrap[@]}" "$E2E_APP" "${display[@]}" ${E2E_CLOCK---fast-time} \
     --device "${DEVICE:-iphone5}" --api "$STANDIN_URL" --icon-host "$STANDIN_URL" --ca-file "$STANDIN_CA" \
     --data-dir "$WORK/data" --script "$script" "$@") >"$WORK/$name.out" 2>&1 || code=$?
  return "$code"
}

e2e_fail() {
  echo "e2e: $*" >&2
  local f
  for f in "$WORK"/*.out; do
    [ -e "$f" ] || continue
    echo "--- $(basename "$f")" >&2
    cat "$f" >&2
  done
  exit 1
}
