#!/usr/bin/env python3
"""conversor-cli as a Unix filter, end to end: answers while the input stays
open, write and read errors in every mode, SIGPIPE ignored, terminals
protected from control characters, out of memory, option forms.
Usage: stream_test.py CONVERSOR_CLI"""
import os
import pty
import resource
import select
import signal
import subprocess
import sys
import tempfile
import threading
import time

CLI = sys.argv[1]
ENV = dict(os.environ, LC_ALL="C")
failures = []


def check(name, expected, actual):
    if expected != actual:
        failures.append(f"FAIL {name}\n  expected: {expected!r}\n  actual:   {actual!r}")


def feed(pipe, data, forever=False):
    """Writes data, bytes or a list of bytes written one after the other
    (again and again when forever), until the reader goes."""
    parts = data if isinstance(data, list) else [data]
    try:
        while True:
            for part in parts:
                pipe.write(part)
            if not forever:
                break
        pipe.close()
    except (BrokenPipeError, ValueError, OSError):
        pass


def read_all(fd):
    chunks = []
    while True:
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # a pty's reader gets EIO once the writer is gone
            break
        if not chunk:
            break
        chunks.append(chunk)
    return b"".join(chunks)


def run(args, stdin=b"", stdout="pipe", stderr="pipe", forever=False, address_space=None):
    """Runs conversor-cli; stdin is bytes fed through a pipe or a file's
    path (str); stdout and stderr are 'pipe', 'full' (/dev/full),
    'closed', 'broken' (a pipe nobody reads, SIGPIPE ignored) or 'pty'.
    Returns (status, stdout bytes, stderr bytes)."""
    fds, keep, ptys = {}, [], {}
    for stream, mode in (("stdout", stdout), ("stderr", stderr)):
        if mode == "pipe":
            fds[stream] = subprocess.PIPE
        elif mode == "full":
            fds[stream] = open("/dev/full", "wb")
            keep.append(fds[stream])
        elif mode == "broken":
            r, w = os.pipe()
            os.close(r)
            fds[stream] = w
            keep.append(w)
        elif mode == "pty":
            master, slave = pty.openpty()
            fds[stream] = slave
            ptys[stream] = master
            keep.append(slave)
        elif mode == "closed":
            fds[stream] = subprocess.DEVNULL  # closed in the child, below

    def child_setup():
        signal.signal(signal.SIGPIPE, signal.SIG_IGN)
        if stdout == "closed":
            os.close(1)
        if address_space is not None:
            resource.setrlimit(resource.RLIMIT_AS, (address_space, address_space))

    from_file = isinstance(stdin, str)
    if from_file:
        keep.append(open(stdin, "rb"))
    proc = subprocess.Popen([CLI] + args, stdin=keep[-1] if from_file else subprocess.PIPE,
                            stdout=fds["stdout"], stderr=fds["stderr"], env=ENV, preexec_fn=child_setup)
    for k in keep:
        k.close() if hasattr(k, "close") else os.close(k)
    writer = threading.Thread(target=feed, args=(proc.stdin, stdin, forever)) if not from_file else None
    if writer:
        writer.start()
    results = {}
    readers = []
    for stream, master in ptys.items():
        t = threading.Thread(target=lambda s=stream, m=master: results.__setitem__(s, read_all(m)))
        t.start()
        readers.append(t)
    for stream in ("stdout", "stderr"):
        if fds[stream] == subprocess.PIPE:
            pipe = getattr(proc, stream)
            t = threading.Thread(target=lambda s=stream, p=pipe: results.__setitem__(s, p.read()))
            t.start()
            readers.append(t)
    try:
        status = proc.wait(timeout=60)
    except subprocess.TimeoutExpired:
        proc.kill()
        status = "hung"
    if writer:
        writer.join()
    for t in readers:
        t.join()
    for master in ptys.values():
        os.close(master)
    return status, results.get("stdout", b""), results.get("stderr", b"")


