#!/bin/sh
# Creates the build's throwaway Wine prefix once, maps the Japanese faces
# the program names to the IPA fonts and its serif faces (rehearsal marks)
# to Liberation Serif, and leaves windows unmanaged: without a
# window manager Wine otherwise waits about 2 s whenever a window is hidden.
# Usage: setup-prefix.sh BUILD_DIR [PREFIX_DIR]  (default BUILD_DIR/wineprefix)
set -eu
build=$(cd "$1" && pwd)
prefix="${2:-$build/wineprefix}"
export QO_RUN_PREFIX="$prefix"
run="$build/wine-run"
stamp="$prefix/.qomva-ready-3"
[ -f "$stamp" ] && exit 0
rm -rf "$prefix"
"$run" wineboot -i >/dev/null 2>&1 || true
reg="$build/prefix.reg"
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
  '"ＭＳ Ｐゴシック"="IPAPGothic"' \
  '"ＭＳ ゴシック"="IPAGothic"' \
  '"ＭＳ Ｐ明朝"="IPAPMincho"' \
  '"MS UI Gothic"="IPAPGothic"' \
  '"Bookman Old Style"="Liberation Serif"' \
  '"Century"="Liberation Serif"' '' \
  '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' \
  '"Managed"="N"' '' \
  | iconv -f UTF-8 -t UTF-16 > "$reg"
"$run" regedit /S "$reg" >/dev/null 2>&1
WINEPREFIX="$prefix" wineserver -w
touch "$stamp"
