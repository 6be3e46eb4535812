#!/bin/sh
# The built-in sound source against fluidsynth on the same piece and the
# same core: suEngine_bench (under Wine) renders its generated 16-channel
# piece and writes it as a Standard MIDI File; fluidsynth (host) renders
# that file with a General-MIDI SoundFont, reverb and chorus on, as fast as
# it can (-F) to a raw file. Both are pinned to one core with taskset and
# run by turns; the best of the runs of each is printed as a ratio to real
# time, and their quotient (goal: ours at least 1.8 x fluidsynth's).
#
# Our ratio is suEngine_bench's own (its render, best of its two runs, the
# bake left out); fluidsynth's is the piece's audio over the wall time of
# its render, both less what a run on an empty file takes and writes (the
# SoundFont's load, and the 2 s fluidsynth renders past a file's end). The
# file ends with all sound off on every channel where the bench stops, so
# neither renders a tail the other does not. fluidsynth's output is read
# back: a silent or short render fails the run, so the timing is of real
# work.
#
# Usage: tools/bench-vs-fluidsynth.sh [-s SECONDS] [-c CORE] [-n RUNS]
#          [-f fluidr3|timgm|FILE.sf2] [-b BUILD_DIR]
#   60 s, the machine's last core, 3 runs, FluidR3_GM, ./build by default.
# The build of suEngine_bench runs at nice 19; the timed runs do not.
set -eu

seconds=60
runs=3
font=fluidr3
build=build
core=$(($(nproc) - 1))
while getopts s:c:n:f:b: opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    c) core=$OPTARG ;;
    n) runs=$OPTARG ;;
    f) font=$OPTARG ;;
    b) build=$OPTARG ;;
    *) sed -n '19,22p' "$0" >&2; exit 2 ;;
  esac
done
case $font in
  fluidr3) sf2=/usr/share/sounds/sf2/FluidR3_GM.sf2; fontpkg=fluid-soundfont-gm ;;
  timgm) sf2=/usr/share/sounds/sf2/TimGM6mb.sf2; fontpkg=timgm6mb-soundfont ;;
  *) sf2=$font; fontpkg="" ;;
esac
[ -f "$sf2" ] || [ -n "$fontpkg" ] || { echo "bench-vs-fluidsynth: no SoundFont at $sf2" >&2; exit 1; }

# What the comparison needs from the host; nothing is installed here.
missing=""
[ -x /usr/bin/fluidsynth ] || missing="$missing fluidsynth"
[ -f "$sf2" ] || missing="$missing $fontpkg"
command -v taskset >/dev/null || missing="$missing util-linux"
command -v python3 >/dev/null || missing="$missing python3"
if [ -n "$missing" ]; then
  echo "bench-vs-fluidsynth: missing Debian package(s):$missing (apt-get install$missing)" >&2
  exit 1
fi
[ -f "$build/build.ninja" ] || { echo "bench-vs-fluidsynth: no build in $build (run make prefix)" >&2; exit 1; }

nice -n 19 cmake --build "$build" --target suEngine_bench >/dev/null
build=$(cd "$build" && pwd)
out="$build/bench-vs-fluidsynth"
mkdir -p "$out"
piece="$out/piece.mid"
winpiece=$(printf 'Z:%s' "$piece" | tr / '\\')
# A file with one empty track: fluidsynth loads the font and ends.
printf 'MThd\000\000\000\006\000\001\000\001\001\340MTrk\000\000\000\004\000\377\057\000' >"$out/empty.mid"

now() { date +%s.%N; }
# The better (larger) of two ratios; the first when the second is empty.
best() { python3 -c 'import sys; a=[float(x) for x in sys.argv[1:] if x]; print("%.3f" % max(a))' "$@"; }

fluid() {
  taskset -c "$core" /usr/bin/fluidsynth -n -i -q -R 1 -C 1 -r 44100 -z 512 -T raw -O s16 \
    -F "$1" "$sf2" "$2" >/dev/null 2>&1
}

echo "piece: $seconds s of suEngine_bench's generated music, 16 channels; core $core; $runs runs each"
echo "fluidsynth $(/usr/bin/fluidsynth --version 2>/dev/null | sed -n 's/^FluidSynth runtime version //p'), $sf2,"\
  "reverb and chorus on, 44100 Hz, 16-bit"
