#!/usr/bin/env bash
# Builds the Windows library stack (64-bit, mingw-w64) from Debian's source packages with Debian's
# patch series applied, once per machine, into a cache outside the work tree:
#   ${ORVANTA_WIN_CACHE:-~/.cache/orvanta-win}/<key>/prefix
#   ${ORVANTA_WIN_CACHE:-~/.cache/orvanta-win}/<key>/debian-sources.txt  (versions and patches)
# The key is a hash of this script (with its patches left out), the toolchain file, the compiler and
# the source packages' versions and .dsc files, so a change to any of them builds a new stack. The
# last line printed is the prefix.
# Environment: ORVANTA_WIN_JOBS (default 4) parallel jobs in all.
set -euo pipefail  # so no pipeline here ends early (head): a writer killed by SIGPIPE fails it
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
  python3 xz-utils bzip2 make nlohmann-json3-dev libcpp-httplib-dev googletest
  autoconf automake libtool gtk-doc-tools)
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

# --- sources: Debian's source packages -------------------------------------------------------
# Each library is built from the newest version of its Debian source package whose files the mirror
# serves (apt checks them against the signed index), with Debian's patch series applied, so the
# Windows libraries carry the fixes a Debian user gets. Downloads are kept beside the stacks.
SRC_CACHE=$CACHE_ROOT/sources
mkdir -p "$SRC_CACHE/uris"
exec 9>"$CACHE_ROOT/lock"
log "waiting for the stack lock"
flock 9

# Patches of a series that are not applied, with the reason; everything else in a series must apply.
declare -A LEFT_OUT=(
  [curl/90_gnutls.patch]="makes the GnuTLS flavour (libcurl-gnutls); Debian's libcurl4 is built without it"
  [curl/99_nss.patch]="makes the NSS flavour (libcurl-nss); Debian's libcurl4 is built without it"
  [glib2.0/01_gettext-desktopfiles.patch]="translates Linux desktops' .desktop files through gettext; needs LC_MESSAGES, which Windows' C library lacks"
  [glib2.0/debian/02_gettext-desktopfiles-ubuntu.patch]="extends the patch above"
  [cairo/03_export-symbols.patch]="an ELF export filter; on Windows cairo.def names the exports, and libtool refuses both"
)
# Packages that may be built from the upstream tarball alone when the mirror lacks Debian's diff.
declare -A UPSTREAM_OK=(
  [pixman]="Debian's 0.42.2-1 carries no patch (its changelog: the last one was dropped, fixed upstream)"
)

