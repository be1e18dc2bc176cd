#!/usr/bin/env python3
"""conversor-cli's batch output is the same, byte for byte and with the same
status, on one thread and on several, from a file and from a pipe that
delivers the input in odd-sized bursts with pauses (so that rounds end in
the middle of lines), on a seeded mixed corpus.
Usage: jobs_test.py CONVERSOR_CLI MIXED_CORPUS_SCRIPT"""
import os
import random
import subprocess
import sys
import tempfile
import threading
import time

CLI, CORPUS = sys.argv[1], sys.argv[2]
ENV = dict(os.environ, LC_ALL="C")
failures = []


def from_file(args, path):
    with open(path, "rb") as f:
        proc = subprocess.run([CLI] + args, stdin=f, capture_output=True, env=ENV, timeout=600)
    return proc.returncode, proc.stdout, proc.stderr


def from_bursts(args, data, seed):
    rng = random.Random(seed)
    proc = subprocess.Popen([CLI] + args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=ENV)

    def feed():
        at = 0
        while at < len(data):
            size = rng.choice([1, 7, 100, 4096, 70000, 300000])
            proc.stdin.write(data[at:at + size])
            proc.stdin.flush()
            at += size
            if rng.random() < 0.05:
                time.sleep(0.002)
        proc.stdin.close()

    writer = threading.Thread(target=feed)
    writer.start()
    out = proc.stdout.read()
    writer.join()
    return proc.wait(timeout=600), out, b""


with tempfile.TemporaryDirectory() as work:
    path = os.path.join(work, "corpus.tsv")
    with open(path, "wb") as f:
        subprocess.run([sys.executable, CORPUS, "20261215", "40000"], stdout=f, check=True)
    with open(path, "rb") as f:
        data = f.read()
    for direction in ("polar", "rect"):
        reference = from_file(["--jobs=1", direction], path)
        if reference[0] != 1 or reference[1].count(b"\n") < 40000 - 1 or reference[2]:
            failures.append(f"{direction}: unexpected reference run: status {reference[0]}, {reference[2]!r}")
        runs = [(f"--jobs={jobs}, file", from_file([f"--jobs={jobs}", direction], path)) for jobs in (2, 3, 8)]
        runs.append(("--jobs=3, bursts", from_bursts(["--jobs=3", direction], data, 1)))
        runs.append(("--jobs=1, bursts", from_bursts(["--jobs=1", direction], data, 2)))
        for name, got in runs:
            if got != reference:
                at = next((i for i, (a, b) in enumerate(zip(got[1], reference[1])) if a != b),
                          min(len(got[1]), len(reference[1])))
                failures.append(f"FAIL {direction} {name}: status {got[0]} against {reference[0]}, "
                                f"output differs from byte {at}")

    # The portable engine, where built, on threads of its own as well.
    if subprocess.run([CLI, "--engine=portable", "polar", "3", "4"], capture_output=True, env=ENV).returncode == 0:
        reference = from_file(["--engine=portable", "--jobs=1", "polar"], path)
        if from_file(["--engine=portable", "--jobs=3", "polar"], path) != reference:
            failures.append("FAIL portable engine: --jobs=3 differs from --jobs=1")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("batch output identical on one thread and on several")
