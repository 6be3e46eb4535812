#!/usr/bin/env python3
"""Reads every exported MIDI file of a folder with independent readers on
the host and compares what they read with the expectation the test wrote
beside it (NAME.expect): midicsv (strict: exit 0, nothing on its error
output) and python3-mido must each give the same format, track count,
division, track names, tempi, time signatures and every note on and off;
an expectation that lists control changes ("cc TICK CHANNEL NUMBER
VALUE") must match every control change of the file as well; one that
lists "program CHANNEL PROGRAM" asks that the channel's last program
change before its first note selects that program (so a player sounds the
part's instrument from its first note), and "bank CHANNEL MSB LSB" that
bank select MSB (control 0) and LSB (control 32) on the channel, the last
ones up to that program change, hold those numbers;
fluidsynth renders each file that holds notes to a WAVE whose peak must
lie above PEAK_FLOOR_DBFS (audible, not merely non-zero); the peak of each
render is printed.

An expectation written from outside the program (the application's
end-to-end test, which knows the notes a user entered but not the
program's channels, velocities or lead-in) lists the notes as they sound
instead: "note START LENGTH KEY", START counted in quarter notes from the
first note and LENGTH in quarter notes (the file's may be a tick
shorter); "mintracks N" asks for at least N tracks. Such a file is
checked for the lines its expectation holds, and its notes must be
exactly the ones listed.
Usage: smf-check.py FOLDER SOUNDFONT"""
import array
import math
import os
import subprocess
import sys
import tempfile
import wave

import mido

# The quietest peak a render of a file with notes may have, in dB below
# full scale.
PEAK_FLOOR_DBFS = -30.0


def expected(path):
    e = {"names": [], "tempi": [], "sigs": [], "notes": []}
    with open(path, encoding="latin-1") as f:
        for line in f:
            w = line.rstrip("\n").split(" ")
            if w[0] in ("format", "tracks", "division", "mintracks"):
                e[w[0]] = int(w[1])
            elif w[0] == "note":
                e.setdefault("sounding", []).append((float(w[1]), float(w[2]), int(w[3])))
            elif w[0] == "name":
                e["names"].append((int(w[1]), " ".join(w[2:])))
            elif w[0] == "tempo":
                e["tempi"].append((int(w[1]), int(w[2])))
            elif w[0] == "sig":
                e["sigs"].append((int(w[1]), int(w[2]), int(w[3])))
            elif w[0] in ("on", "off"):
                e["notes"].append((int(w[1]), w[0], int(w[2]), int(w[3]), int(w[4])))
            elif w[0] == "cc":
                e.setdefault("ccs", []).append(tuple(int(x) for x in w[1:5]))
            elif w[0] == "program":
                e.setdefault("programs", {})[int(w[1])] = int(w[2])
            elif w[0] == "bank":
                e.setdefault("banks", {})[int(w[1])] = (int(w[2]), int(w[3]))
    for k in ("names", "tempi", "sigs", "notes"):
        e[k].sort()
    for k in ("sounding", "ccs"):
        if k in e:
            e[k].sort()
    return e


def read_midicsv(path):
    r = subprocess.run(["midicsv", path], capture_output=True)
    if r.returncode != 0 or r.stderr:
        raise AssertionError("midicsv: exit %d, %r" % (r.returncode, r.stderr))
    got = {"names": [], "tempi": [], "sigs": [], "notes": [], "ccs": [], "programs": []}
    for line in r.stdout.decode("latin-1").splitlines():
        f = [x.strip() for x in line.split(",", 4)]
        track, tick, kind = int(f[0]), int(f[1]), f[2]
        if kind == "Header":
            got["format"], got["tracks"], got["division"] = int(f[3]), int(f[4].split(",")[0]), int(f[4].split(",")[1])
        elif kind == "Title_t":
            got["names"].append((track - 1, f[3].strip('"')))
        elif kind == "Tempo":
            got["tempi"].append((tick, int(f[3])))
        elif kind == "Time_signature":
            got["sigs"].append((tick, int(f[3]), int(f[4].split(",")[0])))
        elif kind in ("Note_on_c", "Note_off_c"):
            ch, key, vel = (int(x) for x in ",".join(f[3:]).split(","))
            got["notes"].append((tick, "on" if kind == "Note_on_c" else "off", ch, key, vel))
        elif kind == "Control_c":
            ch, number, value = (int(x) for x in ",".join(f[3:]).split(","))
            got["ccs"].append((tick, ch, number, value))
        elif kind == "Program_c":
            ch, program = (int(x) for x in ",".join(f[3:]).split(","))
            got["programs"].append((tick, ch, program))
    for k in ("names", "tempi", "sigs", "notes", "ccs", "programs"):
        got[k].sort()
    return got