newest_first() {  # the versions on stdin, newest first by Debian's ordering
  local vs=() v i j t
  while read -r v; do [ -n "$v" ] && vs+=("$v"); done
  for ((i = 0; i < ${#vs[@]}; i++)); do
    for ((j = i + 1; j < ${#vs[@]}; j++)); do
      if dpkg --compare-versions "${vs[j]}" gt "${vs[i]}"; then t=${vs[i]}; vs[i]=${vs[j]}; vs[j]=$t; fi
    done
  done
  printf '%s\n' "${vs[@]}"
}
declare -A CHECKED=()
have() {  # have <print-uris lines>: each file (signatures aside) is here with the index's hash
  local url name size hash
  while read -r url name size hash; do
    case $name in *.asc) continue;; esac
    [ -z "${CHECKED[$name]:-}" ] || continue
    [ -f "$SRC_CACHE/$name" ] && [ "$(sha256sum <"$SRC_CACHE/$name" | cut -d' ' -f1)" = "${hash#SHA256:}" ] ||
      return 1
    CHECKED[$name]=1
  done <<<"$1"
}
# Every version of every package in the index, and its files (one apt call each: apt is slow to start).
VERSIONS=$(apt-cache showsrc "${SRC_PKGS[@]}" 2>/dev/null |
  awk '/^Package:/{p = $2} /^Version:/{print p, $2}' | sort -u)
PAIRS=$(awk '{print $1 "=" $2}' <<<"$VERSIONS")
# From an empty folder: apt leaves out the files the current folder already holds.
URIS=$(cd "$SRC_CACHE/uris" && apt-get source --print-uris $PAIRS 2>/dev/null | grep "^'.* SHA256:" || true)
files_of() {  # files_of <package> <version>: the print-uris lines of that source package
  awk -v dsc="$1_${2#*:}.dsc" '$2 ~ /\.dsc$/ {m = ($2 == dsc)} m' <<<"$URIS"
}
fetch_missing() {  # downloads the source packages not complete here; a 404 is left to resolve()
  local want=() pkg v
  while read -r pkg v; do
    have "$(files_of "$pkg" "$v")" || want+=("$pkg=$v")
  done <<<"$VERSIONS"
  # A missing upstream signature (.asc) fails apt but not the build; the hashes decide.
  [ ${#want[@]} -eq 0 ] || (cd "$SRC_CACHE" && apt-get source -qq --download-only "${want[@]}" >/dev/null 2>&1) || true
}
resolve() {  # resolve <package> -> prints "<package> <version> debian|upstream <file>"
  local pkg=$1 v newest="" uris upstream=""
  for v in $(awk -v p="$pkg" '$1 == p {print $2}' <<<"$VERSIONS" | newest_first); do
    [ -n "$newest" ] || newest=$v
    uris=$(files_of "$pkg" "$v")
    if [ -n "$uris" ] && have "$uris"; then
      [ "$v" = "$newest" ] || log "WARNING: $pkg $newest is not on the mirror; building $v, the newest that is"
      echo "$pkg $v debian $(awk '{print $2}' <<<"$uris" | grep '\.dsc$')"
      return 0
    fi
    [ "$v" = "$newest" ] || continue
    if [ -n "${UPSTREAM_OK[$pkg]:-}" ]; then
      uris=$(grep "\.orig\.tar\.[a-z0-9]*' " <<<"$uris" | grep -v "orig-" || true)
      if [ -n "$uris" ] && have "$uris"; then
        log "WARNING: Debian's diff of $pkg $v is not on the mirror; upstream tarball only (${UPSTREAM_OK[$pkg]})"
        upstream="$pkg $v upstream $(awk '{print $2}' <<<"$uris")"
      fi
    fi
  done
  [ -n "$newest" ] || { log "no source package $pkg (is a deb-src entry configured?)"; return 1; }
  [ -z "$upstream" ] || { echo "$upstream"; return 0; }
  log "the source package $pkg $newest is not complete on the mirror"
  return 1
}
fetch_missing
SOURCES=$(for pkg in "${SRC_PKGS[@]}"; do resolve "$pkg" || echo FAILED; done)
if grep -q FAILED <<<"$SOURCES"; then exit 1; fi

# --- cache key ---------------------------------------------------------------------------------
# This script (with its list of patches left out), the toolchain file, the compiler, and each
# source package's version and .dsc (which names its Debian patch tarball by hash).
KEY=$( { cat "$0" "$TOOLCHAIN"; echo "$SOURCES"; $HOST-gcc-posix --version | sed -n 1p
  awk '{print $4}' <<<"$SOURCES" | while read -r f; do sha256sum "$SRC_CACHE/$f"; done | sed 's#  .*/#  #'
} | sha256sum | cut -c1-16)
BASE=$CACHE_ROOT/$KEY
P=$BASE/prefix
if [ -f "$BASE/ok" ]; then
  echo "$P"
  exit 0
fi
log "building the stack into $P"
START=$(date +%s)
W=$BASE/work
rm -rf "$W/src"
mkdir -p "$W/src" "$W/logs" "$W/bin" "$W/stamps" "$P"

apply_series() {  # apply_series <package> <tree>: Debian's quilt series, less the patches left out
  local pkg=$1 d=$2 line name opt n=0 cves="" out=""
  [ -f "$d/debian/patches/series" ] || { echo "0 patches"; return 0; }
  while read -r line; do
    line=${line%%#*}
    read -r name opt <<<"$line"
    [ -n "$name" ] || continue
    if [ -n "${LEFT_OUT[$pkg/$name]:-}" ]; then
      out+=" left out: $name (${LEFT_OUT[$pkg/$name]});"
      continue
    fi
    patch -d "$d" "${opt:--p1}" -t -N -E -F 0 -s -i "debian/patches/$name" >&2 ||
      { log "$pkg: Debian patch $name does not apply"; return 1; }
    n=$((n + 1))
    case $name in *CVE-*) cves+=" ${name}";; esac
  done <"$d/debian/patches/series"
  echo "$n patches;${out}${cves:+ security:$cves}"
}
dsc_files() {  # dsc_files <dsc>: "<sha256> <file>" for each file the .dsc lists
  awk '/^Checksums-Sha256:/{m = 1; next} /^[^ ]/{m = 0} m && NF == 3 {print $1, $3}' "$1"
}
missing_signature() {  # missing_signature <dsc>: an upstream signature it lists is not on the mirror
  local f
  for f in $(dsc_files "$1" | awk '{print $2}' | grep '\.asc$' || true); do
    [ -f "$SRC_CACHE/$f" ] || return 0
  done
  return 1
}
unpack_quilt() {  # unpack_quilt <dsc> <tree>: what dpkg-source -x does for 3.0 (quilt), less the
  # upstream signature check, which dpkg-source cannot skip when the mirror lacks the .asc
  local dsc=$1 d=$2 sum f c
  grep -q '^Format: 3.0 (quilt)' "$dsc" || return 1
  while read -r sum f; do
    case $f in *.asc) continue;; esac
    [ "$(sha256sum <"$SRC_CACHE/$f" | cut -d' ' -f1)" = "$sum" ] || { log "$f does not match $dsc"; return 1; }
  done < <(dsc_files "$dsc")
  mkdir -p "$d"
  f=$(dsc_files "$dsc" | awk '{print $2}' | grep '\.orig\.tar\.[a-z0-9]*$')
  tar xf "$SRC_CACHE/$f" -C "$d" --strip-components=1
  for f in $(dsc_files "$dsc" | awk '{print $2}' | grep '\.orig-[A-Za-z0-9-]*\.tar\.[a-z0-9]*$'); do
    c=${f##*.orig-}; c=${c%%.tar.*}
    mkdir -p "$d/$c"
    tar xf "$SRC_CACHE/$f" -C "$d/$c" --strip-components=1
  done
  rm -rf "$d/debian"
  f=$(dsc_files "$dsc" | awk '{print $2}' | grep '\.debian\.tar\.[a-z0-9]*$')
  tar xf "$SRC_CACHE/$f" -C "$d"
}
# Unpacks every source package into $W/src/<package>.d with Debian's patches applied, and writes
# what each library carries to $BASE/debian-sources.txt.
: >"$BASE/debian-sources.txt.part"
while read -r pkg ver kind file; do
  d=$W/src/$pkg.d
  if [ "$kind" = debian ]; then
    if missing_signature "$SRC_CACHE/$file"; then
      unpack_quilt "$SRC_CACHE/$file" "$d" || { log "cannot unpack $pkg"; exit 1; }
    else
      # dpkg-source checks the files against the .dsc and applies a 1.0 diff; the 3.0 series is ours.
      dpkg-source --skip-patches -x "$SRC_CACHE/$file" "$d" >"$W/logs/unpack-$pkg.log" 2>&1 ||
        { log "dpkg-source failed for $pkg (log: $W/logs/unpack-$pkg.log)"; exit 1; }
    fi
    what=$(apply_series "$pkg" "$d") || exit 1
  else
    mkdir -p "$d"
    tar xf "$SRC_CACHE/$file" -C "$d" --strip-components=1
    what="upstream tarball only: Debian's diff is not on the mirror; ${UPSTREAM_OK[$pkg]}"
  fi
  newest=$(awk -v p="$pkg" '$1 == p {print $2}' <<<"$VERSIONS" | newest_first | sed -n 1p)
  [ "$ver" = "$newest" ] || what+="; the newest, $newest, is not on the mirror"
  echo "$pkg $ver: $what" >>"$BASE/debian-sources.txt.part"
done <<<"$SOURCES"
mv "$BASE/debian-sources.txt.part" "$BASE/debian-sources.txt"
unpack() {  # unpack <package> -> prints the source folder
  echo "$W/src/$1.d"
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

expat_build() {
  local j=$1; shift
  local s; s=$(unpack expat)
  # Debian's security backports test XML_DTD == 1, as Debian's configure defines it; the CMake
  # header defines it empty.
  sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$s/expat/expat_config.h.cmake"
  b_cmake expat "$j" expat "$@"
}
cairo_build() {
  local s; s=$(unpack cairo)
  # Debian's series changes configure.ac and Makefile.am; like Debian's build, regenerate.
  (cd "$s" && autoreconf -fi)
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
  step expat expat_build "$j" -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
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
