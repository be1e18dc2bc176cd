#!/usr/bin/env bash
# conversor-cli as a filter: the four ratios that matter, side by side in
# one hyperfine run (see docs/benchmarks.md).
#   1. 300,000 invalid lines against 300,000 valid ones
#   2. one line of 10,000,000 digits on the x87 engine against the portable one
#   3. one huge line through a pipe: 100 MB against 10 MB (10 is linear)
#   4. 1,000,000 lines on every core against the same binary pinned to one
#      core, and against the mawk one-liner of bench/cli_vs_awk.sh
# The last two are then measured again with the three commands taken in
# turn, round after round: on a shared machine mawk's own time moves a lot
# from one minute to the next, and a ratio within each round is steadier.
# Last, standard output on a terminal against a file: the processor time
# of conversor-cli itself per input byte, 300,000 lines (5 MB), the two
# taken in turn; cat writing the same answers to the terminal shows what
# the terminal itself costs the writer.
# Usage: bench/cli_filter.sh [build-dir] [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-5}"
cli="$build/cli/conversor-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$root/bench/coordinate_lines.sh" 1000000 > "$work/lines.tsv"
head -n 300000 "$work/lines.tsv" > "$work/valid.tsv"
# Texts that are no numbers, in either place, and the three kinds of fault.
mawk 'BEGIN { split("abc\t1|12.5\tx|1,5\t2|\t|0\t0|0\t5|1E39\t1|-1E20\t7", kinds, "|");
  for (i = 0; i < 300000; i++) print kinds[i % 8 + 1] }' > "$work/invalid.tsv"
{ printf '1'; head -c 9999999 /dev/zero | tr '\0' '7'; printf '\t1\n'; } > "$work/digits.tsv"
{ head -c 10000000 /dev/zero | tr '\0' '1'; printf '\t1\n'; } > "$work/line10.tsv"
{ head -c 100000000 /dev/zero | tr '\0' '1'; printf '\t1\n'; } > "$work/line100.tsv"

awk_program="mawk -F'\t' '{printf \"%.15g\t%.15g\n\", sqrt(\$1*\$1+\$2*\$2), atan2(\$2,\$1)*57.29577951308232}'"
hyperfine --warmup 1 --runs "$runs" --ignore-failure --export-json "$work/times.json" \
  -n valid-300k "'$cli' polar < '$work/valid.tsv' > /dev/null" \
  -n invalid-300k "'$cli' polar < '$work/invalid.tsv' > /dev/null" \
  -n digits-x87 "'$cli' --engine=x87 polar < '$work/digits.tsv' > /dev/null" \
  -n digits-portable "'$cli' --engine=portable polar < '$work/digits.tsv' > /dev/null" \
  -n pipe-10MB "cat '$work/line10.tsv' | '$cli' polar > /dev/null" \
  -n pipe-100MB "cat '$work/line100.tsv' | '$cli' polar > /dev/null" \
  -n lines-all-cores "'$cli' polar < '$work/lines.tsv' > /dev/null" \
  -n lines-one-core "taskset -c 0 '$cli' polar < '$work/lines.tsv' > /dev/null" \
  -n lines-mawk "$awk_program < '$work/lines.tsv' > /dev/null"

# Medians and minimums: on a shared machine they move less than the mean.
python3 - "$work/times.json" <<'PY'
import json, statistics, sys
times = {r["command"]: r["times"] for r in json.load(open(sys.argv[1]))["results"]}
rows = [
    ("invalid / valid lines (300,000 each)", "invalid-300k", "valid-300k", "at most 2"),
    ("x87 / portable, 10,000,000 digits", "digits-x87", "digits-portable", "at most 1.5"),
    ("100 MB / 10 MB line through a pipe", "pipe-100MB", "pipe-10MB", "about 10 (linear)"),
    ("one core / all cores, 1,000,000 lines", "lines-one-core", "lines-all-cores", "at least 1.6"),
    ("all cores / mawk, 1,000,000 lines", "lines-all-cores", "lines-mawk", "at most 0.15"),
]
print("\n| ratio | median s | median s | ratio of medians | ratio of minimums | goal |")
print("|---|---|---|---|---|---|")
for name, a, b, goal in rows:
    ma, mb = statistics.median(times[a]), statistics.median(times[b])
    print(f"| {name} | {ma:.3f} | {mb:.3f} | {ma / mb:.2f} | {min(times[a]) / min(times[b]):.2f} | {goal} |")
