#!/usr/bin/env python3
"""Writes a seeded mixed batch for conversor-cli to standard output: valid
pairs, texts that are no numbers, faults, empty lines, CRLF endings, lines
without a tab or with several, control bytes and a few very long lines.
Usage: mixed_corpus.py SEED LINES"""
import random
import sys


def number(rng):
    whole = str(rng.randint(0, 10 ** rng.randint(0, 12)))
    text = rng.choice(["", "-", "+", " "]) + whole
    if rng.random() < 0.5:
        text += "." + str(rng.randint(0, 10 ** 9))
    if rng.random() < 0.2:
        text += "E" + rng.choice(["", "-", "+"]) + str(rng.randint(0, 60))
    return text


def odd(rng):
    return rng.choice([
        "", "abc", "1,5", "1..2", "0", "1E39", "1E400", "1E-50", "3,4028236E38", "\x1b[31mred",
        "a\x7fb", "\u00e9t\u00e9", "\xa0", "1E4999", "- 1", "1e", "E5", "1 2",
    ])


def long_text(rng):
    digits = rng.choice("0123456789")
    return rng.choice(["", "0."]) + "1" + digits * rng.randint(5000, 200000) + rng.choice(["", "x"])


def line(rng):
    r = rng.random()
    if r < 0.55:
        fields = [number(rng), number(rng)]
    elif r < 0.85:
        fields = [rng.choice([number, odd])(rng), rng.choice([number, odd])(rng)]
    elif r < 0.90:
        return ""
    elif r < 0.95:
        fields = [number(rng), number(rng), odd(rng)]  # the second text holds a tab
    elif r < 0.998:
        fields = [odd(rng)]
    else:
        fields = [long_text(rng), number(rng)] if rng.random() < 0.5 else [number(rng), long_text(rng)]
    return "\t".join(fields) + ("\r" if rng.random() < 0.1 else "")


def main():
    rng = random.Random(int(sys.argv[1]))
    count = int(sys.argv[2])
    out = sys.stdout.buffer
    for i in range(count):
        out.write(line(rng).encode("utf-8", "surrogateescape"))
        if i + 1 < count or rng.random() < 0.5:
            out.write(b"\n")


main()
