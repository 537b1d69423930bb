# Sourced by the end-to-end print tests: a scheduler of their own with a PDF
# queue as its default printer, and the PDF it writes for a job.
#
# The machine's CUPS is never asked or changed: a private cupsd runs from a
# scratch folder (its configuration, spool, logs and socket), the test
# programs reach it through CUPS_SERVER (a loopback port of its own), and it
# stops when the script ends,
# however it ends. Its queue takes the job through the real filters of a
# PostScript printer (the cups-pdf driver's PPD) to a backend of its own,
# which turns the PostScript into a PDF in the scratch folder, as cups-pdf
# would. Needs root (backends that write files run as root), cupsd, the
# cups-pdf PPD and Ghostscript; exits 77 (skipped) when they are not there.
#   cups_pdf_queue [TOOL…]  starts the scheduler and sets up the queue
#   cups_pdf_output STAMP   waits for the job's PDF (newer than the file
#                           STAMP), sets PDF to its path once it is complete
#   cups_stop               stops the scheduler and removes its folder; the
#                           EXIT trap of the sourcing script must call it
skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

CUPS_PID=
CUPS_DIR=

cups_stop() {
    if [ -n "$CUPS_PID" ]; then
        kill "$CUPS_PID" 2>/dev/null
        i=0
        while kill -0 "$CUPS_PID" 2>/dev/null && [ $i -lt 50 ]; do
            sleep 0.1
            i=$((i + 1))
        done
        kill -9 "$CUPS_PID" 2>/dev/null
        CUPS_PID=
    fi
    [ -n "$CUPS_DIR" ] && rm -rf "$CUPS_DIR"
    CUPS_DIR=
}

cups_pdf_queue() {
    [ "$(id -u)" = 0 ] || skip "not root"
    for tool in cupsd lpadmin lpstat gs pdfinfo pdftotext "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
    PPD=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n 1)
    [ -n "$PPD" ] || skip "no cups-pdf PPD"
    [ -d /usr/lib/cups/filter ] || skip "no CUPS filters"

    # the filters run as lp: the folder must be open to it (cupsd guards
    # its spool and state folders itself)
    CUPS_DIR=$(mktemp -d /tmp/portome-cups.XXXXXX) || fail "mktemp"
    chmod 755 "$CUPS_DIR"
    mkdir -p "$CUPS_DIR/conf/ppd" "$CUPS_DIR/spool/tmp" "$CUPS_DIR/cache" "$CUPS_DIR/state" \
        "$CUPS_DIR/log" "$CUPS_DIR/ssl" "$CUPS_DIR/bin/backend" "$CUPS_DIR/out"
    for part in filter daemon cgi-bin notifier monitor driver; do
        [ -e "/usr/lib/cups/$part" ] && ln -s "/usr/lib/cups/$part" "$CUPS_DIR/bin/$part"
    done

    # the backend: PostScript in, the PDF out, written whole under a
    # temporary name first
    cat >"$CUPS_DIR/bin/backend/pdffile" <<EOF
#!/bin/sh
if [ \$# -eq 0 ]; then
    echo 'file pdffile "Unknown" "PDF file of the tests"'
    exit 0
fi
out="$CUPS_DIR/out/job-\$1.pdf"
in=-
[ \$# -ge 6 ] && in="\$6"
gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="\$out.part" "\$in" || exit 1
mv "\$out.part" "\$out"
EOF
    chmod 700 "$CUPS_DIR/bin/backend/pdffile"

    cat >"$CUPS_DIR/conf/cups-files.conf" <<EOF
ServerRoot $CUPS_DIR/conf
RequestRoot $CUPS_DIR/spool
TempDir $CUPS_DIR/spool/tmp
CacheDir $CUPS_DIR/cache
StateDir $CUPS_DIR/state
ServerBin $CUPS_DIR/bin
ServerKeychain $CUPS_DIR/ssl
AccessLog $CUPS_DIR/log/access_log
ErrorLog $CUPS_DIR/log/error_log
PageLog $CUPS_DIR/log/page_log
Printcap $CUPS_DIR/printcap
FileDevice No
SystemGroup root
EOF
    # A loopback port, not a domain socket: clients that follow the queue's
    # own address (cupsConnectDest) find this scheduler there, where a
    # socket's queue would send them to localhost:631. A port that is taken
    # makes cupsd end at once: the next one is tried.
    port=$((20000 + $$ % 20000))
    tries=0
    while :; do
        cat >"$CUPS_DIR/conf/cupsd.conf" <<EOF
Listen localhost:$port
ServerAlias *
LogLevel info
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
        cupsd -f -c "$CUPS_DIR/conf/cupsd.conf" -s "$CUPS_DIR/conf/cups-files.conf" \
            >"$CUPS_DIR/log/cupsd.out" 2>&1 &
        CUPS_PID=$!
        # every CUPS client of this script and of the programs it starts
        # talks to this scheduler only, with its queue as the default printer
        CUPS_SERVER=localhost:$port
        PRINTER=PDF
        export CUPS_SERVER PRINTER
        unset LPDEST
        # its own log says that it listens before anyone is asked: a port
        # taken by another server is never talked to
        i=0
        until grep -q "Listening to .*:$port" "$CUPS_DIR/log/error_log" 2>/dev/null &&
            lpstat -r 2>/dev/null | grep -q "is running"; do
            kill -0 "$CUPS_PID" 2>/dev/null || break
            i=$((i + 1))
            [ $i -le 100 ] || fail "cupsd does not answer"
            sleep 0.1
        done
        kill -0 "$CUPS_PID" 2>/dev/null && break
        CUPS_PID=
        tries=$((tries + 1))
        if [ $tries -ge 20 ]; then
            cat "$CUPS_DIR/log/cupsd.out" "$CUPS_DIR/log/error_log" 2>/dev/null
            fail "cupsd did not start"
        fi
        port=$((port + 1))
    done

    lpadmin -p PDF -v pdffile:/ -E -P "$PPD" || fail "lpadmin -p PDF"
    lpadmin -d PDF || fail "lpadmin -d PDF"
    # PDF to PostScript through cairo: the other renderers turn the text into
    # glyph drawings that no longer read back as text
    lpadmin -p PDF -o pdftops-renderer-default=pdftocairo || fail "lpadmin -o pdftops-renderer-default"
}

cups_pdf_output() {
    PDF=
    i=0
    while [ -z "$PDF" ] && [ $i -lt 600 ]; do
        PDF=$(find "$CUPS_DIR/out" -maxdepth 1 -name '*.pdf' -newer "$1" 2>/dev/null | head -n 1)
        [ -n "$PDF" ] && break
        i=$((i + 1))
        sleep 0.1
    done
    if [ -z "$PDF" ]; then
        lpstat -W all -o 2>/dev/null
        tail -n 30 "$CUPS_DIR/log/error_log" 2>/dev/null
        fail "no PDF from the queue after 60 s"
    fi
    echo "output: $PDF"
}
