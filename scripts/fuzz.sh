#!/usr/bin/env bash
# Builds the readers' fuzz targets (clang, AddressSanitizer + UBSan + libFuzzer), replays each seed
# corpus in fuzz/corpus/<target>/ and runs every target for a bounded time.
#   FUZZ_SECONDS  time per target (default 20)       FUZZ_JOBS  targets at once (default 2)
#   FUZZ_BUILD    build folder (default build-fuzz)   FUZZ_ONLY  run these targets only (names, spaces)
#   FUZZ_BUILD_JOBS  compile jobs (default: every core)
# New inputs go to <build>/fuzz-out/<target>/ (the seeds stay as they are); a finding is written
# there as crash-*, timeout-*, leak-* or oom-* and fails the script with the target's log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
jobs=${FUZZ_JOBS:-2}
build=${FUZZ_BUILD:-build-fuzz}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target fuzz_all

targets=${FUZZ_ONLY:-$(ls fuzz/corpus)}
out="$PWD/$build/fuzz-out"
mkdir -p "$out"

run_one() {
  local t=$1 dir="$out/$1"
  mkdir -p "$dir"
  local dict=-dict=fuzz/json.dict
  [ "$t" = png ] && dict=""
  # Replays the seeds, then mutates for the given time; -timeout makes a hang a finding.
  if "$build/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=65536 \
      $dict -print_final_stats=1 -print_funcs=0 -artifact_prefix="$dir/" "$dir" "fuzz/corpus/$t" \
      >"$out/$t.log" 2>&1; then
    echo "fuzz $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$') runs, no findings"
  else
    echo "fuzz $t: FOUND A FAULT (log: $out/$t.log)"
    tail -n 60 "$out/$t.log"
    return 1
  fi
}
export -f run_one
export build out seconds
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one {}'
