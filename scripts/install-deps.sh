#!/bin/sh
# Installs what ぽるとめ needs to build, run and test on Debian 12.
# Run as root or through sudo.
set -e
SUDO=
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake pkg-config \
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-qpa-plugins qt6-translations-l10n \
  fonts-ipafont-mincho fonts-ipafont-gothic fontconfig \
  libcairo2-dev libharfbuzz-dev libfreetype-dev libfontconfig-dev libcups2-dev libxcb1-dev \
  skkdic-extra libzip-dev \
  "$@"