WRITE_FULL = b"conversor-cli: write error: No space left on device\n"
WRITE_PIPE = b"conversor-cli: write error: Broken pipe\n"
LINE = b"3\t4\n"
ANSWER = b"5\t53.130102354156\n"
ESCAPED = b"error\t'a\\x1B[31mb\\xC2\\x9B\\x7F\xc3\xa9' is not a valid floating point value."
HUGE = b"1" * (64 << 20)
USAGE = b"Usage: conversor-cli [--separator=C] polar|rect [A B]\nTry 'conversor-cli --help' for more.\n"

# name, arguments, standard input, how stdout and stderr are connected,
# expected status, stdout, stderr. "forever" repeats the input without end:
# the program must stop by itself.
CASES = [
    ("single, /dev/full", ["polar", "3", "4"], b"", "full", "pipe", 2, b"", WRITE_FULL),
    ("batch, /dev/full, endless input", ["polar"], "forever", "full", "pipe", 2, b"", WRITE_FULL),
    ("batch, one job, /dev/full", ["--jobs=1", "polar"], "forever", "full", "pipe", 2, b"", WRITE_FULL),
    ("--help, /dev/full", ["--help"], b"", "full", "pipe", 2, b"", WRITE_FULL),
    ("--version, /dev/full", ["--version"], b"", "full", "pipe", 2, b"", WRITE_FULL),
    ("single, standard output closed", ["rect", "10", "45"], b"", "closed", "pipe", 2, b"",
     b"conversor-cli: write error: Bad file descriptor\n"),
    ("single, EPIPE", ["polar", "3", "4"], b"", "broken", "pipe", 2, b"", WRITE_PIPE),
    ("batch, EPIPE, endless input", ["polar"], "forever", "broken", "pipe", 2, b"", WRITE_PIPE),
    ("batch to a terminal: control characters escaped", ["polar"], b"a\x1b[31mb\xc2\x9b\x7f\xc3\xa9\t1\n3\t4\n",
     "pty", "pipe", 1, ESCAPED + b"\r\n" + ANSWER.replace(b"\n", b"\r\n"), b""),
    ("batch to a pipe: bytes as they came", ["polar"], b"a\x1b[31mb\t1\n", "pipe", "pipe", 1,
     b"error\t'a\x1b[31mb' is not a valid floating point value.\n", b""),
    ("single error to a terminal", ["rect", "\x1b]0;x\x07", "1"], b"", "pipe", "pty", 1, b"",
     b"conversor-cli: '\\x1B]0;x\\x07' is not a valid floating point value.\r\n"),
    ("huge invalid line, quoted to a terminal in slices", ["polar"], b"\x01" + HUGE[:200000] + b"\t1\n",
     "pty", "pipe", 1, b"error\t'\\x01" + HUGE[:200000] + b"' is not a valid floating point value.\r\n", b""),
    ("read error", ["polar"], None, "pipe", "pipe", 2, b"", b"conversor-cli: read error: Is a directory\n"),
    ("options with separate values", ["--separator", ",", "--engine", "x87", "--jobs", "2", "rect", "10", "45,00"],
     b"", "pipe", "pipe", 0, b"7,07106781186548\t7,07106781186548\n", b""),
    ("-- before the subcommand", ["--", "polar", "-3", "4"], b"", "pipe", "pipe", 0, b"5\t-53.130102354156\n", b""),
    ("options after the subcommand are operands", ["polar", "--jobs=2", "1"], b"", "pipe", "pipe", 1, b"",
     b"conversor-cli: '--jobs=2' is not a valid floating point value.\n"),
    ("a value missing", ["--engine"], b"", "pipe", "pipe", 2, b"",
     b"conversor-cli: option --engine needs a value\nUsage: conversor-cli [--separator=C] polar|rect [A B]\n"
     b"Try 'conversor-cli --help' for more.\n"),
    ("--jobs out of range", ["--jobs=0", "polar"], b"", "pipe", "pipe", 2, b"",
     b"conversor-cli: --jobs takes a whole number from 1 to 1024, not 0\n" + USAGE),
    ("--jobs far out of range", ["--jobs=99999999999999999999", "polar"], b"", "pipe", "pipe", 2, b"",
     b"conversor-cli: --jobs takes a whole number from 1 to 1024, not 99999999999999999999\n" + USAGE),
    # strtol would take these; nobody reading --help expects them to work.
    ("--jobs with a space", ["--jobs= 3", "polar"], b"", "pipe", "pipe", 2, b"",
     b"conversor-cli: --jobs takes a whole number from 1 to 1024 in digits alone, not ' 3'\n" + USAGE),
    ("--jobs with a sign", ["--jobs=+3", "polar"], b"", "pipe", "pipe", 2, b"",
     b"conversor-cli: --jobs takes a whole number from 1 to 1024 in digits alone, not '+3'\n" + USAGE),
    ("--jobs empty", ["--jobs=", "polar"], b"", "pipe", "pipe", 2, b"",
     b"conversor-cli: --jobs takes a whole number from 1 to 1024 in digits alone, not ''\n" + USAGE),
    ("--jobs with leading zeros", ["--jobs=0002", "polar", "3", "4"], b"", "pipe", "pipe", 0, ANSWER, b""),
    ("a value given to --help", ["--help=x"], b"", "pipe", "pipe", 2, b"",
     b"conversor-cli: option --help takes no value\n" + USAGE),
    ("a value given to --version, abbreviated", ["--vers=1"], b"", "pipe", "pipe", 2, b"",
     b"conversor-cli: option --version takes no value\n" + USAGE),
    ("an unknown option with a value", ["--bogus=1", "polar"], b"", "pipe", "pipe", 2, b"",
     b"conversor-cli: unknown option '--bogus'\n" + USAGE),
    ("abbreviations getopt_long takes", ["--sep=,", "--eng", "x87", "--j=2", "rect", "10", "45,00"],
     b"", "pipe", "pipe", 0, b"7,07106781186548\t7,07106781186548\n", b""),
    ("a value missing, abbreviated", ["--sep"], b"", "pipe", "pipe", 2, b"",
     b"conversor-cli: option --separator needs a value\n" + USAGE),
    # Spaces are skipped around numbers, so a space cannot separate.
    ("a space as separator", ["--separator= ", "polar", "1 5", "2"], b"", "pipe", "pipe", 2, b"",
     b"conversor-cli: --separator takes one visible ASCII character (no space) other than a digit, +, -, E or e, "
     b"not ' '\n" + USAGE),
    ("a letter as separator", ["--separator=x", "polar", "1x5", "2"], b"", "pipe", "pipe", 0,
     b"2x5\t53x130102354156\n", b""),
]

