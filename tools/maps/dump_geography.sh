#!/bin/sh
# dump_geography.sh <folder>: the world's shorelines (lakes included) and its major rivers from GMT's
# low-resolution GSHHG data, as text ("> header" between segments of "lon lat" lines).
set -eu
out=$1
if ! command -v gmt >/dev/null 2>&1; then
  echo "gmt is missing: install gmt and gmt-gshhg-low (scripts/deps.sh does)" >&2
  exit 1
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# GMT keeps a history, a session and user settings: all of them in the scratch folder.
cd "$work"
export GMT_USERDIR="$work" GMT_TMPDIR="$work" HOME="$work"
gmt coast -Rd -Dl -A50 -W -M > coast.txt
gmt coast -Rd -Dl -I1 -M > rivers.txt
mv coast.txt "$out/coast.txt.tmp" && mv "$out/coast.txt.tmp" "$out/coast.txt"
mv rivers.txt "$out/rivers.txt.tmp" && mv "$out/rivers.txt.tmp" "$out/rivers.txt"
