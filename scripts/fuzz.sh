#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS]: builds the libFuzzer targets of tests/fuzz with clang into
# build-fuzz/ and runs each for SECONDS (default 60), starting from the seeds (the golden
# answers of tests/data/prepare, what quillon-fuzz-seeds writes, the kept cases) and from
# what earlier runs found (build-fuzz/corpus/). An input that crashes a target or breaks
# one of its checks is kept in tests/fuzz/cases/NAME/, where the normal build's ctest case
# fuzz_replay_NAME replays it; the script then ends with 1. FUZZ_JOBS: build jobs (nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
case $seconds in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac
targets=(interpreter persistence input kept csv)
dir=build-fuzz

./scripts/setup.sh
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_FUZZ=ON >/dev/null
fi
cmake --build "$dir" -j "${FUZZ_JOBS:-$(nproc)}" --target quillon-fuzz-seeds "${targets[@]/#/fuzz_}"

seeds=$dir/seeds
rm -rf "$seeds"
QT_QPA_PLATFORM=offscreen "$dir/tests/fuzz/quillon-fuzz-seeds" "$seeds"
# A golden answer NAME.CALL[.SETUP].ref names the call and the state its NAME.json meets.
for ref in tests/data/prepare/*.ref; do
  base=$(basename "$ref" .ref)
  IFS=. read -r file call setup <<<"$base"
  { printf '%s %s\n' "$call" "${setup:-0}"; cat "tests/data/prepare/$file.json"; } >"$seeds/interpreter/golden-$base"
done

export QT_QPA_PLATFORM=offscreen
# libFuzzer has LeakSanitizer check each input that frees less than it took; a report
# fails the run. The leak tracer's dynamic TLS fault and the library leaks are ./test's.
export ASAN_OPTIONS=intercept_tls_get_addr=0:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
found=()
for t in "${targets[@]}"; do
  cases=tests/fuzz/cases/$t
  corpus=$dir/corpus/$t
  mkdir -p "$cases" "$corpus" "$seeds/$t"
  log=$dir/fuzz-$t.log
  echo "fuzz: $t for ${seconds}s"
  before=$(find "$cases" -type f | wc -l)
  status=0
  "$dir/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$cases/" "$corpus" "$seeds/$t" "$cases" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  echo "fuzz: $t: ${runs:-?} runs, corpus $(find "$corpus" -type f | wc -l) inputs"
  if [ "$status" -ne 0 ] || [ "$(find "$cases" -type f | wc -l)" -ne "$before" ]; then
    grep -E 'ERROR|fuzz check failed|runtime error|Test unit written' "$log" | head -n 20 >&2 || true
    found+=("$t")
  fi
done
if [ ${#found[@]} -gt 0 ]; then
  echo "fuzz: found inputs in ${found[*]} (kept in tests/fuzz/cases/, logs in $dir/fuzz-*.log)" >&2
  exit 1
fi