for name, args, stdin, out, err, status, expected_out, expected_err in CASES:
    if stdin is None:  # standard input that cannot be read: a directory
        directory = os.open("/", os.O_RDONLY)
        proc = subprocess.run([CLI] + args, stdin=directory, capture_output=True, env=ENV, timeout=60)
        os.close(directory)
        got = (proc.returncode, proc.stdout, proc.stderr)
    else:
        got = run(args, b"3\t4\n" * 4096 if stdin == "forever" else stdin, out, err, forever=stdin == "forever")
    check(name + ": status", status, got[0])
    if expected_out is not None:
        check(name + ": stdout", expected_out, got[1])
    if expected_err is not None:
        check(name + ": stderr", expected_err, got[2])

# Out of memory on one huge line: reported with its line number, not an
# abort. AddressSanitizer cannot run under an address-space limit.
if "ASAN_OPTIONS" not in os.environ:
    got = run(["--jobs=1", "polar"], [LINE] + [HUGE] * 4 + [b"\t1\n"], address_space=160 << 20)
    check("out of memory: status", 2, got[0])
    check("out of memory: output before it", ANSWER, got[1])
    check("out of memory: message", b"conversor-cli: line 2: out of memory\n", got[2])
    # From a file the input never pauses, so nothing has flushed the first
    # answer when memory runs out on the second line: it must be written all
    # the same.
    with tempfile.NamedTemporaryFile() as big:
        big.write(LINE)
        for _ in range(4):
            big.write(HUGE)
        big.write(b"\t1\n")
        big.flush()
        got = run(["--jobs=1", "polar"], big.name, address_space=160 << 20)
    check("out of memory, input from a file: status", 2, got[0])
    check("out of memory, input from a file: output before it", ANSWER, got[1])
    check("out of memory, input from a file: message", b"conversor-cli: line 2: out of memory\n", got[2])


