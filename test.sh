#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, then an AddressSanitizer + UBSan build.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
# Fresh clones in other folders still hit the compiler cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300)
bash scripts/windows_test.sh  # the Windows program, cross-built and tested under Wine

# The sanitizer build takes the content the first build generated instead of making it again.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=ON \
  -DORVANTA_CONTENT_FROM="$PWD/build/data" >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j "$jobs" --timeout 600)
bash scripts/fuzz.sh
