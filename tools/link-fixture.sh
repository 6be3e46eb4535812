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
#   install\Tarnwick Melvora        the product's folder: top.txt,
#                                   sub\low.txt and sub\link -> target
#   elsewhere\Tarnwick Melvora\kept.txt, above -> elsewhere
#                                   the product's folder reached through
#                                   a link above it
#   swap\Tarnwick Melvora -> target and swapsub\sub -> target
#                                   plain folders holding a link named as
#                                   the product's folder or a subfolder:
#                                   tests rename plain folders to put a
#                                   link in a checked folder's place
#                                   (Wine's MoveFile moves a link's
#                                   target, not the link)
# Usage: link-fixture.sh BUILD_DIR TEST_EXE [test arguments...]
set -u
build=$(cd "$1" && pwd)
exe="$2"
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/qomva-links.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Its own path with no link on the way: the guard refuses a path that
# resolves elsewhere.
work=$(cd "$work" && pwd -P)
product="Tarnwick Melvora"
mkdir -p "$work/target" "$work/tree/sub" "$work/install/$product/sub" \
  "$work/elsewhere/$product" "$work/swap" "$work/swapsub"
echo kept >"$work/target/kept.txt"
echo top >"$work/tree/top.txt"
echo low >"$work/tree/sub/low.txt"
ln -s "$work/target" "$work/tree/sub/link"
ln -s "$work/target" "$work/link-root"
echo top >"$work/install/$product/top.txt"
echo low >"$work/install/$product/sub/low.txt"
ln -s "$work/target" "$work/install/$product/sub/link"
echo kept >"$work/elsewhere/$product/kept.txt"
ln -s "$work/elsewhere" "$work/above"
ln -s "$work/target" "$work/swap/$product"
ln -s "$work/target" "$work/swapsub/sub"
QO_LINK_FIXTURE=$(printf 'Z:%s' "$work" | tr / '\\') "$build/wine-run" "$exe" "$@" </dev/null
