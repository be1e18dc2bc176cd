#!/usr/bin/env python3
"""Runs Orca with its debug log (where it writes what it would speak)
going to LOG line by line as it is written: Orca writes that log in
blocks to a file, but line by line to a terminal, so it is given one.

Usage: orca_log.py LOG [ORCA ARGUMENTS...]"""
import os
import pty
import subprocess
import sys


def main():
    log_path, arguments = sys.argv[1], sys.argv[2:]
    master, slave = pty.openpty()
    orca = subprocess.Popen(["orca", *arguments, f"--debug-file={os.ttyname(slave)}"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(log_path, "wb", buffering=0) as log:
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:  # the terminal closed with Orca's end
                break
            if not chunk:
                break
            log.write(chunk.replace(b"\r\n", b"\n"))
            if orca.poll() is not None and not chunk:
                break
    return orca.wait()


if __name__ == "__main__":
    sys.exit(main())
