#!/bin/sh
# End to end through CUPS: three postcards printed as one job on a cups-pdf
# queue must come out as one PDF of three postcard-sized pages, every
# character of each card in its page's text and the postal digits inside the
# boxes of a real postcard. Needs root and CUPS with cups-pdf; exits 77
# (skipped) when they are not there.
#   cups_e2e.sh <the cups_print_cards executable>
BIN=$1
skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

[ "$(id -u)" = 0 ] || skip "not root"
for tool in cupsd lpadmin lpinfo lpstat pdfinfo pdftotext pdftoppm; do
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
DIRS="$OUT ${ANON:-/var/spool/cups-pdf/ANONYMOUS} /var/spool/cups-pdf/ANONYMOUS $HOME/PDF"

STAMP=$(mktemp)
trap 'rm -f "$STAMP" "$NAMES"' EXIT
NAMES=$(mktemp)
sleep 1
QT_QPA_PLATFORM=offscreen "$BIN" >"$NAMES" || fail "printing the cards"

PDF=
i=0
while [ -z "$PDF" ] && [ $i -lt 60 ]; do
    for d in $DIRS; do
        [ -d "$d" ] || continue
        PDF=$(find "$d" -maxdepth 1 -name '*.pdf' -newer "$STAMP" 2>/dev/null | head -n 1)
        [ -n "$PDF" ] && break
    done
    [ -n "$PDF" ] && break
    i=$((i + 1))
    sleep 1
done
[ -n "$PDF" ] || fail "no PDF from cups-pdf in $DIRS after 60 s"
# cups-pdf writes the file in place: wait until its size settles
last=-1
while :; do
    size=$(stat -c %s "$PDF")
    [ "$size" = "$last" ] && break
    last=$size
    sleep 1
done
echo "output: $PDF"

"$BIN" --check "$PDF" || fail "the printed cards"
echo "3 postcards: page size, every character, the digits in their boxes"
rm -f "$PDF"
exit 0
