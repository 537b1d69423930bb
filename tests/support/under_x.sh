#!/bin/sh
# Runs one command (a window test) on a real X server with a window manager:
# Xvfb on a free display, openbox on it, the command with QT_QPA_PLATFORM=xcb.
# Window frames, their title bars and the window manager's placing exist only
# there; the offscreen platform has none. Stops both servers afterwards.
# Exits 77 (skipped) when Xvfb, openbox or the X tools the tests read the
# screen with (xprop, xwininfo, xdotool) are not installed.
for tool in Xvfb openbox xprop xwininfo xdotool; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb=
wm=
stop() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM HUP

# Xvfb picks a display that is free and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
    i=$((i + 1))
done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

# openbox marks the root window (_NET_SUPPORTING_WM_CHECK) once it manages the screen.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    kill -0 "$wm" 2>/dev/null || { echo "openbox did not start:"; cat "$work/openbox.log"; exit 1; }
    [ $i -lt 100 ] || { echo "openbox did not take the screen"; exit 1; }
    sleep 0.1
    i=$((i + 1))
done

QT_QPA_PLATFORM=xcb "$@"
rc=$?
exit $rc