def read_mido(path):
    m = mido.MidiFile(path)
    got = {"format": m.type, "tracks": len(m.tracks), "division": m.ticks_per_beat,
           "names": [], "tempi": [], "sigs": [], "notes": [], "ccs": [], "programs": []}
    for t, track in enumerate(m.tracks):
        tick = 0
        for msg in track:
            tick += msg.time
            if msg.type == "track_name":
                got["names"].append((t, msg.name))
            elif msg.type == "set_tempo":
                got["tempi"].append((tick, msg.tempo))
            elif msg.type == "time_signature":
                power = msg.denominator.bit_length() - 1
                got["sigs"].append((tick, msg.numerator, power))
            elif msg.type == "note_on":
                got["notes"].append((tick, "on", msg.channel, msg.note, msg.velocity))
            elif msg.type == "note_off":
                got["notes"].append((tick, "off", msg.channel, msg.note, msg.velocity))
            elif msg.type == "control_change":
                got["ccs"].append((tick, msg.channel, msg.control, msg.value))
            elif msg.type == "program_change":
                got["programs"].append((tick, msg.channel, msg.program))
    for k in ("names", "tempi", "sigs", "notes", "ccs", "programs"):
        got[k].sort()
    return got


def sounding(got):
    """The notes as they sound: (start, length, key) in quarter notes, the
    starts counted from the first note. A note on of velocity 0 ends a note
    as a note off does; a note still sounding at the end is an error."""
    ons = {}
    played = []
    for tick, kind, channel, key, velocity in sorted(got["notes"], key=lambda n: (n[0], n[1] == "on")):
        if kind == "on" and velocity > 0:
            ons.setdefault((channel, key), []).append(tick)
        else:
            started = ons.get((channel, key))
            if not started:
                raise AssertionError("note off at %d for key %d that does not sound" % (tick, key))
            begin = started.pop(0)
            played.append((begin, tick - begin, key))
    left = [(k, t) for k, ts in ons.items() for t in ts]
    if left:
        raise AssertionError("notes never ended: %r" % left)
    if not played:
        return []
    first = min(p[0] for p in played)
    division = float(got["division"])
    return sorted(((p[0] - first) / division, p[1] / division, p[2]) for p in played)


def check_programs(reader, got, want):
    """Each listed channel's instrument is selected before its first note:
    the last program change earlier than that note is the listed program,
    and the bank selects up to that program change the listed bank."""
    for channel, program in sorted(want.get("programs", {}).items()):
        ons = [n[0] for n in got["notes"] if n[2] == channel and n[1] == "on" and n[4] > 0]
        if not ons:
            raise AssertionError("%s: channel %d plays no note" % (reader, channel))
        first = min(ons)
        before = [p for p in got["programs"] if p[1] == channel and p[0] < first]
        if not before:
            raise AssertionError("%s: channel %d has no program change before its first note (tick %d); "
                                 "program changes %r" % (reader, channel, first, got["programs"]))
        tick, _, chosen = before[-1]
        if chosen != program:
            raise AssertionError("%s: channel %d selects program %d before its first note, expected %d"
                                 % (reader, channel, chosen, program))
        if channel in want.get("banks", {}):
            bank = []
            for number in (0, 32):
                sent = [c[3] for c in got["ccs"] if c[1] == channel and c[2] == number and c[0] <= tick]
                bank.append(sent[-1] if sent else None)
            if tuple(bank) != want["banks"][channel]:
                raise AssertionError("%s: channel %d selects bank %r before its program change, expected %r"
                                     % (reader, channel, tuple(bank), want["banks"][channel]))


