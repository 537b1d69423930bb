#!/bin/sh
# The real program chooses its data directory: started from a shell, the
# current directory; with DIR, that directory (created); with --user-data, the
# user's data folder (created). --help, --version and a mistake in --pdf's
# options are answered without a display; without one, the windows are
# not started and the program says so.
BIN="$1"
VERSION="$2"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir "$work/shell" "$work/elsewhere" "$work/home"
export HOME="$work/home"
export XDG_DATA_HOME="$work/xdg"
export QT_QPA_PLATFORM=offscreen

# start FROM EXPECT ARGS...: starts the program in FROM and waits until the
# address book and the settings are in EXPECT; then ends it
n=0
start() {
  from=$1 expect=$2
  shift 2
  n=$((n + 1))
  mkdir -m 700 "$work/run$n"
  (cd "$from" && XDG_RUNTIME_DIR="$work/run$n" exec "$BIN" "$@") &
  pid=$!
  i=0
  while ! { [ -f "$expect/PORTOME0.DAT" ] && [ -f "$expect/PORTOME0.INI" ]; } && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
  [ -f "$expect/PORTOME0.DAT" ] && [ -f "$expect/PORTOME0.INI" ] || fail "portome $*: no files in $expect"
  kill $pid
  wait $pid 2>/dev/null
  pid=
}

start "$work/shell" "$work/shell"
start "$work/elsewhere" "$work/given/new" ../given/new
start "$work/elsewhere" "$work/xdg/portome" --user-data
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files in the current directory: $(ls -A "$work/elsewhere")"
[ ! -e "$work/home/.local" ] || fail "--user-data ignored XDG_DATA_HOME"

# no display: an application object here would end the program with an error
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$BIN" "$@"; }
out=$(nodisplay --version) || fail "--version failed"
[ "$out" = "portome $VERSION" ] || fail "--version says '$out'"
nodisplay --help | head -1 | grep -qx 'Usage: portome \[options\] \[DIR\]' || fail "--help"
err=$(nodisplay "$work/shell" --pdf "$work/out.pdf" --list nengajo 2>&1) && fail "--list nengajo was taken"
echo "$err" | grep -q "unknown list 'nengajo' for --list: use all, nenga, user1, user2 or user3" || fail "says: $err"
[ ! -e "$work/out.pdf" ] || fail "a PDF was written for a wrong list"
# started for its windows without one: one line in both languages, status
# 1 (not Qt's abort), and nothing made in the data directory
for platform in xcb ""; do
  err=$(cd "$work/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=$platform "$BIN" "$work/nowhere" 2>&1)
  status=$?
  [ $status = 1 ] || fail "without a display (QT_QPA_PLATFORM=$platform): status $status, says: $err"
  [ "$(echo "$err" | wc -l)" = 1 ] || fail "without a display: more than one line: $err"
  echo "$err" | grep -q "画面" && echo "$err" | grep -q "cannot open a display" || fail "without a display: $err"
  [ ! -e "$work/nowhere" ] || fail "without a display the data directory was made"
done
echo "data directories chosen as asked"
