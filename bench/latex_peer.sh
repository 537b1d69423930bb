#!/bin/sh
# Times the LaTeX peer: uplatex and dvipdfmx over the same 1500 postcards that
# bench_print prints through the program. Needs texlive-lang-japanese.
# Usage: bench/latex_peer.sh BUILD_DIR
set -e
BUILD=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$BUILD/bench/latex_peer" > "$work/cards.tex"
cd "$work"
start=$(date +%s.%N)
uplatex -interaction=batchmode cards.tex >/dev/null
dvipdfmx -q cards.dvi
end=$(date +%s.%N)
echo "LaTeX peer: 1500 cards in $(awk "BEGIN { print $end - $start }") s, $(stat -c %s cards.pdf) bytes, $(pdfinfo cards.pdf | grep Pages)"
