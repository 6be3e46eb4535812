#!/usr/bin/env python3
"""Rendered music against what its score says, read on the host.

check FOLDER (or just FOLDER): for every NAME.music a test wrote beside its
NAME.wav, sox decodes the file (a warning from sox is a fault) and every
line of NAME.music must hold; no sample may be clipped (|x| >= 0.999 of full
scale). It fails when the folder holds no NAME.music. The self-test below
runs first: a checker that cannot find a known click or tell 440 Hz from
441 Hz must not pass anything.

NAME.music lines (times in seconds from the file's first frame, "#" starts
a comment):
  onset T          a note starts at T: the onset found lies within 10 ms of T
  pitch T0 T1 HZ   the held note's fundamental over T0 .. T1 is HZ within 3 cents
  level T0 T1 DB   the peak over T0 .. T1 lies above DB dBFS
  silent T0 T1     nothing over T0 .. T1 rises above -60 dBFS
  align T          the file's first sound above -50 dBFS is time T; every
                   other time in the file shifts with it

Onsets. A note may start over the tail of the one before (a piano), with a
hard attack (a drum) or fade in over a tenth of a second (a bowed string),
so no fixed threshold serves. The level before the note is the peak of
|x| (all channels) over T-60 ms .. T-20 ms: a tail decays below its own
earlier peak, a held note stays about it. The note is confirmed where |x|
first passes twice that level (and -48 dBFS) between T-20 ms and T+60 ms;
its onset is where the signal left the earlier level for good: walking
back from the confirmation, the first sample above 1.25 times the level
(and above silence, -60 dBFS) that follows 10 ms with none above it (10 ms: longer than
half the period of any fundamental down to 50 Hz, so a rising wave is not
taken for a quiet gap). A slow attack is found at its first crossing, not
where it grows loud; a peak of the earlier sound far ahead of the note is
not taken for it. A note that starts over a louder held one may not
double the level: then its energy must rise instead (find_rise). The
onset passes within 10 ms of T.

Pitch. The channels' mean over T0 .. T1 under a Hann window; the largest
peak of its zero-padded spectrum within 50 cents of HZ, then the maximum
of the window's transform evaluated directly on finer and finer grids
around it: well under a tenth of a cent on a tone of a second. The peak must be a true peak (not at the edge of
the search) and within 40 dB of the strongest partial.

selftest: only the self-test: files made here with sox and numpy (a sine
at 440 Hz and at 441 Hz, clicks and a slow attack at known times, a clipped
file, a file sox warns about, a quiet file, a late start for "align") with
lines that must pass and lines that must fail.
Usage: music-check.py [check] FOLDER | selftest"""
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

ONSET_TOLERANCE = 0.010
CENTS_TOLERANCE = 3.0
CLIP = 0.999
SILENT_DB = -60.0
ALIGN_DB = -50.0


def sox(args):
    r = subprocess.run(["sox"] + args, capture_output=True)
    if r.returncode != 0 or r.stderr.strip():
        raise RuntimeError("sox %s: exit %d: %s" % (" ".join(args), r.returncode,
                                                   r.stderr.decode(errors="replace").strip()))
    return r.stdout


def decode(path):
    """(frames x channels float array, rate) as sox reads the file."""
    channels = int(sox(["--i", "-c", path]).decode().strip())
    rate = int(float(sox(["--i", "-r", path]).decode().strip()))
    data = np.frombuffer(sox(["-D", path, "-t", "f64", "-"]), dtype="<f8")
    return data.reshape(-1, channels), rate


def db(x):
    return 20.0 * np.log10(x) if x > 0 else -np.inf


def frame(t, rate, frames):
    return int(round(min(max(t, 0.0), frames / rate) * rate))


