#!/usr/bin/env python3
"""The WAVE files of the audio library against sox, the independent reader.

make FOLDER: sox makes WAVE files of every layout the reader takes (8, 16
and 24 bits, 32-bit float, mono and stereo; plain headers through
"wavpcm" and sox's WAVE_FORMAT_EXTENSIBLE headers with their "fact"
chunk), and one with an odd-sized "LIST" chunk put in before "data".
Beside each NAME.wav go sox's own decoding and what sox says of it:
NAME.raw (the samples in the file's own encoding, for integer files),
NAME.f64 (every sample as a little-endian double) and NAME.info (lines
"channels C", "rate R", "bits B", "frames N", "float 0|1"). The audio
tests read each file with the program's reader and compare.

check FOLDER: for every NAME.expect the audio tests wrote beside the
NAME.wav the program's writer made (same lines as NAME.info) and the
buffer bytes it was made from (NAME.raw), sox must report those channels,
rate, bits, frames and encoding without a warning, and decode the same
samples: integer files byte for byte in their own encoding, float files
within sox's 32-bit resolution.
Usage: wave-check.py make|check FOLDER"""
import os
import shutil
import struct
import subprocess
import sys

# sox holds samples as 32-bit integers: a float decodes within this of
# what the file stores (the stored values lie within -1 .. +1).
FLOAT_TOLERANCE = 2.0 ** -30

# name: (rate, channels, bits, float, sox type, synth seconds)
MADE = {
    "sox-u8-mono": (22050, 1, 8, False, "wavpcm", 0.05),
    "sox-u8-stereo": (11025, 2, 8, False, "wavpcm", 0.05),
    "sox-s16-mono": (44100, 1, 16, False, "wavpcm", 0.05),
    "sox-s16-stereo": (48000, 2, 16, False, "wav", 0.05),
    "sox-s24-mono-pcm": (44100, 1, 24, False, "wavpcm", 0.05),
    "sox-s24-stereo-ext": (96000, 2, 24, False, "wav", 0.05),
    "sox-f32-mono-ext": (44100, 1, 32, True, "wav", 0.05),
    "sox-f32-stereo-pcm": (32000, 2, 32, True, "wavpcm", 0.05),
    "sox-f32-stereo-ext": (44100, 2, 32, True, "wav", 0.0301),
}


def sox(args):
    r = subprocess.run(["sox"] + args, capture_output=True)
    if r.returncode != 0 or r.stderr.strip():
        raise RuntimeError("sox %s: exit %d: %s" % (" ".join(args), r.returncode, r.stderr.decode(errors="replace")))
    return r.stdout


def info(path):
    def one(flag):
        return sox(["--i", flag, path]).decode().strip()
    return {
        "channels": int(one("-c")),
        "rate": int(float(one("-r"))),
        "bits": int(one("-b")),
        "frames": int(one("-s")),
        "float": 1 if "Floating Point" in one("-e") else 0,
    }


def raw_args(bits):
    return ["-t", "raw", "-e", "unsigned-integer" if bits == 8 else "signed-integer", "-b", str(bits)]


def decode_f64(path):
    data = sox(["-D", path, "-t", "f64", "-"])
    return struct.unpack("<%dd" % (len(data) // 8), data)


def with_odd_list(wav):
    """The file with a "LIST" chunk of 7 bytes and its pad byte put in
    before the "data" chunk, the RIFF size grown to match."""
    at = wav.index(b"data", 12)
    chunk = b"LIST" + struct.pack("<I", 7) + b"INFOabc" + b"\0"
    out = wav[:at] + chunk + wav[at:]
    return out[:4] + struct.pack("<I", len(out) - 8) + out[8:]


def make(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, (rate, channels, bits, is_float, kind, seconds) in MADE.items():
        wav = os.path.join(folder, name + ".wav")
        tones = ["sine", "440"] + (["sine", "660"] if channels == 2 else [])
        encoding = ["-e", "floating-point"] if is_float else []
        sox(["-D", "-n", "-r", str(rate), "-c", str(channels), "-b", str(bits)] + encoding +
            ["-t", kind, wav, "synth", str(seconds)] + tones + ["gain", "-3"])
    # sox writes no "LIST" chunk of its own.
    with open(os.path.join(folder, "sox-s16-stereo.wav"), "rb") as f:
        listed = with_odd_list(f.read())
    with open(os.path.join(folder, "sox-s16-stereo-list.wav"), "wb") as f:
        f.write(listed)
    for entry in sorted(os.listdir(folder)):
        if not entry.endswith(".wav"):
            continue
        base = os.path.join(folder, entry[:-4])
        wav = base + ".wav"
        i = info(wav)
        with open(base + ".info", "w") as f:
            for k in ("channels", "rate", "bits", "frames", "float"):
                f.write("%s %d\n" % (k, i[k]))
        if not i["float"]:
            sox(["-D", wav] + raw_args(i["bits"]) + [base + ".raw"])
        sox(["-D", wav, "-t", "f64", base + ".f64"])
    print("wave-check: sox made %d files in %s" % (len(MADE) + 1, folder))
    return 0


def expected(path):
    e = {}
    with open(path) as f:
        for line in f:
            w = line.split()
            if len(w) == 2:
                e[w[0]] = int(w[1])
    return e


def check_one(base):
    e = expected(base + ".expect")
    wav = base + ".wav"
    got = info(wav)
    faults = ["%s: sox says %s %d, written %d" % (os.path.basename(wav), k, got[k], e[k])
              for k in ("channels", "rate", "bits", "frames", "float") if got[k] != e[k]]
    if faults:
        return faults
    with open(base + ".raw", "rb") as f:
        stored = f.read()
    if not e["float"]:
        decoded = sox(["-D", wav] + raw_args(e["bits"]) + ["-"])
        if decoded != stored:
            return ["%s: sox decodes %d bytes, %d differ from the %d written" %
                    (os.path.basename(wav), len(decoded),
                     sum(1 for a, b in zip(decoded, stored) if a != b) + abs(len(decoded) - len(stored)),
                     len(stored))]
        return []
    fmt = "<%d%s" % (len(stored) // (e["bits"] // 8), "f" if e["bits"] == 32 else "d")
    values = struct.unpack(fmt, stored)
    decoded = decode_f64(wav)
    if len(decoded) != len(values):
        return ["%s: sox decodes %d samples, %d written" % (os.path.basename(wav), len(decoded), len(values))]
    worst = max((abs(a - b) for a, b in zip(decoded, values)), default=0.0)
    if worst > FLOAT_TOLERANCE:
        return ["%s: sox decodes a sample %g away from the one written" % (os.path.basename(wav), worst)]
    return []


def check(folder):
    names = sorted(n[:-7] for n in os.listdir(folder) if n.endswith(".expect")) if os.path.isdir(folder) else []
    if not names:
        print("wave-check: no written files in %s" % folder)
        return 1
    faults = []
    for name in names:
        try:
            faults += check_one(os.path.join(folder, name))
        except RuntimeError as err:
            faults.append(str(err))
    for fault in faults:
        print("wave-check: " + fault)
    print("wave-check: %d files read by sox, %d faults" % (len(names), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("make", "check"):
        print(__doc__)
        sys.exit(2)
    sys.exit(make(sys.argv[2]) if sys.argv[1] == "make" else check(sys.argv[2]))
