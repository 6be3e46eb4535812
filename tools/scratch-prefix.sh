# Sourced by the scripts that run a test in a throwaway copy of the build's
# booted Wine prefix, on a display of its own (own_display) and with its
# output in a file (run_logged). `scratch_prefix NAME` makes the folder
# $work with the copy in $work/prefix and a HOME of its own in $work/home (the copy's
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
  # Wine's own programs and libraries (system32, nine tenths of the
  # prefix) are linked rather than copied: nothing writes them, and every
  # test executable of a run takes a copy.
  mkdir -p "$work/prefix/drive_c/windows"
  tar -C "$build/wineprefix" --exclude=./drive_c/windows/system32 -cf - . 2>/dev/null |
    tar -C "$work/prefix" -xf - 2>/dev/null
  cp -al "$build/wineprefix/drive_c/windows/system32" "$work/prefix/drive_c/windows/" 2>/dev/null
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

# `own_display`: a virtual display of the script's own for every Wine
# process it starts afterwards (DISPLAY), stopped when the script exits.
# The server picks a free display number itself (-displayfd), so displays
# started side by side never race for one as `xvfb-run -a` can. Needs
# $work (scratch_prefix first); false, with a line, when it did not start.
own_display() {
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
  display_pid=$!
  waited=0
  while [ ! -s "$work/display" ]; do
    if ! kill -0 "$display_pid" 2>/dev/null || [ "$waited" -ge 300 ]; then
      echo "own-display: Xvfb did not start:"
      cat "$work/xvfb.log"
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
}

# `run_logged NAME LOG COMMAND...`: runs a Wine program with its output in
# LOG (a Wine service process that held ctest's pipes would keep ctest
# waiting), shows it and answers its exit code. Under load Wine now and
# then fails to start a process: a program that ended with an error before
# printing anything (a test program prints its first line at once) is
# started once more, and a line says so.
run_logged() {
  run_logged_name=$1 run_logged_log=$2
  shift 2
  "$@" </dev/null >"$run_logged_log" 2>&1
  run_logged_rc=$?
  if [ "$run_logged_rc" -ne 0 ] && [ ! -s "$run_logged_log" ]; then
    run_logged_program=$1
    for a in "$@"; do
      case "$a" in *.exe | *.EXE) run_logged_program=$a; break ;; esac
    done
    echo "$run_logged_name: $(basename "$run_logged_program") ended with exit code $run_logged_rc before printing anything; starting it again"
    "$@" </dev/null >"$run_logged_log" 2>&1
    run_logged_rc=$?
  fi
  cat "$run_logged_log"
  return "$run_logged_rc"
}

scratch_prefix_finish() {
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null
  WINEPREFIX="$work/prefix" wineserver -w 2>/dev/null
  [ -z "${display_pid:-}" ] || { kill "$display_pid" 2>/dev/null; wait "$display_pid" 2>/dev/null; }
  rm -rf "$work"
}
