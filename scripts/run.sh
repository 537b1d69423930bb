#!/bin/sh
# Installs, builds and starts ぽるとめ with the current directory as its data
# directory.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh" -DPORTOME_TESTS=OFF -DPORTOME_BENCH=OFF
exec "$ROOT/build/src/app/portome" "$@"
