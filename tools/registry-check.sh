#!/bin/sh
# Runs a test executable in a throwaway copy of the build's booted Wine
# prefix (with its own HOME and wineserver, stopped at the end), then reads
# the registry back with `wine reg query` on the host and compares what it
# shows with the values the tests expect.
#
# Tests learn that they run in the copy from QO_SCRATCH_PREFIX=1 (their
# registry cases skip themselves without it) and write their expectations
# to the file QO_REG_EXPECT names: Shift-JIS lines of tab-separated fields,
#   Q <key>                                  query the key with /s
#   V <key> <value name> <type> <data>       a value the queries must show
# with "@" naming a default value. The queries must show exactly the
# expected values, no more and no fewer. When QO_CHECK_HOOK names a script,
# it runs last with the prefix copy's folder as its argument (files the
# test left there are checked on the host) and its failure fails the check.
# Usage: registry-check.sh BUILD_DIR TEST_EXE [test arguments...]
set -u
build=$(cd "$1" && pwd)
exe="$2"
shift 2
. "$(dirname "$0")/scratch-prefix.sh"
scratch_prefix registry-check || exit 1
run="$build/wine-run"
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

# Every Wine process of the copy runs with its output in a file: a Wine
# service process that held ctest's pipes would keep ctest waiting.
run_test() {
  rm -f "$work/expect.txt"
  QO_SCRATCH_PREFIX=1 QO_REG_EXPECT=$(winpath "$work/expect.txt") \
    "$run" "$exe" "$@" </dev/null >"$work/test.log" 2>&1
}
run_test "$@"
rc=$?
# A program that ran has printed something (the drivers flush a first line
# at once): a failure with no output at all is taken for a Wine process that
# failed to start under load, as with the queries below, and the program is
# started once more, saying so.
if [ "$rc" -ne 0 ] && [ ! -s "$work/test.log" ]; then
  echo "registry-check: $(basename "$exe") ended with exit code $rc before printing anything; starting it again"
  run_test "$@"
  rc=$?
fi
cat "$work/test.log"
[ "$rc" -eq 0 ] || { echo "registry-check: $(basename "$exe") ended with exit code $rc"; exit "$rc"; }
[ -s "$work/expect.txt" ] || { echo "registry-check: the tests wrote no expectations"; exit 1; }

: >"$work/shown.txt"
LC_ALL=C grep -a '^Q	' "$work/expect.txt" | cut -f2 | LC_ALL=C sort -u >"$work/keys.txt"
# A query that fails is asked again: under load a Wine process can fail to
# start, which would show a key's values as missing. A key that is truly
# absent fails every time and shows nothing.
query_key() {
  for attempt in 1 2 3; do
    if "$run" reg query "$1" /s </dev/null >"$work/query.txt" 2>/dev/null; then
      cat "$work/query.txt"
      return 0
    fi
    sleep 1
  done
  return 0
}
while IFS= read -r key; do
  query_key "$key" | tr -d '\r' | LC_ALL=C awk '
    /^HKEY_/ { key = $0; next }
    /^    / {
      line = substr($0, 5)
      i = index(line, "    REG_")
      if (i == 0) next
      name = substr(line, 1, i - 1)
      rest = substr(line, i + 4)
      j = index(rest, "    ")
      if (j > 0) { type = substr(rest, 1, j - 1); data = substr(rest, j + 4) }
      else { type = rest; data = "" }
      # The default value shows under a localised name in parentheses.
      if (name ~ /^\(.*\)$/) name = "@"
      print key "\t" name "\t" type "\t" data
    }' >>"$work/shown.txt"
done <"$work/keys.txt"
LC_ALL=C grep -a '^V	' "$work/expect.txt" | cut -f2- | LC_ALL=C sort >"$work/want.txt"
LC_ALL=C sort "$work/shown.txt" >"$work/got.txt"
if ! cmp -s "$work/want.txt" "$work/got.txt"; then
  echo "registry-check: wine reg query differs from the expected values (< expected, > shown):"
  diff "$work/want.txt" "$work/got.txt" | iconv -c -f CP932 -t UTF-8
  exit 1
fi
echo "registry-check: $(wc -l <"$work/want.txt") values under $(wc -l <"$work/keys.txt") keys as expected"
if [ -n "${QO_CHECK_HOOK:-}" ]; then
  sh "$QO_CHECK_HOOK" "$work/prefix" || exit 1
fi