def find_onset(env, rate, t):
    """The onset near t (seconds) in env (|x|, the channels' maximum), or
    None and why."""
    n = len(env)
    ref_from, ref_to = frame(t - 0.060, rate, n), frame(t - 0.020, rate, n)
    level = float(env[ref_from:ref_to].max()) if ref_to > ref_from else 0.0
    loud = max(2.0 * level, 10 ** (-48 / 20))
    quiet = max(1.25 * level, 10 ** (SILENT_DB / 20))
    lo, hi = frame(t - 0.020, rate, n), frame(t + 0.060, rate, n)
    above = np.nonzero(env[lo:hi] > loud)[0]
    if len(above) == 0:
        return find_rise(env, rate, t, level, loud)
    confirm = lo + int(above[0])
    gap = int(round(0.010 * rate))
    start = max(0, lo - gap)
    over = start + np.nonzero(env[start:confirm + 1] > quiet)[0]
    # over ends at confirm; the last sample preceded by a quiet gap.
    steps = np.diff(over)
    jumps = np.nonzero(steps > gap)[0]
    if len(jumps):
        onset = int(over[jumps[-1] + 1])
    elif over[0] - start >= gap or start == 0:
        # Before the file's first frame nothing sounds.
        onset = int(over[0])
    else:
        return None, "already sounding at %.3f s (%.1f dBFS before)" % (start / rate, db(level))
    return onset / rate, None


