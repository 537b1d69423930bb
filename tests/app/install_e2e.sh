#!/bin/sh
# cmake --install into a scratch prefix: the program, its desktop entry, the
# metainfo, the icons and the manual page land where the desktop looks for
# them and nothing else does; the installed program answers --version, its
# manual page names every option of --help, and the desktop entry's Exec line
# starts it on the user's data folder, created on that first start.
CMAKE="$1"
BUILD="$2"
VERSION="$3"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix="$work/prefix"
"$CMAKE" --install "$BUILD" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }

id=io.github.portome.Portome
{
  echo bin/portome
  echo share/applications/$id.desktop
  echo share/metainfo/$id.metainfo.xml
  echo share/man/man1/portome.1.gz
  echo share/doc/portome/copyright
  echo share/doc/portome/changelog.gz
  echo share/icons/hicolor/scalable/apps/$id.svg
  for size in 16 22 24 32 48 64 128 256 512; do echo share/icons/hicolor/${size}x${size}/apps/$id.png; done
} | sort >"$work/expected"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" || fail "the installed files differ from the list above"

[ -x "$prefix/bin/portome" ] || fail "bin/portome is not executable"
for size in 16 22 24 32 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  file "$png" | grep -q "PNG image data, $size x $size," || fail "${size}x${size} icon is $(file -b "$png")"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"
desktop="$prefix/share/applications/$id.desktop"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo does not launch the desktop entry"

# the installed program, without a display
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/portome" --version 2>&1) \
  || fail "installed portome --version failed: $out"
[ "$out" = "portome $VERSION" ] || fail "installed portome --version says '$out'"
help=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/portome" --help) || fail "--help failed"

# the manual page: this version, every option of --help
man=$(gzip -dc "$prefix/share/man/man1/portome.1.gz") || fail "the manual page is no gzip file"
echo "$man" | head -1 | grep -qF ".TH PORTOME 1 \"\" \"portome $VERSION\"" || fail "manual page header: $(echo "$man" | head -1)"
plain=$(echo "$man" | sed 's/\\-/-/g')
for option in $(echo "$help" | grep -oE '(^|[ (])--?[a-z][a-z-]*' | sed 's/^[ (]*//' | sort -u); do
  echo "$plain" | grep -q -- "$option" || fail "the manual page does not describe $option"
done
if command -v groff >/dev/null; then
  warnings=$(echo "$man" | groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "groff warns on the manual page: $warnings"
fi

# started as the applications menu starts it: from the home folder, with the
# Exec line (field codes removed) and the installed program on the PATH
mkdir -m 700 "$work/run"
mkdir "$work/home"
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ *%[fFuUik]//g')
(cd "$work/home" && env -u XDG_DATA_HOME HOME="$work/home" PATH="$prefix/bin:$PATH" \
  XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen sh -c "exec $exec_line") &
pid=$!
data="$work/home/.local/share/portome"
i=0
while ! { [ -f "$data/PORTOME0.DAT" ] && [ -f "$data/PORTOME0.INI" ]; } && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
[ -f "$data/PORTOME0.DAT" ] && [ -f "$data/PORTOME0.INI" ] || fail "no address book in $data after starting '$exec_line'"
kill -0 $pid 2>/dev/null || fail "the program ended at once"
stray=$(cd "$work/home" && find . -maxdepth 1 -type f)
[ -z "$stray" ] || fail "files in the home folder itself: $stray"
echo "installed and started from the desktop entry"
