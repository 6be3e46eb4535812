#!/bin/sh
# Measures a cold build: configure and build from nothing with the compiler
# cache off, and print the wall and CPU seconds of the build step.
#
# Usage: tools/measure-build.sh [COMMIT] [-- extra cmake arguments]
#   without COMMIT: the work tree as it is (committed or not);
#   with COMMIT: that commit, checked out into a scratch clone.
# JOBS=n limits the parallel jobs (default: all cores).
# The data generators run under Wine and are left out: only compiling and
# linking are measured. Plain POSIX sh (run it with sh, as the other tools).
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
targets=$(ninja -C "$build" -t targets all |
  sed -n -e 's/^\([^: ]*\.exe\): .*/\1/p' -e 's/^\([^: ]*\.a\): .*/\1/p' |
  grep -v '^bench/' | sort -u)
# The shell's `times` gives the CPU seconds of the children it has waited
# for (ninja, and through it every compiler); the build's share is the
# difference across it. It runs in this shell, not in a command
# substitution, whose fresh process would have no children to report.
start=$(date +%s.%N)
times > "$scratch/cpu-before"
# shellcheck disable=SC2086
if ! ninja -C "$build" -j "$jobs" $targets > "$scratch/log"; then
  tail -n 30 "$scratch/log"
  echo "measure-build: the build failed" >&2
  exit 1
fi
times > "$scratch/cpu-after"
end=$(date +%s.%N)
# Line 2 of `times`: the children's user and system times as "XmY.YYYs".
awk -v c="${commit:-work tree}" -v j="$jobs" -v t0="$start" -v t1="$end" '
  function seconds(t) { sub(/s$/, "", t); split(t, p, "m"); return p[1] * 60 + p[2] }
  FNR == 2 { sign = FILENAME ~ /after$/ ? 1 : -1; u += sign * seconds($1); s += sign * seconds($2) }
  END { printf "cold build of %s (%d jobs): wall %.1f s, cpu %.1f s (user %.1f, sys %.1f)\n", c, j, t1 - t0, u + s, u, s }
' "$scratch/cpu-before" "$scratch/cpu-after"
