#!/bin/sh
# The installed desktop entry and AppStream metainfo pass their validators
# (Debian desktop-file-utils, appstream); skipped when those are missing.
CMAKE="$1"
BUILD="$2"
command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null || {
  echo "desktop-file-validate or appstreamcli is not installed"
  exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$CMAKE" --install "$BUILD" --prefix "$work" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
id=io.github.portome.Portome
rc=0
# desktop-file-validate ends well on warnings and hints: any word from it fails
said=$(desktop-file-validate "$work/share/applications/$id.desktop" 2>&1) || rc=1
[ -z "$said" ] || { echo "$said"; rc=1; }
appstreamcli validate --no-net --explain "$work/share/metainfo/$id.metainfo.xml" || rc=1
exit $rc
