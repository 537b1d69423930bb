#!/bin/sh
# Builds the Debian package of ぽるとめ into build-deb/ beside this script's
# folder; install it with: sudo apt install ./build-deb/portome_*.deb
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# dpkg-dev and file: cpack finds the program's libraries with dpkg-shlibdeps
"$ROOT/scripts/install-deps.sh" dpkg-dev file
cmake -S "$ROOT" -B "$ROOT/build-deb" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPORTOME_TESTS=OFF -DPORTOME_BENCH=OFF >/dev/null
cmake --build "$ROOT/build-deb" -j2
cd "$ROOT/build-deb"
rm -f portome_*.deb
cpack -G DEB
ls "$ROOT"/build-deb/portome_*.deb
