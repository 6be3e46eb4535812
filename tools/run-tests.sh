#!/bin/sh
# Runs ctest for a build on a virtual display. The wineserver is started here,
# outside ctest, so no Wine service process holds ctest's output pipes.
# Usage: run-tests.sh BUILD_DIR [ctest args...]
set -u
build=$(cd "$1" && pwd); shift
export WINEPREFIX="$build/wineprefix"
export LANG=ja_JP.UTF-8
wineserver -p 2>/dev/null
"$build/wine-run" wineboot >/dev/null 2>&1
jobs=$(nproc)
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
rc=$?
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
exit $rc
