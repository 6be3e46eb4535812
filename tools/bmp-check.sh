#!/bin/sh
# Reads the "qomva.bmp" that the bitmap export's end-to-end test wrote into
# BUILD/bmp-out with ImageMagick on the host: an A4 page at 300 dpi is a
# 2480 x 3507 bitmap of 8 bits per channel, three channels, with a white
# margin round the page, and ink (the staves of the laid-out score) inside.
# Usage: bmp-check.sh BUILD_DIR
set -u
file="$(cd "$1" && pwd)/bmp-out/qomva.bmp"
[ -f "$file" ] || { echo "bmp-check: $file was not written"; exit 1; }
fail=0
check() {  # name expected actual
  if [ "$2" = "$3" ]; then echo "ok   $1: $3"; else echo "FAIL $1: expected '$2', read '$3'"; fail=1; fi
}
# A 40-byte info header is what ImageMagick calls BMP3.
check "format and size" "BMP3 2480x3507" "$(identify -format '%m %wx%h' "$file")"
check "depth per channel" "8" "$(identify -format '%z' "$file")"
check "channels" "srgb" "$(identify -format '%[channels]' "$file" | cut -d' ' -f1)"
# The pixel dump: dark pixels anywhere are ink; a 5 mm band (59 pixels) at
# each edge holds none (its darkest value is white).
dark=$(convert "$file" -colorspace gray -threshold 50% -format %c histogram:info:- | grep '#000000' | awk '{print $1}' | tr -d :)
dark=${dark:-0}
if [ "$dark" -gt 0 ]; then echo "ok   ink: $dark dark pixels"; else echo "FAIL ink: no dark pixel"; fail=1; fi
for crop in 2480x59+0+0 2480x59+0+3448 59x3507+0+0 59x3507+2421+0; do
  check "white margin $crop" "1" "$(convert "$file" -crop "$crop" +repage -format '%[fx:minima]' info:)"
done
exit $fail