def compare(reader, got, want):
    check_programs(reader, got, want)
    if "ccs" in want and got["ccs"] != want["ccs"]:
        raise AssertionError("%s: control changes differ (tick, channel, number, value):\n read     %r\n expected %r"
                             % (reader, got["ccs"], want["ccs"]))
    if "sounding" in want:
        for k in ("format", "tracks", "division"):
            if k in want and got.get(k) != want[k]:
                raise AssertionError("%s: %s differs: read %r, expected %r" % (reader, k, got.get(k), want[k]))
        if got["tracks"] < want.get("mintracks", 0):
            raise AssertionError("%s: %d tracks, expected at least %d" % (reader, got["tracks"], want["mintracks"]))
        played = sounding(got)
        # Playback ends a note a tick before its written end.
        tick = 1.0 / got["division"]
        close = len(played) == len(want["sounding"]) and all(
            abs(a[0] - b[0]) < 1e-6 and -tick - 1e-6 < a[1] - b[1] < 1e-6 and a[2] == b[2]
            for a, b in zip(played, want["sounding"]))
        if not close:
            raise AssertionError("%s: the notes differ (start, length in quarters, key):\n read     %r\n expected %r"
                                 % (reader, played, want["sounding"]))
        return
    for k in ("format", "tracks", "division", "names", "tempi", "sigs", "notes"):
        if got.get(k) != want.get(k):
            raise AssertionError("%s: %s differs:\n read     %r\n expected %r" % (reader, k, got.get(k), want.get(k)))


def render(path, soundfont):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out.wav")
        r = subprocess.run(["fluidsynth", "-ni", "-q", "-g", "1", "-r", "22050", "-F", out, soundfont, path],
                           capture_output=True)
        if r.returncode != 0 or not os.path.exists(out):
            raise AssertionError("fluidsynth: exit %d, %r" % (r.returncode, r.stderr))
        with wave.open(out) as w:
            frames = w.readframes(w.getnframes())
            width = w.getsampwidth()
        samples = array.array("h" if width == 2 else "i", frames)
        peak = max((abs(s) for s in samples), default=0)
        full = float(1 << (8 * width - 1))
        dbfs = 20.0 * math.log10(peak / full) if peak > 0 else float("-inf")
        if not dbfs > PEAK_FLOOR_DBFS:
            raise AssertionError("fluidsynth: render too quiet (peak %.1f dBFS, floor %.1f)" % (dbfs, PEAK_FLOOR_DBFS))
        return dbfs


def main():
    folder, soundfont = sys.argv[1], sys.argv[2]
    names = sorted(n[:-7] for n in os.listdir(folder) if n.endswith(".expect"))
    if not names:
        print("smf-check: no exported files in", folder)
        return 1
    failed = 0
    for name in names:
        path = os.path.join(folder, name + ".mid")
        try:
            want = expected(os.path.join(folder, name + ".expect"))
            compare("midicsv", read_midicsv(path), want)
            compare("mido", read_mido(path), want)
            peak = ""
            if want["notes"] or want.get("sounding"):
                peak = ", peak %.1f dBFS" % render(path, soundfont)
            count = len(want["sounding"]) * 2 if "sounding" in want else len(want["notes"])
            print("ok   %s (%d note events%s)" % (name, count, peak))
        except Exception as e:  # every file is reported, then the run fails
            failed += 1
            print("FAIL %s: %s" % (name, e))
    print("smf-check: %d files, %d failed" % (len(names), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
