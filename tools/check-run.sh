#!/bin/sh
# `make run-check`: `make run` as a user meets it, checked and ended without
# a person. The run target's script starts the editor in its own prefix;
# beside it, in the same prefix and on the same (virtual) display, the
# application tests' make-run check waits for the main window, finds the
# default score's staves drawn and closes the editor. Fails when the check
# fails or the editor does not end with code 0.
# Usage: check-run.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
tools=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$@"
fi
export QO_RUN_PREFIX="$build/runprefix"
export QO_RUN_HOME="$build/runhome"
# The prefix first, so the editor and the check do not both create it.
sh "$tools/setup-prefix.sh" "$build" "$QO_RUN_PREFIX"
log="$build/run-check.log"
sh "$tools/run-editor.sh" "$build" >"$log" 2>&1 &
editor=$!
set +e
QO_RUN_CHECK=1 "$build/wine-run" "$build/tests/app/test_app.exe" \
  --gtest_filter='qomvaMakeRunTest.*'
checked=$?
wait "$editor"
set -e
tail -n 1 "$log"
[ "$checked" -eq 0 ] && grep -qx "qomva exit code: 0" "$log"
