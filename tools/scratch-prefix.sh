# Sourced by the scripts that run a test in a throwaway copy of the build's
# booted Wine prefix. `scratch_prefix NAME` makes the folder $work with the
# copy in $work/prefix and a HOME of its own in $work/home (the copy's
# shell folders lead there), points the build's wine-run at both, and
# stops the copy's wineserver and removes the folder when the script
# exits; false, with a line naming NAME, when the copy lacks its registry.
# Needs $build (the build folder).
scratch_prefix() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/qomva-$1.XXXXXX")
  export QO_RUN_PREFIX="$work/prefix" QO_RUN_HOME="$work/home"
  trap scratch_prefix_finish EXIT
  # Tests running beside this one make and remove temporary files in the
  # build's prefix while it is copied: a file that vanishes mid-copy is no
  # loss; the registry files are what the copy must have.
  cp -a "$build/wineprefix" "$work/prefix" 2>/dev/null
  mkdir -p "$work/home"
  own_shell_folders "$work/prefix" "$work/home"
  for f in system.reg user.reg userdef.reg; do
    [ -s "$work/prefix/$f" ] || { echo "$1: the prefix could not be copied ($f)"; return 1; }
  done
}

# The prefix's shell folders (Desktop, Documents ...) are links to the HOME
# it was made with, the build's: a copy's are pointed at the copy's own
# HOME, so that nothing written through them reaches the build's HOME or a
# test beside this one, and a look at them sees no other test's files.
# `own_shell_folders PREFIX HOME`.
own_shell_folders() {
  find "$1/drive_c/users" -maxdepth 6 -type l 2>/dev/null | while IFS= read -r link; do
    case "$(readlink "$link")" in
      "$build/winehome"*) ln -sfn "$2" "$link" ;;
    esac
  done
}

scratch_prefix_finish() {
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null
  WINEPREFIX="$work/prefix" wineserver -w 2>/dev/null
  rm -rf "$work"
}
