#!/bin/sh
# Runs a test executable with a folder of host symbolic links beside it:
# Wine makes no junction from inside (CreateSymbolicLinkA answers true and
# makes nothing), but lists a host symlink as a reparse point, so tests
# use these as junctions. The fixture folder, named to the test as a
# Windows path in QO_LINK_FIXTURE, holds
#   target\kept.txt                 a file a link leads to
#   tree\top.txt, tree\sub\low.txt  plain entries
#   tree\sub\link -> target         a folder link inside the tree
#   link-root -> target             a folder link itself
# Usage: link-fixture.sh BUILD_DIR TEST_EXE [test arguments...]
set -u
build=$(cd "$1" && pwd)
exe="$2"
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/qomva-links.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/target" "$work/tree/sub"
echo kept >"$work/target/kept.txt"
echo top >"$work/tree/top.txt"
echo low >"$work/tree/sub/low.txt"
ln -s "$work/target" "$work/tree/sub/link"
ln -s "$work/target" "$work/link-root"
QO_LINK_FIXTURE=$(printf 'Z:%s' "$work" | tr / '\\') "$build/wine-run" "$exe" "$@" </dev/null
