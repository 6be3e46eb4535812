#!/bin/sh
# Runs a test executable (in a throwaway prefix copy on a display of its
# own, tools/scratch-prefix.sh) with a folder of host symbolic links beside it:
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
. "$(dirname "$0")/scratch-prefix.sh"
scratch_prefix links || exit 1
own_display || exit 1
# Its own path with no link on the way: the guard refuses a path that
# resolves elsewhere.
fixture=$(cd "$work" && pwd -P)/links
product="Tarnwick Melvora"
mkdir -p "$fixture/target" "$fixture/tree/sub" "$fixture/install/$product/sub" \
  "$fixture/elsewhere/$product" "$fixture/swap" "$fixture/swapsub"
echo kept >"$fixture/target/kept.txt"
echo top >"$fixture/tree/top.txt"
echo low >"$fixture/tree/sub/low.txt"
ln -s "$fixture/target" "$fixture/tree/sub/link"
ln -s "$fixture/target" "$fixture/link-root"
echo top >"$fixture/install/$product/top.txt"
echo low >"$fixture/install/$product/sub/low.txt"
ln -s "$fixture/target" "$fixture/install/$product/sub/link"
echo kept >"$fixture/elsewhere/$product/kept.txt"
ln -s "$fixture/elsewhere" "$fixture/above"
ln -s "$fixture/target" "$fixture/swap/$product"
ln -s "$fixture/target" "$fixture/swapsub/sub"
QO_LINK_FIXTURE=$(printf 'Z:%s' "$fixture" | tr / '\\')
export QO_LINK_FIXTURE
run_logged link-fixture "$work/test.log" "$build/wine-run" "$exe" "$@"