def coprocess(args, requests=(LINE, b"0\t5\n", b"1\t1\r\n")):
    """Request and response: each answer must come while the input is open.
    A request given as a list is written in those parts, a pause between."""
    proc = subprocess.Popen([CLI] + args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=ENV)
    answers = []
    for request in requests:
        for i, part in enumerate(request if isinstance(request, list) else [request]):
            if i > 0:
                time.sleep(0.2)
            proc.stdin.write(part)
            proc.stdin.flush()
        ready, _, _ = select.select([proc.stdout], [], [], 10)
        answers.append(os.read(proc.stdout.fileno(), 4096) if ready else b"(no answer while input open)")
    proc.stdin.close()
    rest = proc.stdout.read()
    return proc.wait(timeout=10), answers, rest


for jobs in ("--jobs=1", "--jobs=4"):
    status, answers, rest = coprocess([jobs, "polar"])
    check(f"coprocess {jobs}: answers", [ANSWER, b"error\tFloating point division by zero.\n",
                                         b"1.4142135623731\t45\n"], answers)
    check(f"coprocess {jobs}: end", (1, b""), (status, rest))
# A byte-order mark that comes a byte at a time is still told from the text
# after it, and the line after it answered at once.
status, answers, rest = coprocess(["polar"], [[b"\xef", b"\xbb", b"\xbf" + LINE], LINE])
check("coprocess, a mark in parts", ([ANSWER, ANSWER], 0, b""), (answers, status, rest))



def slow_nonblocking_reader(args, data):
    """Standard output a pipe left non-blocking (as an event loop leaves
    it), read a little at a time: the program must wait, not fail."""
    r, w = os.pipe()
    os.set_blocking(w, False)
    proc = subprocess.Popen([CLI] + args, stdin=subprocess.PIPE, stdout=w, stderr=subprocess.PIPE, env=ENV)
    os.close(w)
    writer = threading.Thread(target=feed, args=(proc.stdin, data))
    writer.start()
    errors = []
    reader = threading.Thread(target=lambda: errors.append(proc.stderr.read()))
    reader.start()
    chunks = []
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        chunk = os.read(r, 4096)
        if not chunk:
            break
        chunks.append(chunk)
        time.sleep(0.0005)
    os.close(r)
    try:
        status = proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        status = "hung"
    writer.join()
    reader.join()
    return status, b"".join(chunks), errors[0]


# Over 64 KiB of answers, far more than the pipe holds, as the reader is slow.
MANY = [b"%d\t%d\n" % (i % 97 - 48, i % 89) for i in range(20000)]
expected_many = run(["--jobs=1", "polar"], b"".join(MANY))
check("many lines: reference run", (1, 20000, b""),
      (expected_many[0], expected_many[1].count(b"\n"), expected_many[2]))
for jobs in ("--jobs=1", "--jobs=2"):
    got = slow_nonblocking_reader([jobs, "polar"], b"".join(MANY))
    check(f"non-blocking standard output, slow reader, {jobs}", expected_many, got)
got = slow_nonblocking_reader(["--help"], b"")
check("non-blocking standard output, --help", 0, got[0])

# To a terminal the lines go out in rounds of a few thousand, cut at line
# ends, with a line longer than a round among them: every answer, in order.
LONG = b"2" * 100000 + b"\t1\n"
mixed = b"".join(MANY[:5000]) + LONG + b"".join(MANY[5000:])
from_pipe = run(["polar"], mixed)
got = run(["polar"], mixed, stdout="pty")
check("many lines to a terminal", (from_pipe[0], from_pipe[1].replace(b"\n", b"\r\n")), got[:2])

# --jobs is capped at the processors available: more threads are no faster.
cores = len(os.sched_getaffinity(0))
proc = subprocess.Popen([CLI, "--jobs=64", "polar"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=ENV)
proc.stdin.write(LINE)
proc.stdin.flush()
ready, _, _ = select.select([proc.stdout], [], [], 10)
threads = len(os.listdir(f"/proc/{proc.pid}/task")) if ready else None
proc.stdin.close()
proc.stdout.read()
proc.wait(timeout=10)
check("--jobs=64: threads", min(64, cores), threads)

if failures:
    print("\n".join(failures))
    print(f"{len(failures)} check(s) failed")
    sys.exit(1)
print("all stream checks passed")
