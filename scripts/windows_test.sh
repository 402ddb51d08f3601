#!/usr/bin/env bash
# Builds the Windows program and runs its tests under Wine in a virtual X server:
#   the library stack (scripts/win_stack.sh, cached outside the work tree), the cross build in
#   build-win (the program folder a Windows player copies), the Windows test programs, and the
#   play test of the real program. Content comes from the native build (ORVANTA_NATIVE_BUILD,
#   default build/, built here when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
jobs=${ORVANTA_JOBS:-$(nproc)}
NATIVE=${ORVANTA_NATIVE_BUILD:-$ROOT/build}
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true
# The Windows programs pick their own drivers; the play test needs real ones.
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
if [ ! -f "$NATIVE/data/assets.pak" ] || [ ! -f "$NATIVE/win/orvanta.ico" ]; then
  cmake -S . -B "$NATIVE" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$NATIVE" -j "$jobs"
fi
PREFIX=$(bash scripts/win_stack.sh | tail -1)
# The loopback server of the shared HTTP tests: Debian ships cpp-httplib as a Linux library with a
# declarations-only header, so the Windows tests compile its source package's (patched) whole header.
HTTPLIB=${ORVANTA_WIN_CACHE:-$HOME/.cache/orvanta-win}/httplib-$(dpkg-query -W -f='${Version}' libcpp-httplib-dev)
if [ ! -f "$HTTPLIB/httplib.h" ]; then
  tmp=$(mktemp -d)
  (cd "$tmp" && apt-get source -qq cpp-httplib >/dev/null 2>&1)
  mkdir -p "$HTTPLIB"
  cp "$tmp"/cpp-httplib-*/httplib.h "$HTTPLIB/httplib.h.part" && mv "$HTTPLIB/httplib.h.part" "$HTTPLIB/httplib.h"
  rm -rf "$tmp"
fi
# What the play test needs besides Wine: a virtual screen, a window manager, input and screenshots.
missing=()
for p in xvfb openbox xdotool imagemagick; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

OUT=$ROOT/build-win
cmake -S . -B "$OUT" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DORVANTA_WIN_PREFIX="$PREFIX" -DORVANTA_NATIVE_BUILD="$NATIVE" -DORVANTA_WIN_HTTPLIB="$HTTPLIB" >/dev/null
cmake --build "$OUT" -j "$jobs"

# A fresh Wine prefix and a virtual screen with a window manager for every run.
export WINEPREFIX=$OUT/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
exec 7< <(Xvfb -displayfd 1 -screen 0 2560x1600x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r display <&7
export DISPLAY=:$display
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
openbox >/dev/null 2>&1 &
wm_pid=$!
wineboot -i >/dev/null 2>&1
(cd "$OUT" && ctest --output-on-failure -j "$jobs" --timeout 300)
bash tests/windows/play_test.sh "$OUT"
