#!/usr/bin/env python3
"""Counts the write(2) calls the program makes per drawn board: runs it under `strace -f -c` in
a pseudo-terminal, watches Easy in fast mode (196 drawings of the search, and the few of the
menus and the result), answers "n" twice, and divides the writes by the boards drawn.
Needs strace (Debian: apt-get install strace); `make bench` does not run it.
Usage: bench/count-writes.py [program [arguments...]]   (default: build/release/cellarithmics)
"""
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

TITLE = b"      CELLARITHMICS v1.3\r\n"


def read_until(fd, output, wanted, limit=30.0):
    """Reads what the program writes into `output` until it holds `wanted` after the start."""
    deadline = time.monotonic() + limit
    start = len(output)
    while wanted not in output[start:]:
        if time.monotonic() > deadline:
            sys.exit(f"count-writes: {wanted!r} never came")
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                output += os.read(fd, 65536)
            except OSError:
                sys.exit("count-writes: the program ended early")


def main():
    program = sys.argv[1:] or ["build/release/cellarithmics"]
    if shutil.which("strace") is None:
        sys.exit("count-writes: strace is not installed (apt-get install strace)")
    with tempfile.NamedTemporaryFile(suffix=".strace") as summary:
        pid, fd = pty.fork()
        if pid == 0:
            os.environ["TERM"] = "xterm"
            os.execvp("strace", ["strace", "-f", "-c", "-e", "trace=write", "-o", summary.name]
                      + program)
        output = bytearray()
        for key, wanted in [(None, b"[t,m or h]? "), (b"t", b"(e,d,h,x)? "),
                            (b"e", b"[e,f or s]? "), (b"f", b"(y,n)? "),
                            (b"n", b"[y or n]? ")]:
            if key is not None:
                os.write(fd, key)
            read_until(fd, output, wanted)
        os.write(fd, b"n")
        try:
            while True:
                output += os.read(fd, 65536)
        except OSError:
            pass
        os.waitpid(pid, 0)
        text = open(summary.name).read()
    match = re.search(r"^\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)(?:\s+\d+)?\s+write$", text, re.M)
    if match is None:
        sys.exit("count-writes: no write line in strace's summary:\n" + text)
    writes = int(match.group(1))
    frames = output.count(TITLE)
    print(f"{writes} write(2) calls, {frames} boards drawn: {writes / frames:.1f} per board")


if __name__ == "__main__":
    main()
