#!/bin/sh
# Proves a change as CI meets it: clones the committed main into a scratch
# folder and runs `make test` there RUNS times, each from an empty build
# folder with the compiler cache off (CI's machine may have an empty one),
# pinned to CORES cores (all of this machine's when not given). Prints a
# line per run with its wall time and result, and exits non-zero when any
# run failed. Each run's output stays in the scratch folder's run-N.log.
#
# Usage: tools/ci-repeat.sh RUNS [CORES]
#   CI_REPEAT_CPUS=6-7  the cores to pin to, as taskset -c takes them
#                       (default: the first CORES), so a pinned run can go
#                       beside other work on the remaining cores
#   CI_REPEAT_DIR=dir   the scratch folder (default: a new one in /tmp);
#                       kept when set, removed at the end otherwise
set -u
runs="${1:?usage: ci-repeat.sh RUNS [CORES]}"
cores="${2:-$(nproc)}"
repo=$(cd "$(dirname "$0")/.." && pwd)
cpus="${CI_REPEAT_CPUS:-0-$((cores - 1))}"
if [ -n "${CI_REPEAT_DIR:-}" ]; then
  scratch="$CI_REPEAT_DIR"
  mkdir -p "$scratch"
else
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/qomva-ci-repeat.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
fi
rm -rf "$scratch/main"
git clone -q --branch main "$repo" "$scratch/main" || exit 1
commit=$(git -C "$scratch/main" rev-parse --short HEAD)
echo "ci-repeat: $runs run(s) of make test at $commit on cores $cpus, compiler cache off ($scratch)"
failed=0
n=1
while [ "$n" -le "$runs" ]; do
  rm -rf "$scratch/main/build"
  start=$(date +%s)
  (cd "$scratch/main" && CI=true CCACHE_DISABLE=1 taskset -c "$cpus" make test) \
    </dev/null >"$scratch/run-$n.log" 2>&1
  rc=$?
  wall=$(( $(date +%s) - start ))
  result=passed
  [ "$rc" -eq 0 ] || { result="FAILED (exit $rc)"; failed=$((failed + 1)); }
  summary=$(grep -E 'tests passed|tests failed' "$scratch/run-$n.log" | tail -1)
  printf 'run %d: %dm%02ds wall, %s; %s\n' "$n" $((wall / 60)) $((wall % 60)) "$result" "$summary"
  [ "$rc" -eq 0 ] || grep -E '^\s+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Not Run|Exception)' \
    "$scratch/run-$n.log" | sed 's/^/  /'
  n=$((n + 1))
done
echo "ci-repeat: $((runs - failed)) of $runs green"
[ "$failed" -eq 0 ]
