#!/bin/sh
# End to end through CUPS: three postcards printed as one job on a cups-pdf
# queue must come out as one PDF of three postcard-sized pages that carry the
# addressees' names. Needs root and CUPS with cups-pdf; exits 77 (skipped)
# when they are not there.
#   cups_e2e.sh <the cups_print_cards executable>
BIN=$1
skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

[ "$(id -u)" = 0 ] || skip "not root"
for tool in cupsd lpadmin lpinfo lpstat pdfinfo pdftotext; do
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
