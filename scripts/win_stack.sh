#!/usr/bin/env bash
# Builds the Windows library stack (64-bit, mingw-w64) from the upstream tarballs of Debian's source
# packages, once per machine, into a cache outside the work tree:
#   ${ORVANTA_WIN_CACHE:-~/.cache/orvanta-win}/<key>/prefix
# The key is a hash of this script, the toolchain file, the compiler and the source versions, so a
# change to any of them builds a new stack. The last line printed is the prefix.
# Environment: ORVANTA_WIN_JOBS (default 4) parallel jobs in all.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/.." && pwd)
TOOLCHAIN=$ROOT/cmake/mingw-w64.cmake
CACHE_ROOT=${ORVANTA_WIN_CACHE:-$HOME/.cache/orvanta-win}
JOBS=${ORVANTA_WIN_JOBS:-4}
HOST=x86_64-w64-mingw32
SRC_PKGS=(libpng1.6 expat freetype fribidi libffi pcre2 glib2.0 pixman fontconfig cairo harfbuzz
  pango1.0 libsdl2 mpg123 curl)

log() { echo "[win_stack] $*" >&2; }

# --- tools -------------------------------------------------------------------------------------
APT_PKGS=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-tools libz-mingw-w64-dev wine64 wine meson ninja-build cmake dpkg-dev pkg-config gperf
  python3 xz-utils bzip2 make nlohmann-json3-dev libcpp-httplib-dev googletest)
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
missing=()
for p in "${APT_PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  # The source packages come from the mirrors the machine already uses for its binary packages.
  log "adding deb-src entries"
  src=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -q 'debian' "$f" && sed 's/^Types: deb$/Types: deb-src/' "$f" >>"$src" && echo >>"$src"
  done
  if [ -s "$src" ]; then
    $SUDO install -m 644 "$src" /etc/apt/sources.list.d/orvanta-src.sources
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/orvanta-src.list >/dev/null
  fi
  rm -f "$src"
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ -n "${need_update:-}" ]; then
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  log "installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}" >&2
fi

# --- cache key ---------------------------------------------------------------------------------
uris=$(cd /tmp && apt-get source --print-uris "${SRC_PKGS[@]}" 2>/dev/null | grep -o "'[^']*\.orig[^']*' [^ ]*\.orig[^ ]*" || true)
tarballs=$(printf '%s\n' "$uris" | awk '{print $2}' | grep -v '\.asc$' | sort)
[ -n "$tarballs" ] || { log "no source packages found (is a deb-src entry configured?)"; exit 1; }
KEY=$( { cat "$0" "$TOOLCHAIN"; echo "$tarballs"; $HOST-gcc-posix --version | head -1; } | sha256sum | cut -c1-16)
BASE=$CACHE_ROOT/$KEY
P=$BASE/prefix
if [ -f "$BASE/ok" ]; then
  echo "$P"
  exit 0
fi
mkdir -p "$CACHE_ROOT"
exec 9>"$CACHE_ROOT/lock"
log "waiting for the stack lock"
flock 9
if [ -f "$BASE/ok" ]; then
  echo "$P"
  exit 0
fi
log "building the stack into $P"
START=$(date +%s)
W=$BASE/work
mkdir -p "$W/src" "$W/logs" "$W/bin" "$W/stamps" "$P"