PY

python3 - "$runs" "'$cli' polar < '$work/lines.tsv' > /dev/null" \
  "taskset -c 0 '$cli' polar < '$work/lines.tsv' > /dev/null" \
  "$awk_program < '$work/lines.tsv' > /dev/null" <<'PY'
import statistics, subprocess, sys, time
runs, all_cores, one_core, mawk = int(sys.argv[1]), *sys.argv[2:]
def timed(command):
    start = time.perf_counter()
    subprocess.run(command, shell=True, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start
for command in (all_cores, one_core, mawk):
    timed(command)  # warm-up
rounds = [(timed(all_cores), timed(one_core), timed(mawk)) for _ in range(2 * runs)]
ratio = lambda f: statistics.median(f(*r) for r in rounds)
print(f"\nTaken in turn, {len(rounds)} rounds (median of the ratios within each round):")
print("| ratio | median of ratios | lowest | highest | goal |")
print("|---|---|---|---|---|")
for name, f, goal in [
    ("one core / all cores, 1,000,000 lines", lambda a, o, m: o / a, "at least 1.6"),
    ("all cores / mawk, 1,000,000 lines", lambda a, o, m: a / m, "at most 0.15"),
]:
    values = [f(*r) for r in rounds]
    print(f"| {name} | {statistics.median(values):.2f} | {min(values):.2f} | {max(values):.2f} | {goal} |")
PY

python3 - "$runs" "$cli" "$work/valid.tsv" "$work" <<'PY'
import os, pty, statistics, sys, threading
runs, cli, lines, work = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
size = os.path.getsize(lines)
answers = os.path.join(work, "answers.tsv")

def cpu_per_byte(argv, stdin, terminal):
    """Processor time (user and system) of the command per input byte, in
    ns, its standard output a pseudo-terminal drained as fast as it comes,
    or a file."""
    with open(stdin, "rb") as source:
        if terminal:
            master, out = pty.openpty()
        else:
            out = os.open(os.path.join(work, "out"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
        pid = os.fork()
        if pid == 0:
            os.dup2(source.fileno(), 0)
            os.dup2(out, 1)
            os.execvp(argv[0], argv)
        os.close(out)
        if terminal:
            def drain():
                try:
                    while os.read(master, 1 << 16):
                        pass
                except OSError:  # EIO once the writer is gone
                    pass
            reader = threading.Thread(target=drain)
            reader.start()
        _, _, usage = os.wait4(pid, 0)
        if terminal:
            reader.join()
            os.close(master)
    return (usage.ru_utime + usage.ru_stime) * 1e9 / size

os.system(f"'{cli}' polar < '{lines}' > '{answers}'")
command = [cli, "polar"]
cpu_per_byte(command, lines, True)  # warm-up
rounds = [(cpu_per_byte(command, lines, True), cpu_per_byte(command, lines, False),
           cpu_per_byte(["cat", answers], "/dev/null", True)) for _ in range(2 * runs)]
median = lambda i: statistics.median(r[i] for r in rounds)
ratios = [t / f for t, f, _ in rounds]
print(f"\nStandard output a terminal against a file, {len(rounds)} rounds, processor time of the writer")
print("| writer | terminal ns per input byte | file ns per input byte | median of ratios | lowest | highest | goal |")
print("|---|---|---|---|---|---|---|")
print(f"| conversor-cli polar, 300,000 lines | {median(0):.0f} | {median(1):.0f} | {statistics.median(ratios):.2f} "
      f"| {min(ratios):.2f} | {max(ratios):.2f} | at most 1.5 |")
print(f"| cat of its answers | {median(2):.0f} | | | | | (the terminal's own cost) |")
PY
