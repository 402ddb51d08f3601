#!/usr/bin/env bash
# Installs what the build and the tests need, with apt, when anything is missing.
set -euo pipefail
PKGS=(cmake ninja-build g++ pkg-config ccache
  libsdl2-dev libcairo2-dev libpango1.0-dev libmpg123-dev libcurl4-openssl-dev
  nlohmann-json3-dev libcpp-httplib-dev libgtest-dev libgmock-dev
  fonts-comfortaa fonts-material-design-icons-iconfont lame festival festvox-ru sox gmt gmt-gshhg-low
  xvfb xauth xdotool imagemagick openbox x11-utils ca-certificates clang-14 libclang-rt-14-dev)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
