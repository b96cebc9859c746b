#!/usr/bin/env bash
# cli.sh APP VERSION WORKDIR: the command line of the app binary: --help and --version end
# at once with 0, a bad flag or value ends with 2 and says why, and every flag of the
# README's table is taken.
set -uo pipefail
app=$1 version=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
fail() { echo "cli: $*" >&2; exit 1; }

out=$("$app" --help 2>&1); code=$?
[ "$code" -eq 0 ] || fail "--help exited with $code"
for flag in --device --environment --headless --script --data-dir --api --icon-host --ca-file --showmem --fast-time --version; do
  grep -q -- "$flag" <<<"$out" || fail "--help does not list $flag"
done
grep -q "^Usage: quillon " <<<"$out" || fail "--help has no usage line: $out"

out=$("$app" --version 2>&1); code=$?
[ "$code" -eq 0 ] || fail "--version exited with $code"
[ "$out" = "quillon $version" ] || fail "--version printed '$out', not 'quillon $version'"

# bad command line | a word of the reason on stderr
while IFS='|' read -r args reason; do
  # shellcheck disable=SC2086
  "$app" $args >"$work/out" 2>"$work/err"; code=$?
  [ "$code" -eq 2 ] || fail "'$args' exited with $code, not 2"
  grep -q -- "$reason" "$work/err" || fail "'$args' did not say '$reason': $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "'$args' wrote to stdout"
done <<'CASES'
--bogus|bogus
--device|Missing value
--device nokia3310|unknown device 'nokia3310'
--environment emulator|unknown environment 'emulator'
--headless stray|unexpected argument 'stray'
CASES

# Every flag at once; the script ends the run at once (the web API port is closed).
printf 'quit\n' >"$work/quit.script"
: >"$work/ca.pem"
(cd "$work" && timeout -k 5 60 "$app" --headless --device android-xxhdpi --environment device \
   --script quit.script --data-dir "$work/data" --api http://127.0.0.1:9 --icon-host http://127.0.0.1:9 \
   --ca-file "$work/ca.pem" --showmem --fast-time) >"$work/run.out" 2>&1
code=$?
[ "$code" -eq 0 ] || fail "a run with every flag exited with $code: $(cat "$work/run.out")"
[ -d "$work/data/documents" ] || fail "--data-dir was not used"
echo "cli: ok"
