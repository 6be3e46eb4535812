#!/bin/sh
# Prints cmake/QoTestCosts.cmake from the output of a passing `make test`
# (its ctest lines "Test #N: name .... Passed S sec"): after tests are added,
# split, or made much longer or shorter, on an otherwise idle machine,
#   make test > test.log; sh tools/test-costs.sh test.log > cmake/QoTestCosts.cmake
# Usage: test-costs.sh LOG
set -eu
[ -s "$1" ] || { echo "test-costs: no log $1" >&2; exit 1; }
cat <<'HEAD'
# Seconds each ctest test took in a run of make test (tools/test-costs.sh),
# as its COST: ctest starts the costliest first, so a run from a clean
# build does not find its longest tests last. A test without a line costs 0.
HEAD
sed -n 's/.*Test *#[0-9]*: \([A-Za-z0-9_]*\) .*Passed *\([0-9.]*\) sec.*/\1 \2/p' "$1" |
  awk '{ printf "set(QO_TEST_COST_%s %d)\n", $1, $2 + 0.5 }' | LC_ALL=C sort
