#!/bin/sh
# Real copies of the program from different login sessions (each with a
# runtime directory of its own, so the one-copy guard does not meet them):
# on a data directory that is open, a second copy is refused and changes
# nothing; on different directories two copies run side by side; the lock
# of a copy that crashed is taken over.
BIN="$1"
work=$(mktemp -d)
pids=""
trap 'for p in $pids; do kill -9 $p 2>/dev/null; done; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$work/s1" "$work/s2" "$work/s3"
mkdir "$work/d" "$work/e"

fail() { echo "$1"; exit 1; }
# start SESSION DIR: a copy in DIR; its process id is $last
start() {
    (cd "$2" && XDG_RUNTIME_DIR="$work/$1" exec "$BIN") &
    last=$!
    pids="$pids $last"
}
# waitfor CONDITION: true once the condition holds, within 30 seconds
waitfor() {
    i=0
    while ! eval "$1" && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
    eval "$1"
}
snapshot() { (cd "$work/d" && ls -l --time-style=full-iso && md5sum *); }
lockholder() { head -n 1 "$work/d/PORTOME0.LCK" 2>/dev/null; }

start s1 "$work/d"
first=$last
waitfor '[ -f "$work/d/PORTOME0.DAT" ]' || fail "the first copy never started"
[ "$(lockholder)" = "$first" ] || fail "the first copy holds no lock"
# as if a save of the first copy were under way
echo "a save in progress" >"$work/d/PORTOME0.DAT.tmpAb12Cd"
before=$(snapshot)

# another session, the same directory: refused with a box, nothing touched
start s2 "$work/d"
second=$last
waitfor '[ -S "$work/s2/portome.sock" ]' || fail "the second copy never came up"
sleep 2
kill -0 $second 2>/dev/null || fail "the second copy ended without its box"
[ "$(snapshot)" = "$before" ] || { snapshot; fail "the second copy changed the directory"; }
kill $second

# another session, another directory: both run
start s2 "$work/e"
third=$last
waitfor '[ -f "$work/e/PORTOME0.DAT" ] && [ -f "$work/e/PORTOME0.LCK" ]' || fail "a copy on another directory did not start"
kill -0 $first 2>/dev/null || fail "the first copy is gone"

# the first copy crashes; the next one takes its lock over and clears the
# temporary file the crash left
kill -9 $first
wait $first 2>/dev/null
start s3 "$work/d"
fourth=$last
waitfor '[ ! -e "$work/d/PORTOME0.DAT.tmpAb12Cd" ] && [ "$(lockholder)" = "$fourth" ]' ||
    fail "the lock of the crashed copy was not taken over"
kill -0 $third 2>/dev/null || fail "the copy on the other directory is gone"
echo "one copy per data directory"
