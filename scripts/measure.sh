# Sourced by the scripts that measure the real app (peak_rss.sh, growth.sh):
#   measure_begin NAME STANDIN BINARY...
#       fails with 2 unless STANDIN, every BINARY and Xvfb are there, makes the work folder $work, starts
#       STANDIN in it (STANDIN_URL, ...) and an X display (XVFB_DISPLAY); both end, and $work
#       goes, when the script ends
here_measure=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=SCRIPTDIR/standin.sh
source "$here_measure/standin.sh"
# shellcheck source=SCRIPTDIR/xvfb.sh
source "$here_measure/xvfb.sh"

measure_begin() {
  local name=$1 standin=$2 bin
  shift
  for bin in "$@" /usr/bin/Xvfb; do
    [ -x "$bin" ] || { echo "$name: $bin is not built or installed" >&2; exit 2; }
  done
  work=$(mktemp -d)
  trap 'standin_stop; xvfb_stop; rm -rf "$work"' EXIT
  standin_start "$standin" "$work"
  xvfb_start "$work"
}
