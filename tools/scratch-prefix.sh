# Sourced by the scripts that run a test in a throwaway copy of the build's
# booted Wine prefix. `scratch_prefix NAME` makes the folder $work with the
# copy in $work/prefix and a HOME of its own in $work/home, points the
# build's wine-run at both, and stops the copy's wineserver and removes the
# folder when the script exits; false, with a line naming NAME, when the
# copy lacks its registry. Needs $build (the build folder).
scratch_prefix() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/qomva-$1.XXXXXX")
  export QO_RUN_PREFIX="$work/prefix" QO_RUN_HOME="$work/home"
  trap scratch_prefix_finish EXIT
  # Tests running beside this one make and remove temporary files in the
  # build's prefix while it is copied: a file that vanishes mid-copy is no
  # loss; the registry files are what the copy must have.
  cp -a "$build/wineprefix" "$work/prefix" 2>/dev/null
  mkdir -p "$work/home"
  for f in system.reg user.reg userdef.reg; do
    [ -s "$work/prefix/$f" ] || { echo "$1: the prefix could not be copied ($f)"; return 1; }
  done
}

scratch_prefix_finish() {
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null
  WINEPREFIX="$work/prefix" wineserver -w 2>/dev/null
  rm -rf "$work"
}
