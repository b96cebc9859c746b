#!/usr/bin/env bash
# faults.sh APP STANDIN WORKDIR CASE single|comparison: the app meets one fault of the web API
# or of the way to it, must say what the loading screen says for it and come back home, and a
# normal analysis right after must reach SEO 1/4 within 10 s.
#   error error200 unavailable notjson truncated silent hang slow: a magic domain of the stand-in
#   refused    nothing listens when the app starts; the stand-in comes up on that port later
#   offline    the stand-in goes away after start-up and comes back
#   untrusted  the stand-in shows a certificate of a CA the app does not know, then the right one
# The script and this runner meet through screenshots: the app writes one, the runner waits
# for the file and changes the world. Every wait is bounded.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e.sh
source "$here/e2e.sh"
e2e_begin "$1" "$2" "$3"
standin=$2 work=$WORK case=$4 mode=$5
mkdir -p "$work/api"

offline="Internet connection appears to be offline."
failed="Something went wrong. Please try again."
case $case in
  slow) domain=slow.test text="SEO 1/4" ;;
  refused|offline|untrusted) domain=quillon.example text=$offline ;;
  *) domain=$case.test text=$failed ;;
esac

# The first start makes the trusted CA; a second one signs the untrusted certificate.
"$here/../../scripts/certs.sh" "$work/trusted"
"$here/../../scripts/certs.sh" "$work/foreign"
start_api() { # DIR CERTS [LISTEN]
  mkdir -p "$1"
  STANDIN_CERTS=$2 STANDIN_LISTEN=${3:-127.0.0.1:0} standin_start "$standin" "$1" --slow 3000 --hang 60000
}
wait_for_file() { # FILE: the app got that far
  local i
  for i in $(seq 1 600); do
    [ -e "$1" ] && return 0
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

case $case in
  refused)
    start_api "$work/api" "$work/trusted"
    standin_stop ;;
  untrusted) start_api "$work/api" "$work/foreign" ;;
  *) start_api "$work/api" "$work/trusted" ;;
esac
port=$STANDIN_PORT
url="https://127.0.0.1:$port"

{
  printf 'include "%s"\nshot ready.png\nwait 1000\n' "$here/policy.inc"
  if [ "$mode" = comparison ]; then
    printf 'tapon Comparison\nwaitfor "Single Domain" 2000\n'
    printf 'type comparison#1 %s\ntype comparison#2 example.org\nsubmit comparison#2\n' "$domain"
  else
    printf 'type seo %s\nsubmit seo\n' "$domain"
  fi
  # A refused connection may turn LOADING into ERROR before a busy machine draws a frame.
  printf 'waitfor "%s" 30000\n' "$text"
  if [ "$case" = slow ]; then
    printf 'wait 1500\nexpect "SEO RANK"\ntapon @data/icons/home.png\n'
  else
    printf 'expect ERROR\n'
  fi
  printf 'shot fault.png\n'
  # Home again, with no trace of the failed analysis: no error, no loading.
  printf 'waitfor QUILLON 5000\nwait 1000\nexpectnot LOADING\nexpectnot ERROR\n'
  if [ "$mode" = comparison ]; then
    printf 'type comparison#1 example.com\ntype comparison#2 example.net\nsubmit comparison#2\n'
  else
    printf 'type seo example.com\nsubmit seo\n'
  fi
  printf 'waitfor "SEO 1/4" 10000\nwaitfor "SEO RANK" 5000\nquit\n'
} >"$work/walk.script"

# Time jumps over the script's idle waits, except where the runner changes the world while the
# app waits: those waits must last.
case $case in refused|offline|untrusted) export E2E_CLOCK= ;; esac
STANDIN_URL=$url STANDIN_CA=$work/trusted/ca.pem E2E_LIMIT=110 e2e_app app "$work/walk.script" &
app_pid=$!

world_ok=1
case $case in
  offline)
    wait_for_file "$work/ready.png" && standin_stop || world_ok=0
    wait_for_file "$work/fault.png" && start_api "$work/api2" "$work/trusted" "127.0.0.1:$port" || world_ok=0 ;;
  refused)
    wait_for_file "$work/fault.png" && start_api "$work/api2" "$work/trusted" "127.0.0.1:$port" || world_ok=0 ;;
  untrusted)
    wait_for_file "$work/fault.png" && standin_stop && start_api "$work/api2" "$work/trusted" "127.0.0.1:$port" \
      || world_ok=0 ;;
esac
set +e
wait "$app_pid"
code=$?
set -e
if [ "$code" -ne 0 ] || [ "$world_ok" -ne 1 ]; then
  echo "--- script" >&2; cat "$work/walk.script" >&2
  e2e_fail "fault $case ($mode) ended with $code"
fi
echo "e2e: fault $case ($mode) passed"