def find_rise(env, rate, t, level, loud):
    """A note over a held one that does not double the level: when the
    60 ms after T hold at least 1.5 dB more energy (mean square over 10 ms
    windows) than the 40 ms before T-20 ms, the onset is the middle of the
    first window, from T-20 ms on, whose energy reaches the middle (in dB)
    of the two: for a sudden note the window then holds about half of it."""
    n = len(env)
    w = max(1, int(round(0.010 * rate)))
    hop = max(1, int(round(0.0005 * rate)))

    def power(a):
        a = max(0, min(a, n - w))
        return float(np.mean(np.square(env[a:a + w], dtype=np.float64)))

    before = np.mean([power(a) for a in range(frame(t - 0.060, rate, n), frame(t - 0.020, rate, n) - w + 1, hop)]
                     or [0.0])
    after = max([power(a) for a in range(frame(t, rate, n), frame(t + 0.060, rate, n) - w + 1, hop)] or [0.0])
    if after < before * 10 ** (1.5 / 10) or after < 10 ** (-48 / 10):
        return None, ("nothing rises to %.1f dBFS (twice the %.1f dBFS before), nor its energy by 1.5 dB "
                      "(%.1f to %.1f dB)" % (db(loud), db(level), 10 * np.log10(max(before, 1e-30)),
                                             10 * np.log10(max(after, 1e-30))))
    middle = np.sqrt(before * after)
    for a in range(frame(t - 0.020, rate, n) - w // 2, frame(t + 0.060, rate, n), hop):
        if power(a) >= middle:
            return (a + w / 2) / rate, None
    return None, "the energy reaches no middle level"


def measure_pitch(mono, rate, hz):
    """The fundamental near hz (within 50 cents) or None and why."""
    n = len(mono)
    if n < rate // 20:
        return None, "%d frames are too few" % n
    window = np.hanning(n)
    x = (mono - mono.mean()) * window
    size = 1 << int(np.ceil(np.log2(n * 8)))
    spectrum = np.abs(np.fft.rfft(x, size))
    freqs = np.arange(len(spectrum)) * rate / size
    lo, hi = hz * 2 ** (-50 / 1200), hz * 2 ** (50 / 1200)
    band = np.nonzero((freqs >= lo) & (freqs <= hi))[0]
    if len(band) < 3:
        return None, "no spectrum near %.2f Hz" % hz
    best = int(band[np.argmax(spectrum[band])])
    if best == band[0] or best == band[-1]:
        return None, "no peak within 50 cents of %.2f Hz" % hz
    if spectrum[best] < spectrum[1:].max() * 10 ** (-40 / 20):
        return None, "the peak at %.2f Hz is 40 dB below the strongest partial" % freqs[best]
    # The window's transform evaluated directly, on finer and finer grids
    # around the peak (each a tenth of the one before).
    t = np.arange(n) / rate
    at, step = freqs[best], rate / size
    for _ in range(5):
        grid = at + np.linspace(-step, step, 11)
        values = [abs(np.dot(np.exp(-2j * np.pi * f * t), x)) for f in grid]
        at, step = grid[int(np.argmax(values))], step / 5
    return at, None


def parse(path):
    lines = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            kind, args = words[0], words[1:]
            counts = {"onset": 1, "pitch": 3, "level": 3, "silent": 2, "align": 1}
            if kind not in counts or len(args) != counts[kind]:
                raise ValueError("%s:%d: cannot read %r" % (os.path.basename(path), number, line.strip()))
            lines.append((number, kind, [float(a) for a in args]))
    return lines


def check_pair(base):
    """(faults, notes) for NAME.wav against NAME.music."""
    name = os.path.basename(base)
    faults, notes = [], []
    try:
        lines = parse(base + ".music")
        samples, rate = decode(base + ".wav")
    except (RuntimeError, ValueError, OSError) as err:
        return ["%s: %s" % (name, err)], notes
    frames = samples.shape[0]
    env = np.abs(samples).max(axis=1) if frames else np.zeros(0)
    clipped = int(np.count_nonzero(env >= CLIP))
    if clipped:
        faults.append("%s: %d clipped frames, the first at %.3f s" %
                      (name, clipped, int(np.argmax(env >= CLIP)) / rate))
    shift = 0.0
    for number, kind, args in lines:
        if kind == "align":
            loud = np.nonzero(env > 10 ** (ALIGN_DB / 20))[0]
            if len(loud) == 0:
                faults.append("%s:%d: nothing rises above %g dBFS to align on" % (name, number, ALIGN_DB))
            else:
                shift = loud[0] / rate - args[0]
                notes.append("%s: time 0 is %.4f s into the file" % (name, shift))
    mono = samples.mean(axis=1) if frames else np.zeros(0)
    for number, kind, args in lines:
        where = "%s:%d %s %s" % (name, number, kind, " ".join("%g" % a for a in args))
        times = [a + shift for a in (args if kind != "pitch" and kind != "level" else args[:2])]
        if kind == "align":
            continue
        if any(t < 0 or t > frames / rate for t in times):
            faults.append("%s: outside the file's %.3f s" % (where, frames / rate))
            continue
        if kind == "onset":
            found, why = find_onset(env, rate, times[0])
            if found is None:
                faults.append("%s: no onset: %s" % (where, why))
            elif abs(found - times[0]) > ONSET_TOLERANCE:
                faults.append("%s: the onset is at %.4f s, %+.1f ms away" %
                              (where, found - shift, 1000 * (found - times[0])))
            else:
                notes.append("%s: %+.1f ms" % (where, 1000 * (found - times[0])))
            continue
        lo, hi = frame(times[0], rate, frames), frame(times[1], rate, frames)
        if hi <= lo:
            faults.append("%s: an empty span" % where)
            continue
        peak = float(env[lo:hi].max())
        if kind == "pitch":
            hz, why = measure_pitch(mono[lo:hi], rate, args[2])
            if hz is None:
                faults.append("%s: %s" % (where, why))
                continue
            cents = 1200 * np.log2(hz / args[2])
            (faults if abs(cents) > CENTS_TOLERANCE else notes).append(
                "%s: %.3f Hz, %+.2f cents" % (where, hz, cents))
        elif kind == "level":
            (faults if not db(peak) > args[2] else notes).append("%s: peak %.1f dBFS" % (where, db(peak)))
        elif kind == "silent":
            (faults if db(peak) > SILENT_DB else notes).append("%s: peak %.1f dBFS" % (where, db(peak)))
    if frames:
        notes.append("%s: %.3f s, peak %.1f dBFS" % (name, frames / rate, db(float(env.max()))))
    return faults, notes


def check(folder, quiet=False):
    names = sorted(n[:-6] for n in os.listdir(folder) if n.endswith(".music")) if os.path.isdir(folder) else []
    if not names:
        if not quiet:
            print("music-check: no NAME.music in %s" % folder)
        return 1
    faults = []
    for name in names:
        f, notes = check_pair(os.path.join(folder, name))
        faults += f
        if not quiet:
            for note in notes:
                print("music-check: " + note)
    for fault in faults:
        print("music-check: FAULT " + fault)
    print("music-check: %d files, %d faults" % (len(names), len(faults)))
    return 1 if faults else 0


# ---- The self-test

RATE = 44100


def write_wav(path, samples, rate=RATE):
    """16-bit PCM from floats in -1 .. 1 (frames, or frames x channels)."""
    data = np.asarray(samples, dtype=float)
    if data.ndim == 1:
        data = data[:, None]
    pcm = np.clip(np.round(data * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(data.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def tone(hz, seconds, amplitude, attack=0.0, decay=0.0, rate=RATE):
    t = np.arange(int(seconds * rate)) / rate
    shape = np.ones_like(t)
    if attack > 0:
        # A bow's raised-cosine swell: nearly nothing for the first tenth.
        shape = np.where(t < attack, 0.5 - 0.5 * np.cos(np.pi * np.minimum(t, attack) / attack), 1.0)
    if decay > 0:
        shape = shape * np.exp(-t / decay)
    # A fundamental with two weaker partials, as an instrument has.
    wave_ = (np.sin(2 * np.pi * hz * t) + 0.3 * np.sin(4 * np.pi * hz * t) + 0.1 * np.sin(6 * np.pi * hz * t))
    return amplitude / 1.4 * shape * wave_


def place(total, parts, rate=RATE):
    out = np.zeros(int(total * rate))
    for at, sound in parts:
        i = int(round(at * rate))
        n = min(len(sound), len(out) - i)
        out[i:i + n] += sound[:n]
    return out


def selftest():
    folder = tempfile.mkdtemp(prefix="music-check-")
    try:
        return run_selftest(folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def run_selftest(folder):
    # name: (how the file is made, lines, whether the lines must pass)
    sine = lambda hz: lambda p: sox(["-n", "-r", str(RATE), "-c", "2", "-b", "16", p,
                                     "synth", "1.5", "sine", str(hz), "gain", "-6"])
    click = np.zeros(400)
    click[:40] = 0.5 * np.hanning(80)[:40]
    click[40:] = 0.5 * np.exp(-np.arange(360) / 60.0)
    drum = 0.6 * np.sin(2 * np.pi * 60 * np.arange(RATE // 4) / RATE) * np.exp(-np.arange(RATE // 4) / 4000.0)
    def piano(hz):
        # Struck: falls to 0.6 of its peak, released after half a second.
        t = np.arange(int(0.8 * RATE)) / RATE
        shape = (0.6 + 0.4 * np.exp(-t / 0.3)) * np.where(t < 0.5, 1.0, np.exp(-(t - 0.5) / 0.06))
        return tone(hz, 0.8, 0.5) * shape
    music = {
        "a440": (sine(440), ["pitch 0.2 1.2 440", "level 0 1.5 -9", "onset 0"], True),
        "a440-as-441": (sine(440), ["pitch 0.2 1.2 441"], False),
        "a441": (sine(441), ["pitch 0.2 1.2 441"], True),
        "a441-as-440": (sine(441), ["pitch 0.2 1.2 440"], False),
        "a440-7-as-440": (lambda p: write_wav(p, tone(440.7, 1.0, 0.5)), ["pitch 0.1 0.9 440"], True),
        "a440-9-as-440": (lambda p: write_wav(p, tone(440.9, 1.0, 0.5)), ["pitch 0.1 0.9 440"], False),
        "no-fundamental": (lambda p: write_wav(p, tone(440, 1.0, 0.5)), ["pitch 0.1 0.9 330"], False),
        "click": (lambda p: write_wav(p, place(1.0, [(0.5, click)])),
                  ["onset 0.5", "silent 0 0.49", "level 0.49 0.52 -10"], True),
        "click-early": (lambda p: write_wav(p, place(1.0, [(0.5, click)])), ["onset 0.515"], False),
        "click-late": (lambda p: write_wav(p, place(1.0, [(0.5, click)])), ["onset 0.485"], False),
        "click-missing": (lambda p: write_wav(p, place(1.0, [(0.5, click)])), ["onset 0.8"], False),
        "click-not-silent": (lambda p: write_wav(p, place(1.0, [(0.5, click)])), ["silent 0.4 0.6"], False),
        # Three piano notes, each over the release of the one before, then a
        # drum and a string at -10 dBFS swelling in over 120 ms.
        "notes": (lambda p: write_wav(p, place(3.0, [(0.1, piano(262)), (0.6, piano(330)), (1.1, piano(392)),
                                                     (1.6, drum), (2.0, tone(440, 0.9, 0.3, attack=0.12))])),
                  ["onset 0.1", "onset 0.6", "onset 1.1", "onset 1.6", "onset 2.0", "pitch 2.3 2.9 440"], True),
        # A piano note over a louder held tone: the peak does not double,
        # the energy rises.
        "over-held": (lambda p: write_wav(p, tone(440, 1.5, 0.6) + place(1.5, [(0.5, 0.8 * piano(262))])),
                      ["onset 0.5"], True),
        "over-held-late": (lambda p: write_wav(p, tone(440, 1.5, 0.6) + place(1.5, [(0.5, 0.8 * piano(262))])),
                           ["onset 0.485"], False),
        "held-no-onset": (lambda p: write_wav(p, tone(440, 1.5, 0.6)), ["onset 0.5"], False),
        "slow-late": (lambda p: write_wav(p, place(1.0, [(0.3, tone(440, 0.6, 0.4, attack=0.15))])),
                      ["onset 0.32"], False),
        "quiet": (lambda p: write_wav(p, tone(440, 1.0, 0.01)), ["level 0 1 -30"], False),
        "clipped": (lambda p: write_wav(p, np.clip(tone(440, 1.0, 1.5), -1, 1)), [], False),
        "loud-not-clipped": (lambda p: write_wav(p, 0.99 * np.sin(2 * np.pi * 440 * np.arange(RATE) / RATE)),
                             ["level 0 1 -1"], True),
        "aligned": (lambda p: write_wav(p, place(1.5, [(0.35, click), (0.85, click)])),
                    ["align 0.1", "onset 0.1", "onset 0.6", "silent 0 0.09"], True),
        "aligned-wrongly": (lambda p: write_wav(p, place(1.5, [(0.35, click), (0.85, click)])),
                            ["align 0.1", "onset 0.35"], False),
        "past-the-end": (sine(440), ["level 1 2 -30"], False),
        "sox-warns": (lambda p: truncated(p), [], False),
    }
    wrong = []
    for name, (make, lines, passes) in music.items():
        base = os.path.join(folder, name)
        make(base + ".wav")
        with open(base + ".music", "w") as f:
            f.write("# self-test\n" + "".join(line + "\n" for line in lines))
        faults, _ = check_pair(base)
        if bool(faults) == passes:
            wrong.append("%s %s: %s" % (name, "fails" if passes else "passes", "; ".join(faults) or "no fault"))
        os.remove(base + ".music")
        os.remove(base + ".wav")
    if check(folder, quiet=True) == 0:
        wrong.append("an empty folder passes")
    for w in wrong:
        print("music-check: self-test: " + w)
    print("music-check: self-test: %d cases, %d wrong" % (len(music) + 1, len(wrong)))
    return 1 if wrong else 0


def truncated(path):
    """A file whose "data" chunk claims more than the file holds."""
    write_wav(path, tone(440, 0.5, 0.5))
    with open(path, "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(data[:len(data) - 2000])


if __name__ == "__main__":
    args = sys.argv[1:]
    if args == ["selftest"]:
        sys.exit(selftest())
    if len(args) == 2 and args[0] == "check":
        args = args[1:]
    if len(args) != 1 or args[0].startswith("-"):
        print(__doc__)
        sys.exit(2)
    if selftest() != 0:
        sys.exit(1)
    sys.exit(check(args[0]))
