#!/usr/bin/env python3
"""Links a mingw-w64 executable with LLVM's lld rather than GNU ld.

The cross compiler is built with its linker's path fixed, so -fuse-ld=lld
does not reach lld. As the build's link launcher this script asks the
compiler driver for the linker command it would run (-###), drops the
options of GCC's link-time-optimisation plugin, which nothing here uses
and lld does not take, and runs lld's MinGW driver with the rest: the same
start files, objects, libraries and options, linked in well under a second
where GNU ld takes ten to thirty for a test executable.

Usage: mingw-lld-link.py LD_LLD COMPILER ARGUMENT...
"""
import shlex
import subprocess
import sys


def linker_arguments(command):
    """The arguments the driver would give its linker, or None."""
    shown = subprocess.run(command + ["-###"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           universal_newlines=True)
    if shown.returncode != 0:
        return None
    for line in shown.stdout.splitlines():
        words = shlex.split(line)
        if words and words[0].endswith("collect2"):
            kept, skip = [], False
            for word in words[1:]:
                if skip:
                    skip = False
                elif word == "-plugin":
                    skip = True
                elif not word.startswith("-plugin-opt"):
                    kept.append(word)
            return kept
    return None


def main():
    lld, command = sys.argv[1], sys.argv[2:]
    arguments = linker_arguments(command)
    if arguments is None:
        # Whatever the driver did not show, it reports itself when run.
        return subprocess.call(command)
    return subprocess.call([lld] + arguments)


if __name__ == "__main__":
    sys.exit(main())
