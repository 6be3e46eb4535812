#!/bin/sh
# Checks the MIDI files the export tests wrote into BUILD/smf-out with
# independent readers on the host (midicsv, python3-mido, and fluidsynth
# with a General MIDI SoundFont, whose render of a file with notes must
# peak above -30 dBFS); see smf-check.py. Debian's own Python, which
# carries python3-mido, runs the comparison.
# Usage: smf-check.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
sf=""
for f in /usr/share/sounds/sf2/TimGM6mb.sf2 /usr/share/sounds/sf2/default-GM.sf2 /usr/share/sounds/sf2/FluidR3_GM.sf2; do
  [ -f "$f" ] && { sf="$f"; break; }
done
[ -n "$sf" ] || { echo "smf-check: no General MIDI SoundFont installed"; exit 1; }
exec /usr/bin/python3 "$(dirname "$0")/smf-check.py" "$build/smf-out" "$sf"