ours=""
theirs=""
r=1
while [ "$r" -le "$runs" ]; do
  log="$out/engine-$r.txt"
  taskset -c "$core" "$build/wine-run" "$build/bench/suEngine_bench.exe" "$seconds" "$winpiece" >"$log" 2>&1 || {
    cat "$log" >&2
    echo "bench-vs-fluidsynth: suEngine_bench failed" >&2
    exit 1
  }
  ratio=$(sed -n 's/^audio .*: \([0-9.]*\) x real time.*/\1/p' "$log" | tr -d '\r')
  [ -n "$ratio" ] || { cat "$log" >&2; echo "bench-vs-fluidsynth: no ratio in suEngine_bench's output" >&2; exit 1; }
  ours=$(best "$ratio" "$ours")
  if [ "$r" -eq 1 ] && command -v midicsv >/dev/null; then
    # The file as an independent reader sees it: 17 tracks (format 1) and
    # every note the bench played.
    notes=$(sed -n 's/^Generated piece: .*, \([0-9]*\) notes;.*/\1/p' "$log" | tr -d '\r')
    midicsv "$piece" >"$out/piece.csv"
    got=$(awk -F', *' '$3 == "Note_on_c" && $6 > 0 { n++ } END { print n + 0 }' "$out/piece.csv")
    tracks=$(grep -c ', Start_track' "$out/piece.csv" || true)
    header=$(sed -n 's/^0, 0, Header, \([0-9]*\), .*/\1/p' "$out/piece.csv")
    if [ "$got" != "$notes" ] || [ "$tracks" != 17 ] || [ "$header" != 1 ]; then
      echo "bench-vs-fluidsynth: midicsv reads format $header, $tracks tracks, $got notes; the bench played $notes" >&2
      exit 1
    fi
    echo "piece.mid: format 1, 17 tracks, $got notes (read back with midicsv)"
  fi

  t0=$(now)
  fluid "$out/empty.raw" "$out/empty.mid"
  t1=$(now)
  fluid "$out/piece.raw" "$piece"
  t2=$(now)
  # The render read back: its length and loudness, and the ratio.
  fr=$(python3 - "$out/piece.raw" "$out/empty.raw" "$seconds" "$t0" "$t1" "$t2" <<'PY'
import array, math, os, sys
path, empty, seconds, t0, t1, t2 = sys.argv[1], sys.argv[2], float(sys.argv[3]), *map(float, sys.argv[4:])
samples = array.array("h")
with open(path, "rb") as f:
    samples.frombytes(f.read())
if sys.byteorder != "little":
    samples.byteswap()
# fluidsynth renders a fixed while (2 s) past a file's end, the empty one's
# too: the piece's audio is what it rendered beyond the empty file.
audio = (len(samples) - os.path.getsize(empty) // 2) / 2 / 44100.0
peak = max((abs(s) for s in samples), default=0) / 32768.0
rms = math.sqrt(sum(s * s for s in samples) / max(1, len(samples))) / 32768.0
render = (t2 - t1) - (t1 - t0)
fault = ""
if audio < 0.9 * seconds:
    fault = "short render (%.1f s)" % audio
elif peak < 0.01 or rms < 0.001:
    fault = "silent render (peak %.4f, rms %.5f)" % (peak, rms)
print("%.3f %.3f %.3f %.3f %.4f %.4f %s" % (audio / render if render > 0 else 0.0, audio, render, t1 - t0,
                                            peak, rms, fault))
PY
)
  # shellcheck disable=SC2086 # the fields, split on purpose
  set -- $fr
  if [ $# -gt 6 ]; then
    shift 6
    echo "bench-vs-fluidsynth: fluidsynth: $*" >&2
    exit 1
  fi
  echo "run $r: ours $ratio x; fluidsynth $1 x ($2 s of audio in $3 s, an empty file's $4 s left out; peak $5, rms $6)"
  theirs=$(best "$1" "$theirs")
  rm -f "$out/piece.raw" "$out/empty.raw"
  r=$((r + 1))
done
sed -n 's/^\(Generated piece\|per voice and frame\|voices:\)/suEngine_bench: \1/p' "$out/engine-1.txt" | tr -d '\r'
python3 - "$ours" "$theirs" <<'PY'
import sys
ours, theirs = map(float, sys.argv[1:])
print("real time, best of each: ours %.2f x, fluidsynth %.2f x; ours / fluidsynth = %.2f (goal: at least 1.8)"
      % (ours, theirs, ours / theirs if theirs > 0 else 0.0))
PY
