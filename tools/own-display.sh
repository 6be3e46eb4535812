#!/bin/sh
# Runs a test executable in a throwaway copy of the build's booted Wine
# prefix (its own HOME and wineserver, stopped at the end) on a virtual
# display of its own. A test that reads the screen, as a user sees it,
# then sees only its own program's windows and pointer, never those of
# the tests running beside it.
# Usage: own-display.sh BUILD_DIR TEST_EXE [test arguments...]
set -u
build=$(cd "$1" && pwd)
exe="$2"
shift 2
. "$(dirname "$0")/scratch-prefix.sh"
scratch_prefix own-display || exit 1
# Every Wine process runs with its output in a file: a Wine service
# process that held ctest's pipes would keep ctest waiting.
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/wine-run" "$exe" "$@" </dev/null >"$work/test.log" 2>&1
rc=$?
cat "$work/test.log"
exit "$rc"
