#!/bin/sh
# `make fuzz`: the long mutation run in a Wine prefix and HOME of its own,
# so that it can run beside `make test` (whose end stops the build prefix's
# wineserver) or anything else. The prefix is a copy of the build's, made
# once. The executable is copied into the run's folder first, so a rebuild
# meanwhile does not change it under the run; the table goes to the
# terminal and to fuzz-table.txt there, the faults' inputs beside it.
# The folder is BUILD_DIR/fuzz-run, or QO_FUZZ_DIR for runs side by side
# (with QO_FUZZ_PREFIX, the path of their own prefix copy).
# Usage: fuzz-run.sh BUILD_DIR INPUTS [test_fuzz arguments, e.g. --reader NAME]
set -u
build=$(cd "$1" && pwd)
inputs="$2"
shift 2
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$build" "$inputs" "$@"
fi
# Runs side by side each need a prefix of their own (QO_FUZZ_PREFIX), as
# each compares the whole drive and takes another run's files for writes
# outside; HOME goes beside the prefix.
prefix="${QO_FUZZ_PREFIX:-$build/fuzzprefix}"
export QO_RUN_PREFIX="$prefix" QO_RUN_HOME="$prefix.home"
stamp="$QO_RUN_PREFIX/.qomva-fuzz-copy"
if [ ! -f "$stamp" ]; then
  # Copied beside its place and moved there whole, so runs started together
  # never see a half-made copy.
  rm -rf "$QO_RUN_PREFIX"
  part="$QO_RUN_PREFIX.part.$$"
  rm -rf "$part"
  # Tests beside this one make and remove temporary files in the build's
  # prefix while it is copied: a file that vanishes mid-copy is no loss;
  # the registry files are what the copy must have.
  cp -a "$build/wineprefix" "$part" 2>/dev/null
  for f in system.reg user.reg userdef.reg; do
    [ -s "$part/$f" ] || { echo "fuzz-run: the prefix could not be copied ($f)"; rm -rf "$part"; exit 1; }
  done
  touch "$part/.qomva-fuzz-copy"
  mv -T "$part" "$QO_RUN_PREFIX" 2>/dev/null || rm -rf "$part"
fi
mkdir -p "$QO_RUN_HOME"
# The copy's shell folders lead to the run's HOME, not the build's, which
# the tests beside the run write to: the driver's list of the drive
# follows them.
. "$(dirname "$0")/scratch-prefix.sh"
own_shell_folders "$QO_RUN_PREFIX" "$QO_RUN_HOME"
dir="${QO_FUZZ_DIR:-$build/fuzz-run}"
mkdir -p "$dir"
cp "$build/tests/fuzz/test_fuzz.exe" "$dir/test_fuzz.exe" || exit 1
table="$dir/fuzz-table.txt"
cd "$dir" || exit 1
{ "$build/wine-run" ./test_fuzz.exe --long "$inputs" "$@"; echo $? >"$table.rc"; } | tee "$table"
rc=$(cat "$table.rc")
rm -f "$table.rc"
exit "$rc"
