#!/bin/sh
# Runs a test executable in a throwaway copy of the build's booted Wine
# prefix (its own HOME and wineserver, stopped at the end) on a virtual
# display of its own. Every test executable runs so: one that reads the
# screen, the pointer, the active window or the clipboard then sees only
# its own program's, never those of the tests running beside it.
# Usage: own-display.sh BUILD_DIR TEST_EXE [test arguments...]
set -u
build=$(cd "$1" && pwd)
exe="$2"
shift 2
. "$(dirname "$0")/scratch-prefix.sh"
scratch_prefix own-display || exit 1
own_display || exit 1
run_logged own-display "$work/test.log" "$build/wine-run" "$exe" "$@"
