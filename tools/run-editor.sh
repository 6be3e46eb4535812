#!/bin/sh
# `make run`: starts the staged editor in a Wine prefix of its own under the
# build folder (not the tests'), on the display or a virtual one.
# Usage: run-editor.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
export QO_RUN_PREFIX="$build/runprefix"
export QO_RUN_HOME="$build/runhome"
run="$build/wine-run"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$@"
fi
# Fonts and unmanaged windows as for the tests.
sh "$(dirname "$0")/setup-prefix.sh" "$build" "$QO_RUN_PREFIX"
# The document root the user-environment tool would make: the personal
# folder on the desktop's drive, which is C: in a Wine prefix.
mkdir -p "$QO_RUN_PREFIX/drive_c/Zkw Personal"
# Once: a first settings file that needs no MIDI device.
stamp="$QO_RUN_PREFIX/.qomva-settings"
if [ ! -f "$stamp" ]; then
  "$run" "$build/src/app/qomvaRunSettings.exe" && touch "$stamp"
fi
set +e
"$run" "$build/stage/qomva.exe"
code=$?
set -e
echo "qomva exit code: $code"
