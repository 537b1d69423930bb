#!/bin/sh
# Two real copies of the program: the second one hands over to the first and
# ends at once, without reading or writing any file in its directory.
BIN="$1"
work=$(mktemp -d)
trap 'kill $first 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run"
export QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/a" "$work/b"

(cd "$work/a" && exec "$BIN") &
first=$!
i=0
# the copy listens first and then reads (and makes) its files: wait for both
while { [ ! -S "$XDG_RUNTIME_DIR/portome.sock" ] || [ ! -f "$work/a/PORTOME0.DAT" ] ||
        [ ! -f "$work/a/PORTOME0.INI" ]; } && [ $i -lt 200 ]; do sleep 0.1; i=$((i + 1)); done
[ -S "$XDG_RUNTIME_DIR/portome.sock" ] || { echo "first copy never listened"; exit 1; }
# the copy listens first and then loads (or makes) its files
i=0
until [ -f "$work/a/PORTOME0.DAT" ] && [ -f "$work/a/PORTOME0.INI" ]; do
    i=$((i + 1))
    [ $i -le 200 ] || { echo "first copy made no files"; exit 1; }
    sleep 0.1
done

(cd "$work/b" && timeout 30 "$BIN")
rc=$?
[ $rc = 0 ] || { echo "second copy ended with $rc"; exit 1; }
[ -z "$(ls -A "$work/b")" ] || { echo "second copy touched its directory:"; ls -A "$work/b"; exit 1; }
kill -0 $first 2>/dev/null || { echo "first copy is gone"; exit 1; }
echo "second copy handed over"
