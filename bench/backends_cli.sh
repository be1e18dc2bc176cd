#!/usr/bin/env bash
# conversor-cli on each backend, whole commands side by side in one
# hyperfine run: 300,000 lines each way, one thread, pinned to one core, so
# the figures compare the arithmetic and not the scheduling. Then each
# backend's time over the x87 backend's, per direction (see
# docs/benchmarks.md). The reference backend is MPFR throughout.
# Usage: bench/backends_cli.sh [build-dir] [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-5}"
cli="$build/cli/conversor-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$root/bench/coordinate_lines.sh" 300000 > "$work/lines.tsv"

commands=()
for engine in x87 portable reference; do
  for direction in polar rect; do
    commands+=(-n "$engine-$direction"
      "taskset -c 0 '$cli' --jobs=1 --separator=. --engine=$engine $direction < '$work/lines.tsv' > /dev/null")
  done
done
# Some lines fail (X = 0 has no angle): the status is 1, and that is fine.
hyperfine --warmup 1 --runs "$runs" --ignore-failure --export-json "$work/times.json" "${commands[@]}"

python3 - "$work/times.json" <<'PY'
import json, statistics, sys
times = {r["command"]: r["times"] for r in json.load(open(sys.argv[1]))["results"]}
print("\n| backend / x87, 300,000 lines, one core | to polar | to rectangular | goal |")
print("|---|---|---|---|")
for engine, goal in (("portable", "at most 3"), ("reference", "")):
    cells = []
    for direction in ("polar", "rect"):
        a, b = times[f"{engine}-{direction}"], times[f"x87-{direction}"]
        cells.append(f"{statistics.median(a) / statistics.median(b):.2f} (min {min(a) / min(b):.2f})")
    print(f"| {engine} | {cells[0]} | {cells[1]} | {goal} |")
PY
