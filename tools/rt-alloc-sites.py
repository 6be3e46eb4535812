#!/usr/bin/env python3
"""Names the call chains the real-time test counted on its render thread.

rt-alloc-sites.py EXE LOG: LOG is the output of the test executable EXE
(test_sound_engine_realtime, e.g. `ctest -R test_sound_engine_realtime -V`
saved to a file), run by exactly this build of EXE: the addresses mean
nothing to another link, and the script refuses one. Its "rt-site N new|delete COUNT +RVA ..." lines hold each
chain as addresses relative to the executable's base; each address is
named by the nearest function symbol at or below it (the libraries carry
no line tables, so addr2line cannot help; `nm` reads the symbol table), and
the chains are printed grouped by the frame that called operator new or
delete, with their counts. Frames inside a system library come as
"module!0xOFFSET" and are printed as they stand.
"""
import bisect
import re
import subprocess
import sys
from collections import OrderedDict


def image_base(exe):
    out = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", exe], capture_output=True, text=True, check=True).stdout
    m = re.search(r"^ImageBase\s+([0-9a-fA-F]+)", out, re.M)
    return int(m.group(1), 16) if m else 0x140000000


def symbols(exe):
    out = subprocess.run(["x86_64-w64-mingw32-nm", "-C", "--defined-only", exe], capture_output=True, text=True,
                         check=True).stdout
    table = []
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] in "tT":
            table.append((int(parts[0], 16), parts[2]))
    table.sort()
    return [a for a, _ in table], [n for _, n in table]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    exe, log = sys.argv[1], sys.argv[2]
    base = image_base(exe)
    addrs, names = symbols(exe)

    def name(frame):
        if not frame.startswith("+"):
            return frame
        vma = base + int(frame[1:], 16)
        i = bisect.bisect_right(addrs, vma) - 1
        return "%s+0x%x" % (names[i], vma - addrs[i]) if i >= 0 else frame

    printer = [a for a, n in zip(addrs, names) if n.startswith("suRtAllocCount::print(")]
    groups = OrderedDict()
    for line in open(log, errors="replace"):
        m = re.search(r"rt-module .* print \+0x([0-9a-f]+)", line)
        if m and printer and base + int(m.group(1), 16) != printer[0]:
            sys.exit("%s is not the build that wrote %s" % (exe, log))
        m = re.search(r"rt-site \d+ (new|delete) (\d+)((?: \S+)*)", line)
        if not m:
            continue
        chain = [name(f) for f in m.group(3).split()]
        caller = re.sub(r"\+0x[0-9a-f]+$", "", chain[0]) if chain else "?"
        key = (m.group(1), caller)
        entry = groups.setdefault(key, {"count": 0, "chains": OrderedDict()})
        entry["count"] += int(m.group(2))
        shown = "  <-  ".join(chain[1:7])
        entry["chains"][shown] = entry["chains"].get(shown, 0) + int(m.group(2))
    for (kind, caller), entry in sorted(groups.items(), key=lambda kv: -kv[1]["count"]):
        print("%-6s %8d  %s" % (kind, entry["count"], caller))
        for shown, count in entry["chains"].items():
            print("         %8d  %s" % (count, shown))
    return 0


if __name__ == "__main__":
    sys.exit(main())
