#!/bin/sh
# Renders the program's icon into the PNG sizes of the hicolor theme. The PNGs
# are kept in the repository, so building needs no SVG renderer; run this after
# changing an SVG (needs rsvg-convert, Debian librsvg2-bin).
set -e
ICONS=$(cd "$(dirname "$0")/../data/icons" && pwd)
NAME=io.github.portome.Portome
for size in 16 22 24 32 48 64 128 256 512; do
  # the small sizes have their own drawing on the pixel grid
  if [ "$size" -le 24 ]; then src="$ICONS/small.svg"; else src="$ICONS/hicolor/scalable/apps/$NAME.svg"; fi
  mkdir -p "$ICONS/hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$src" -o "$ICONS/hicolor/${size}x${size}/apps/$NAME.png"
done
