#!/bin/sh
# Installs, builds and runs every test of ぽるとめ.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
"$ROOT/scripts/install-deps.sh" libgtest-dev libbenchmark-dev poppler-utils fonts-dejavu-core \
  cups cups-client printer-driver-cups-pdf \
  xvfb openbox x11-utils xdotool \
  clang libclang-rt-14-dev \
  desktop-file-utils appstream dpkg-dev file lintian
"$ROOT/scripts/build.sh" -DPORTOME_TESTS=ON -DPORTOME_BENCH=ON
cd "$ROOT/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
