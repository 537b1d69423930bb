#!/bin/sh
# End to end through CUPS: three postcards printed as one job on a cups-pdf
# queue must come out as one PDF of three postcard-sized pages that carry the
# addressees' names. Needs root and CUPS with cups-pdf; exits 77 (skipped)
# when they are not there.
#   cups_e2e.sh <the cups_print_cards executable>
BIN=$1
. "$(dirname "$0")/../support/cups_pdf_queue.sh"
cups_pdf_queue

STAMP=$(mktemp)
trap 'rm -f "$STAMP" "$NAMES"' EXIT
NAMES=$(mktemp)
sleep 1
QT_QPA_PLATFORM=offscreen "$BIN" >"$NAMES" || fail "printing the cards"

cups_pdf_output "$STAMP"

PAGES=$(pdfinfo "$PDF" | sed -n 's/^Pages:[[:space:]]*//p')
[ "$PAGES" = 3 ] || fail "$PAGES pages instead of 3"
pdfinfo -f 1 -l 3 "$PDF" | grep -E '^Page +[0-9]+ size' | while read -r _ n _ w _ h _; do
    awk -v w="$w" -v h="$h" 'BEGIN { exit !(w >= 281 && w <= 285 && h >= 418 && h <= 422) }' ||
        { echo "FAILED: page $n is $w x $h pt"; exit 1; }
done || exit 1

# the bold glyphs may come out twice (fill and stroke): doubled characters
# count once
TEXT=$(pdftotext -raw "$PDF" - | tr -d ' \n\f' | LC_ALL=C.UTF-8 sed 's/\(.\)\1/\1/g; s/　//g')
while read -r name; do
    case "$TEXT" in
    *"$name"*) ;;
    *) fail "name $name not in the PDF text" ;;
    esac
done <"$NAMES"
echo "3 postcards, names found"
rm -f "$PDF"
exit 0
