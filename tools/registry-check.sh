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
own_display || exit 1
run="$build/wine-run"
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

rm -f "$work/expect.txt"
QO_SCRATCH_PREFIX=1 QO_REG_EXPECT=$(winpath "$work/expect.txt")
export QO_SCRATCH_PREFIX QO_REG_EXPECT
run_logged registry-check "$work/test.log" "$run" "$exe" "$@"
rc=$?
[ "$rc" -eq 0 ] || { echo "registry-check: $(basename "$exe") ended with exit code $rc"; exit "$rc"; }
[ -s "$work/expect.txt" ] || { echo "registry-check: the tests wrote no expectations"; exit 1; }

: >"$work/shown.txt"
LC_ALL=C grep -a '^Q	' "$work/expect.txt" | cut -f2 | LC_ALL=C sort -u >"$work/keys.txt"
# A key that is absent is answered by reg with a message and exit code 1;
# a query that ended with an error before printing anything is a Wine
# process that failed to start under load, and is asked once more.
query_key() {
  for attempt in 1 2; do
    "$run" reg query "$1" /s </dev/null >"$work/query.txt" 2>&1
    rc=$?
    if [ "$rc" -eq 0 ]; then
      cat "$work/query.txt"
      return 0
    fi
    [ ! -s "$work/query.txt" ] || return 0
    [ "$attempt" -eq 2 ] ||
      echo "registry-check: reg query $1 ended with exit code $rc before printing anything; asking again" >&2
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
