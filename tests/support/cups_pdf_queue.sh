# Sourced by the end-to-end print tests: a cups-pdf queue named PDF as the
# default printer, and the PDF it writes for a job. Needs root and CUPS with
# cups-pdf; exits 77 (skipped) when they are not there.
#   cups_pdf_queue             starts cupsd and sets up the queue
#   cups_pdf_output STAMP      waits for the PDF newer than the file STAMP,
#                              sets PDF to its path once its size settles
skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

cups_pdf_queue() {
    [ "$(id -u)" = 0 ] || skip "not root"
    for tool in cupsd lpadmin lpinfo lpstat pdfinfo pdftotext "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done

    # the scheduler
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
        cupsd || skip "cupsd does not start"
    fi
    i=0
    until lpstat -r 2>/dev/null | grep -q "is running"; do
        i=$((i + 1))
        [ $i -le 30 ] || skip "cupsd does not answer"
        sleep 1
    done

    # a cups-pdf queue as the default printer
    PPD=$(lpinfo -m 2>/dev/null | grep -i pdf | grep -i "cups-pdf" | sort -r | head -n 1 | cut -d" " -f1)
    [ -n "$PPD" ] || skip "no cups-pdf driver"
    lpadmin -p PDF -v cups-pdf:/ -E -m "$PPD" || fail "lpadmin -p PDF"
    lpadmin -d PDF || fail "lpadmin -d PDF"
    # PDF to PostScript through cairo: the other renderers turn the text into
    # glyph drawings that no longer read back as text
    lpadmin -p PDF -o pdftops-renderer-default=pdftocairo || fail "lpadmin -o pdftops-renderer-default"

    # where cups-pdf writes: its Out directory for the user, or the anonymous one
    CONF=/etc/cups/cups-pdf.conf
    OUT=$(sed -n 's/^Out[[:space:]]\{1,\}//p' "$CONF" 2>/dev/null | tail -n 1)
    OUT=$(echo "${OUT:-/var/spool/cups-pdf/\${USER\}}" | sed "s|\${HOME}|$HOME|; s|\${USER}|$(id -un)|")
    ANON=$(sed -n 's/^AnonDirName[[:space:]]\{1,\}//p' "$CONF" 2>/dev/null | tail -n 1)
    CUPS_PDF_DIRS="$OUT ${ANON:-/var/spool/cups-pdf/ANONYMOUS} /var/spool/cups-pdf/ANONYMOUS $HOME/PDF"
}

cups_pdf_output() {
    PDF=
    i=0
    while [ -z "$PDF" ] && [ $i -lt 60 ]; do
        for d in $CUPS_PDF_DIRS; do
            [ -d "$d" ] || continue
            PDF=$(find "$d" -maxdepth 1 -name '*.pdf' -newer "$1" 2>/dev/null | head -n 1)
            [ -n "$PDF" ] && break
        done
        [ -n "$PDF" ] && break
        i=$((i + 1))
        sleep 1
    done
    [ -n "$PDF" ] || fail "no PDF from cups-pdf in $CUPS_PDF_DIRS after 60 s"
    # cups-pdf writes the file in place: wait until its size settles
    last=-1
    while :; do
        size=$(stat -c %s "$PDF")
        [ "$size" = "$last" ] && break
        last=$size
        sleep 1
    done
    echo "output: $PDF"
}
