#!/bin/sh
# Installs what the build and the tests need on a Debian machine (as root),
# only when something is missing, and generates the Japanese locale.
set -eu
pkgs="g++-mingw-w64-x86-64-posix lld wine wine64 xvfb xauth locales fonts-ipafont-gothic fonts-ipafont-mincho cmake ninja-build ccache googletest make lilypond-fonts python3-fonttools fonts-liberation2 midicsv python3-mido fluidsynth timgm6mb-soundfont imagemagick sox python3-numpy"
missing=""
for p in $pkgs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "installing:$missing"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
fi
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  sed -i 's/^# *ja_JP.UTF-8/ja_JP.UTF-8/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
