#!/bin/sh
# The machine as the tests must leave it: its printing set-up and no process
# of theirs still running. Read from files and the process table only; the
# machine's scheduler is never asked.
#   machine_state.sh note FILE          writes the state now into FILE
#   machine_state.sh compare FILE BUILD fails when the state differs from
#                                       FILE, or a process started from the
#                                       build folder BUILD (or a server the
#                                       tests start) runs that did not before
set -u

# The printers, classes, default printer and options of the machine's CUPS,
# and of the user's own options, by their contents.
printing() {
    for f in /etc/cups/printers.conf /etc/cups/classes.conf /etc/cups/lpoptions /etc/cups/cupsd.conf \
        /etc/cups/cups-files.conf /etc/printcap "$HOME/.cups/lpoptions"; do
        if [ -f "$f" ]; then
            # the scheduler stamps the time it last wrote a file: not a change
            echo "$f $(grep -v '^# Written by cupsd' "$f" | sha256sum | cut -d' ' -f1)"
        else
            echo "$f absent"
        fi
    done
    if [ -d /etc/cups/ppd ]; then
        echo "/etc/cups/ppd: $(ls /etc/cups/ppd | tr '\n' ' ')"
    fi
}

processes() {
    ps -e -o pid=,comm= | sort -n
}

case "${1:-}" in
note)
    { printing; echo "--"; processes; } >"$2"
    ;;
compare)
    before=$2
    build=$3
    now=$(mktemp)
    trap 'rm -f "$now"' EXIT
    printing >"$now"
    status=0
    if ! sed '/^--$/,$d' "$before" | diff - "$now"; then
        echo "FAILED: the machine's printing set-up changed (above: before < > after)"
        status=1
    fi
    sed '1,/^--$/d' "$before" >"$now.before"
    processes | while read -r pid comm; do
        [ "$pid" = $$ ] && continue
        grep -q "^ *$pid $comm\$" "$now.before" && continue
        exe=$(readlink "/proc/$pid/exe" 2>/dev/null || true)
        case "$comm:$exe" in
        cupsd:* | Xvfb:* | openbox:* | portome:* | gs:* | "$comm:$build"/*)
            # one that is ending (a test's program saving its settings on
            # the way out) has ten seconds to go
            i=0
            while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do
                sleep 0.1
                i=$((i + 1))
            done
            kill -0 "$pid" 2>/dev/null || continue
            echo "FAILED: still running after the tests: $pid $comm $exe"
            echo fail >>"$now.failed"
            ;;
        esac
    done
    [ -e "$now.failed" ] && status=1
    rm -f "$now.before" "$now.failed"
    [ $status = 0 ] && echo "the machine's printers, default printer and processes are as before"
    exit $status
    ;;
*)
    echo "usage: $0 note FILE | compare FILE BUILD" >&2
    exit 2
    ;;
esac
