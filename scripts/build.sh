#!/bin/sh
# Builds ぽるとめ into build/ beside this script's folder.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$ROOT/build" -j2
