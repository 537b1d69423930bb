#!/bin/sh
# End to end through CUPS: three postcards printed as one job on a cups-pdf
# queue must come out as one PDF of three postcard-sized pages, every
# character of each card in its page's text and the postal digits inside the
# boxes of a real postcard. Runs on a scheduler of its own (see
# tests/support/cups_pdf_queue.sh); exits 77 (skipped) when it cannot.
#   cups_e2e.sh <the cups_print_cards executable>
BIN=$1
. "$(dirname "$0")/../support/cups_pdf_queue.sh"
STAMP=$(mktemp)
NAMES=$(mktemp)
trap 'rm -f "$STAMP" "$NAMES"; cups_stop' EXIT
trap 'exit 1' INT TERM HUP
cups_pdf_queue pdftoppm

sleep 1
QT_QPA_PLATFORM=offscreen "$BIN" >"$NAMES" || fail "printing the cards"

cups_pdf_output "$STAMP"

"$BIN" --check "$PDF" || fail "the printed cards"
echo "3 postcards: page size, every character, the digits in their boxes"
exit 0
