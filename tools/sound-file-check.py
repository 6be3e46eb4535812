#!/usr/bin/env python3
"""The sound source's own files, read on the host by a reader of their own.

check FOLDER: every file the sound-data tests left in FOLDER (.vqswork,
.vqsinst, .vqsdata, .prs, .amb) is read from the layout alone: the magic
text and its NUL, the little-endian uint16 version, the identifier record
where the kind has one (seven int32), then checksummed blocks (int32
size, int32 16-bit byte sum, the bytes) up to the end of the file. Each
file must hold the number of blocks its kind and version give, every
block's sum must match, and no byte may be left over. Beside NAME goes
NAME.expect with the lines the test expects: "magic M", "version V",
"blocks B" and, for files with an identifier, "date D" and "time T".
Usage: sound-file-check.py check FOLDER"""
import os
import struct
import sys

# magic: (identifier record present, blocks by version)
KINDS = {
    "QOSU-INST": (True, lambda v: 2),
    "QOSU-DATA": (True, lambda v: 1 if v == 4 else 2),
    "QOSU-PRS-FX": (False, lambda v: 1),
    "QOSU-PRS-AMB": (False, lambda v: 1),
}


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    nul = data.find(b"\0")
    if nul < 0:
        raise ValueError("no NUL after the magic")
    magic = data[:nul].decode("ascii")
    if magic not in KINDS:
        raise ValueError("unknown magic %r" % magic)
    pos = nul + 1
    (version,) = struct.unpack_from("<H", data, pos)
    pos += 2
    has_id, blocks_of = KINDS[magic]
    facts = {"magic": magic, "version": str(version)}
    if has_id:
        date, time = struct.unpack_from("<ii", data, pos)
        facts["date"] = str(date)
        facts["time"] = str(time)
        pos += 28
    blocks = 0
    while pos < len(data):
        if pos + 8 > len(data):
            raise ValueError("a cut block header at %d" % pos)
        size, total = struct.unpack_from("<ii", data, pos)
        pos += 8
        if size < 0 or pos + size > len(data):
            raise ValueError("block size %d past the end at %d" % (size, pos))
        body = data[pos:pos + size]
        if sum(body) & 0xFFFF != total & 0xFFFF:
            raise ValueError("block %d: sum %d, stored %d" % (blocks, sum(body) & 0xFFFF, total))
        pos += size
        blocks += 1
    if blocks != blocks_of(version):
        raise ValueError("%d blocks, the kind holds %d" % (blocks, blocks_of(version)))
    facts["blocks"] = str(blocks)
    return facts


def check(folder):
    failures = 0
    checked = 0
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".expect"):
            continue
        path = os.path.join(folder, name[:-len(".expect")])
        with open(os.path.join(folder, name)) as f:
            expected = dict(line.split(None, 1) for line in f.read().splitlines() if line.strip())
        expected = {k: v.strip() for k, v in expected.items()}
        try:
            facts = read(path)
        except (OSError, ValueError, struct.error) as e:
            print("FAIL %s: %s" % (os.path.basename(path), e))
            failures += 1
            continue
        wrong = ["%s %s (expected %s)" % (k, facts.get(k), v) for k, v in expected.items() if facts.get(k) != v]
        if wrong:
            print("FAIL %s: %s" % (os.path.basename(path), "; ".join(wrong)))
            failures += 1
        else:
            checked += 1
    if checked + failures == 0:
        print("FAIL no files to check in %s" % folder)
        return 1
    print("%d files checked, %d failed" % (checked + failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "check":
        print(__doc__)
        sys.exit(2)
    sys.exit(check(sys.argv[2]))
