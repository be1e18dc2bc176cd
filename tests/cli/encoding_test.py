#!/usr/bin/env python3
"""conversor-cli on input as Windows tools save it, byte for byte: a UTF-8
byte-order mark (Notepad) skipped at the very start only, UTF-16 with its
mark (Windows PowerShell 5's >) refused at once, CR LF line ends; /? as
--help; an operand quoted on a terminal shown as its characters. The same
table holds the Linux build and, under Wine, the Windows build.
Usage: encoding_test.py [EMULATOR...] CONVERSOR-CLI [OPTIONS...]"""
import os
import pty
import re
import select
import subprocess
import sys

CLI = sys.argv[1:]
# The separator is given: the two builds take their default from different
# places. A UTF-8 locale, so that Wine's console writes UTF-8 to a terminal.
ARGS = ["--separator=."]
ENV = dict(os.environ, LC_ALL="C.UTF-8")
failures = []


def check(name, expected, actual):
    if expected != actual:
        failures.append(f"FAIL {name}\n  expected: {expected!r}\n  actual:   {actual!r}")


def run(args, stdin=b""):
    proc = subprocess.run(CLI + ARGS + args, input=stdin, capture_output=True, env=ENV, timeout=120)
    return proc.returncode, proc.stdout, proc.stderr


def on_terminal(args, stdin=b""):
    """Runs with standard output and error on one terminal; returns the
    status and what the terminal was sent, its control sequences (Wine's
    console draws with them) taken out."""
    master, slave = pty.openpty()
    proc = subprocess.Popen(CLI + ARGS + args, stdin=subprocess.PIPE, stdout=slave, stderr=slave, env=ENV)
    os.close(slave)
    proc.stdin.write(stdin)
    proc.stdin.close()
    shown = b""
    # Until every writer has gone (EIO), or, once the program has ended,
    # a while without anything more: Wine's server may keep the terminal.
    while True:
        ready, _, _ = select.select([master], [], [], 2 if proc.poll() is not None else 60)
        if not ready:
            if proc.poll() is not None:
                break
            continue
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
    os.close(master)
    return proc.wait(timeout=60), re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", shown)


MARK = b"\xef\xbb\xbf"
ANSWER = b"5\t53.130102354156\n"  # of 3, 4
NOT_UTF16LE = b"conversor-cli: standard input is UTF-16LE (it starts with the bytes FF FE); give it as UTF-8 or ASCII\n"
NOT_UTF16BE = b"conversor-cli: standard input is UTF-16BE (it starts with the bytes FE FF); give it as UTF-8 or ASCII\n"
LINES = "3\t4\r\n1\t1\r\n" * 5000  # many lines: still one message


def not_a_number(text):
    return b"error\t'" + text + b"' is not a valid floating point value.\n"


# name, arguments, standard input, status, standard output, standard error
CASES = [
    ("UTF-8 mark and CR LF, as Notepad saves", ["polar"], MARK + b"3\t4\r\n1\t1\r\n", 0,
     ANSWER + b"1.4142135623731\t45\n", b""),
    ("UTF-8 mark alone", ["rect"], MARK, 0, b"", b""),
    ("a second mark is text of the first line", ["polar"], MARK + MARK + b"3\t4\n", 1, not_a_number(MARK + b"3"), b""),
    # Files joined: the second file's mark begins a line and is no number.
    ("a mark further on is text", ["polar"], b"3\t4\n" + MARK + b"3\t4\n", 1, ANSWER + not_a_number(MARK + b"3"), b""),
    ("the first bytes of a mark are text", ["polar"], b"\xef\xbb\t4\n", 1, not_a_number(b"\xef\xbb"), b""),
    ("UTF-16LE with its mark, as Windows PowerShell 5's > saves", ["polar"], ("\ufeff" + LINES).encode("utf-16-le"),
     2, b"", NOT_UTF16LE),
    ("UTF-16BE with its mark", ["rect"], ("\ufeff" + LINES).encode("utf-16-be"), 2, b"", NOT_UTF16BE),
    ("UTF-16LE mark alone", ["polar"], b"\xff\xfe", 2, b"", NOT_UTF16LE),
    ("CR LF line ends", ["rect"], b"10\t45\r\n2\t60\r\n", 0, b"7.07106781186548\t7.07106781186548\n1\t1.73205080756888\n",
     b""),
    ("mixed lines after a mark: valid, invalid, empty, a fault, no last line end", ["polar"],
     MARK + b"3\t4\r\nabc\t1\n\r\n0\t0\n5\t12", 1,
     ANSWER + not_a_number(b"abc") + not_a_number(b"") + b"error\tFloating point division by zero.\n"
     + b"13\t67.3801350519596\n", b""),
]

for name, args, stdin, status, stdout, stderr in CASES:
    check(name, (status, stdout, stderr), run(args, stdin))

help_text = run(["--help"])
check("/? as --help", help_text, run(["/?"]))
check("--help", 0, help_text[0])

# What a terminal (a Windows console) shows of an operand quoted in an
# error line, on standard error and on standard output.
QUOTED = "'ñ' is not a valid floating point value.".encode()
for name, args, stdin in (("single", ["polar", "ñ", "3"], b""), ("batch", ["polar"], "ñ\t3\n".encode())):
    status, shown = on_terminal(args, stdin)
    check(f"on a terminal, {name}: status", 1, status)
    check(f"on a terminal, {name}: the operand as typed", QUOTED, QUOTED if QUOTED in shown else shown)

if failures:
    print("\n".join(failures))
    print(f"{len(failures)} check(s) failed")
    sys.exit(1)
print("all encoding checks passed")
