#!/bin/sh
# The address list end to end through CUPS: a 120-entry list printed from
# the real list preview on a cups-pdf queue whose job default is Letter must
# come out as three A4 portrait pages of 50, 50 and 20 rows, each under the
# header, with the texts and rules where the page layout puts them (within
# 1 mm) and no text past its column. Runs on a
# scheduler of its own (see tests/support/cups_pdf_queue.sh); exits 77
# (skipped) when it cannot.
#   list_e2e.sh <the list_print_e2e executable>
BIN=$1
. "$(dirname "$0")/../support/cups_pdf_queue.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; cups_stop' EXIT
trap 'exit 1' INT TERM HUP
cups_pdf_queue pdftoppm
# the queue puts Letter on every job that names no page size: the list's
# A4 must win
lpadmin -p PDF -o PageSize-default=Letter || fail "lpadmin -o PageSize-default=Letter"

STAMP=$WORK/stamp
touch "$STAMP"
sleep 1
QT_QPA_PLATFORM=offscreen "$BIN" print || fail "printing the list"
cups_pdf_output "$STAMP"

PAGES=$(pdfinfo "$PDF" | sed -n 's/^Pages:[[:space:]]*//p')
[ "$PAGES" = 3 ] || fail "$PAGES pages instead of 3"
# A4 portrait: 595 x 842 pt
pdfinfo -f 1 -l 3 "$PDF" | grep -E '^Page +[0-9]+ size' | while read -r _ n _ w _ h _; do
    awk -v w="$w" -v h="$h" 'BEGIN { exit !(w >= 593 && w <= 597 && h >= 840 && h <= 844) }' ||
        { echo "FAILED: page $n is $w x $h pt"; exit 1; }
done || exit 1

pdftotext -bbox "$PDF" "$WORK/words.html" 2>/dev/null || fail "pdftotext"
pdftoppm -r 150 -gray "$PDF" "$WORK/page" 2>/dev/null || fail "pdftoppm"
QT_QPA_PLATFORM=offscreen "$BIN" check "$WORK/words.html" "$WORK"/page-*.pgm ||
    fail "the printed list does not match its layout"
echo "3 A4 pages of 50, 50 and 20 rows, texts and rules in place"
exit 0
