#!/bin/bash
# Measures a cold build: configure and build from nothing with the compiler
# cache off, and print the wall and CPU seconds of the build step.
#
# Usage: tools/measure-build.sh [COMMIT] [-- extra cmake arguments]
#   without COMMIT: the work tree as it is (committed or not);
#   with COMMIT: that commit, checked out into a scratch clone.
# JOBS=n limits the parallel jobs (default: all cores).
# The data generators run under Wine and are left out: only compiling and
# linking are measured.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
commit=""
if [ $# -gt 0 ] && [ "$1" != "--" ]; then commit=$1; shift; fi
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
scratch=$(mktemp -d /tmp/qo-measure.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
if [ -n "$commit" ]; then
  git clone -q --no-checkout "$here" "$scratch/src"
  git -C "$scratch/src" checkout -q "$commit"
  src="$scratch/src"
else
  src="$here"
fi
build="$scratch/build"
jobs=${JOBS:-$(nproc)}
export CCACHE_DISABLE=1
cmake -G Ninja -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
# Every library and executable (tests and data generators), not the data
# the generators write nor the benchmarks.
targets=$(ninja -C "$build" -t targets all | sed -n 's/^\([^: ]*\.\(exe\|a\)\): .*/\1/p' |
  grep -v '^bench/' | sort -u)
TIMEFORMAT="%R %U %S"
# shellcheck disable=SC2086
if ! { time ninja -C "$build" -j "$jobs" $targets > "$scratch/log"; } 2> "$scratch/time"; then
  tail -n 30 "$scratch/log"
  echo "measure-build: the build failed" >&2
  exit 1
fi
read -r wall user sys < <(tail -n 1 "$scratch/time")
awk -v c="${commit:-work tree}" -v j="$jobs" -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN {
  printf "cold build of %s (%d jobs): wall %.1f s, cpu %.1f s (user %.1f, sys %.1f)\n", c, j, w, u + s, u, s }'
