#!/usr/bin/env python3
"""Checks a widgetset's answers to the table of behaviours.

Every row of the table (behaviours.tsv) must have an answer, and every
answer a row. An answer is either one or more checks, `FILE::TEXT`
separated by " ; ", where FILE (relative to the answers file) holds TEXT:
the name of a test function, or the message a scripted check fails with;
or "n/a: " and the reason the platform cannot have the behaviour. The
checks themselves run in the widgetset's own tests; this makes sure none
is missing or renamed away.

Usage: check_answers.py TABLE ANSWERS
"""
import pathlib
import sys


def rows(path):
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            key, _, rest = line.partition("\t")
            yield key.strip(), rest.strip()


def main(table_path, answers_path):
    table = dict(rows(table_path))
    answers = dict(rows(answers_path))
    folder = pathlib.Path(answers_path).parent
    problems = []
    for key in table:
        if key not in answers:
            problems.append(f"{key}: no answer")
    for key, answer in answers.items():
        if key not in table:
            problems.append(f"{key}: answered, but no such row")
            continue
        if answer.startswith("n/a: ") and len(answer) > len("n/a: "):
            continue
        for check in answer.split(" ; "):
            file, sep, text = check.partition("::")
            source = folder / file
            if not sep or not text:
                problems.append(f"{key}: '{check}' is neither FILE::TEXT nor n/a: REASON")
            elif not source.is_file():
                problems.append(f"{key}: no file {file}")
            elif text not in source.read_text(encoding="utf-8"):
                problems.append(f"{key}: {file} has no '{text}'")
    for problem in problems:
        print(problem)
    if not problems:
        print(f"{len(table)} behaviours answered in {answers_path}")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
