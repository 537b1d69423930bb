#!/bin/sh
# The Debian package as cpack builds it from this build: lintian finds no
# error and no warning, the copyright file is machine-readable and names the
# licence the metainfo names, and the changelog is there. Skipped when
# lintian or dpkg-shlibdeps is missing.
CPACK="$1"
BUILD="$2"
for tool in lintian dpkg-shlibdeps "$CPACK"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$CPACK" -G DEB -B "$work" --config "$BUILD/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/portome_*.deb) || fail "no package"
lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges' >"$work/lintian.txt"
[ ! -s "$work/lintian.txt" ] || { cat "$work/lintian.txt"; fail "lintian"; }

dpkg-deb -x "$deb" "$work/root"
doc="$work/root/usr/share/doc/portome"
head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
grep -q '^License: GPL-3.0-or-later$' "$doc/copyright" || fail "the copyright file names no GPL-3.0-or-later"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  "$work/root/usr/share/metainfo/io.github.portome.Portome.metainfo.xml" || fail "the metainfo names no licence"
gzip -dc "$doc/changelog.gz" | head -n 1 | grep -q '^portome (' || fail "no changelog"
echo "package: lintian clean, licence GPL-3.0-or-later in copyright and metainfo, changelog"