# --- sources: the upstream tarballs of the source packages -------------------------------------
[ -f "$W/stamps/sources" ] || (cd "$W/src" && printf '%s\n' "$uris" | grep -v -e '\.asc' -e 'orig-' | while read -r url name; do
  url=${url//\'/}
  curl -fsSL --retry 3 -o "$name" "$url"
done && touch "$W/stamps/sources")
unpack() {  # unpack <package> -> prints the source folder
  local t
  t=$(ls "$W/src/$1"_*.orig.tar.* | grep -v -e '\.asc$' -e 'orig-' | head -1)
  local d=$W/src/$1.d
  if [ ! -d "$d" ]; then
    mkdir -p "$d"
    tar xf "$t" -C "$d" --strip-components=1
  fi
  echo "$d"
}

# --- cross files -------------------------------------------------------------------------------
cat >"$W/bin/$HOST-pkg-config" <<EOF
#!/bin/sh
PKG_CONFIG_LIBDIR=$P/lib/pkgconfig:$P/share/pkgconfig:/usr/$HOST/lib/pkgconfig
PKG_CONFIG_PATH=
export PKG_CONFIG_LIBDIR PKG_CONFIG_PATH
exec pkg-config "\$@"
EOF
chmod +x "$W/bin/$HOST-pkg-config"
export PATH=$W/bin:$PATH
export WINEPREFIX=$W/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="$P/bin;/usr/$HOST/lib;/usr/lib/gcc/$HOST/12-posix"
export ORVANTA_WIN_PREFIX=$P
wineboot -i >/dev/null 2>&1 || true

CROSS=$W/cross.ini
cat >"$CROSS" <<EOF
[binaries]
c = '$HOST-gcc-posix'
cpp = '$HOST-g++-posix'
ar = '$HOST-ar'
strip = '$HOST-strip'
windres = '$HOST-windres'
pkgconfig = '$W/bin/$HOST-pkg-config'
exe_wrapper = 'wine'

[built-in options]
c_args = ['-I$P/include', '-D_FORTIFY_SOURCE=0']
cpp_args = ['-I$P/include', '-D_FORTIFY_SOURCE=0']
c_link_args = ['-L$P/lib']
cpp_link_args = ['-L$P/lib']

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
EOF

CFG_ENV=(CC=$HOST-gcc-posix CXX=$HOST-g++-posix PKG_CONFIG=$HOST-pkg-config
  CPPFLAGS="-I$P/include -D_FORTIFY_SOURCE=0" LDFLAGS="-L$P/lib" CFLAGS="-O2" CXXFLAGS="-O2")

b_meson() {  # b_meson <pkg> <jobs> [options...]
  local pkg=$1 j=$2; shift 2
  local s; s=$(unpack "$pkg")
  rm -rf "$W/build-$pkg"  # left by an interrupted run
  meson setup "$W/build-$pkg" "$s" --cross-file "$CROSS" --prefix "$P" --libdir lib \
    --buildtype release --default-library shared --wrap-mode nodownload "$@"
  ninja -C "$W/build-$pkg" -j "$j" install
}
b_cmake() {  # b_cmake <pkg> <jobs> <subdir> [options...]
  local pkg=$1 j=$2 sub=$3; shift 3
  local s; s=$(unpack "$pkg")
  rm -rf "$W/build-$pkg"
  cmake -S "$s/$sub" -B "$W/build-$pkg" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DORVANTA_WIN_PREFIX="$P" -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$P" -DBUILD_SHARED_LIBS=ON "$@"
  cmake --build "$W/build-$pkg" -j "$j" --target install
}
b_auto() {  # b_auto <pkg> <jobs> <make dir> [configure options...]
  local pkg=$1 j=$2 mdir=$3; shift 3
  local s; s=$(unpack "$pkg")
  rm -rf "$W/build-$pkg"
  mkdir -p "$W/build-$pkg"
  (cd "$W/build-$pkg" && env "${CFG_ENV[@]}" "$s/configure" --host=$HOST --build=x86_64-pc-linux-gnu \
    --prefix="$P" --enable-shared --disable-static "$@" && make -j "$j" -C "$mdir" install)
}
step() {  # step <name> <function> <args...>: one library, its output in a log
  local name=$1; shift
  [ -f "$W/stamps/$name" ] && return 0  # built by an interrupted earlier run of the same key
  local t0; t0=$(date +%s)
  if ! "$@" >"$W/logs/$name.log" 2>&1; then
    log "FAILED: $name (log: $W/logs/$name.log)"
    tail -40 "$W/logs/$name.log" >&2
    return 1
  fi
  touch "$W/stamps/$name"
  log "$name built in $(( $(date +%s) - t0 )) s"
}

# glib wants libintl; the game needs no translations, so a stand-in that returns its input serves.
intl_stub() {
  mkdir -p "$W/intl"
  cat >"$P/include/libintl.h" <<'EOF'
#ifndef ORVANTA_LIBINTL_STUB_H
#define ORVANTA_LIBINTL_STUB_H
#ifdef __cplusplus
extern "C" {
#endif
char *gettext(const char *msgid);
char *dgettext(const char *domain, const char *msgid);
char *dcgettext(const char *domain, const char *msgid, int category);
char *ngettext(const char *msgid, const char *plural, unsigned long n);
char *dngettext(const char *domain, const char *msgid, const char *plural, unsigned long n);
char *dcngettext(const char *domain, const char *msgid, const char *plural, unsigned long n, int category);
char *textdomain(const char *domain);
char *bindtextdomain(const char *domain, const char *dir);
char *bind_textdomain_codeset(const char *domain, const char *codeset);
#ifdef __cplusplus
}
#endif
#endif
EOF
  cat >"$W/intl/intl.c" <<'EOF'
#include <libintl.h>
char *gettext(const char *m) { return (char *)m; }
char *dgettext(const char *d, const char *m) { (void)d; return (char *)m; }
char *dcgettext(const char *d, const char *m, int c) { (void)d; (void)c; return (char *)m; }
char *ngettext(const char *m, const char *p, unsigned long n) { return (char *)(n == 1 ? m : p); }
char *dngettext(const char *d, const char *m, const char *p, unsigned long n) { (void)d; return ngettext(m, p, n); }
char *dcngettext(const char *d, const char *m, const char *p, unsigned long n, int c) { (void)d; (void)c; return ngettext(m, p, n); }
char *textdomain(const char *d) { return (char *)(d ? d : "messages"); }
char *bindtextdomain(const char *d, const char *dir) { (void)d; return (char *)dir; }
char *bind_textdomain_codeset(const char *d, const char *c) { (void)d; return (char *)c; }
EOF
  $HOST-gcc-posix -O2 -I"$P/include" -c "$W/intl/intl.c" -o "$W/intl/intl.o"
  $HOST-ar rcs "$P/lib/libintl.a" "$W/intl/intl.o"
}

cairo_build() {
  local s; s=$(unpack cairo)
  # Fortify needs libssp, with which libtool quietly drops the DLL; the stack builds without it.
  sed -i 's/-D_FORTIFY_SOURCE=2//g' "$s/configure"
  b_auto cairo "$1" src --enable-win32 --enable-win32-font --enable-ft --enable-fc --enable-png \
    --disable-xlib --disable-xcb --disable-xlib-xrender --disable-gl --disable-glesv2 \
    --disable-quartz --disable-script --disable-interpreter --disable-trace --disable-gobject \
    --disable-full-testing --disable-gtk-doc --disable-symbol-lookup --disable-ps --disable-svg \
    --enable-pdf=no
}

lane_graphics() {  # the text and drawing chain, in dependency order
  local j=$1
  mkdir -p "$P/include" "$P/lib"
  step intl intl_stub
  step libpng b_cmake libpng1.6 "$j" . -DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  step expat b_cmake expat "$j" expat -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
    -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=ON
  step freetype b_cmake freetype "$j" . -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON
  step fribidi b_meson fribidi "$j" -Ddocs=false
  step libffi b_auto libffi "$j" . --disable-docs --disable-multi-os-directory
  step pcre2 b_auto pcre2 "$j" . --enable-unicode --disable-pcre2grep-libz --disable-pcre2grep-libbz2
  step glib b_meson glib2.0 "$j" -Dtests=false -Dinstalled_tests=false -Dnls=disabled \
    -Dlibmount=disabled -Dselinux=disabled -Dxattr=false -Dman=false -Dgtk_doc=false \
    -Dsysprof=disabled -Dlibelf=disabled \
    -Dc_args="-I$P/include -D_FORTIFY_SOURCE=0 -Wno-error=format-nonliteral"
  step pixman b_meson pixman "$j" -Dtests=disabled -Dgtk=disabled -Dlibpng=disabled -Dopenmp=disabled
  step fontconfig b_meson fontconfig "$j" -Ddoc=disabled -Dtests=disabled -Dtools=disabled \
    -Dcache-build=disabled -Dnls=disabled
  step cairo cairo_build "$j"
  step harfbuzz b_meson harfbuzz "$j" -Dtests=disabled -Ddocs=disabled -Dfreetype=enabled \
    -Dglib=enabled -Dgobject=disabled -Dcairo=disabled -Dicu=disabled -Dintrospection=disabled \
    -Dbenchmark=disabled -Dchafa=disabled
  step pango b_meson pango1.0 "$j" -Dintrospection=disabled -Dgtk_doc=false -Dinstall-tests=false \
    -Dfontconfig=enabled -Dcairo=enabled -Dfreetype=enabled -Dxft=disabled -Dlibthai=disabled \
    -Dsysprof=disabled
}
lane_media() {  # window, sound and network: independent of the drawing chain
  local j=$1
  step sdl2 b_cmake libsdl2 "$j" . -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF
  step mpg123 b_auto mpg123 "$j" . --disable-components --enable-libmpg123 --disable-modules \
    --with-cpu=x86-64
  step curl b_cmake curl "$j" . -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DBUILD_CURL_EXE=OFF \
    -DBUILD_TESTING=OFF -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DCURL_ZLIB=ON -DENABLE_UNICODE=ON \
    -DCURL_DISABLE_LDAP=ON -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF
  # The test framework and two header-only libraries, taken from the machine's Debian packages.
  step gtest b_cmake_gtest "$j"
}
b_cmake_gtest() {
  rm -rf "$W/build-gtest"
  cmake -S /usr/src/googletest -B "$W/build-gtest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DORVANTA_WIN_PREFIX="$P" -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
  cmake --build "$W/build-gtest" -j "$1" --target install
  mkdir -p "$P/include"
  cp -r /usr/include/nlohmann "$P/include/"
  cp /usr/include/httplib.h "$P/include/"
  cp -r /usr/share/cmake/nlohmann_json "$P/lib/cmake/" 2>/dev/null || true
}

ga=$(( JOBS > 1 ? JOBS - 1 : 1 ))
lane_graphics "$ga" &
pa=$!
lane_media 1 &
pb=$!
ok=1
wait $pa || ok=0
wait $pb || ok=0
[ $ok = 1 ] || { log "stack build failed; logs in $W/logs"; exit 1; }

# Keep the prefix, drop the sources, build folders and the Wine prefix of the build.
rm -rf "$W/src" "$W"/build-* "$W/wine" "$W/stamps"
touch "$BASE/ok"
log "stack ready in $(( $(date +%s) - START )) s"
echo "$P"
