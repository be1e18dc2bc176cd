#!/usr/bin/env bash
# One conversion each way on the portable backend in WebAssembly under node
# next to the same on this machine: backends_bench of the browser build and
# of the native build, run one after the other, round after round, pinned
# to one core; then each direction's WebAssembly time over the native time
# (medians of the rounds). Builds both first: scripts/web-build.sh with its
# benchmarks, which builds the native one beside (build-web/native).
# Usage: bench/web_engine.sh [rounds]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${1:-5}"
web="$root/${CONVERSOR_WEB_BUILD_DIR:-build-web}"
native="$web/native"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

CONVERSOR_WEB_BUILD_BENCH=ON "$root/scripts/web-build.sh" >/dev/null

options=(--benchmark_filter=/portable$ --benchmark_format=json --benchmark_min_time=1)
# (Under node the benchmark library cannot read /proc/cpuinfo and says so.)
for ((round = 1; round <= rounds; round++)); do
  taskset -c 0 "$native/bench/backends_bench" "${options[@]}" >"$work/native-$round.json"
  taskset -c 0 node --no-experimental-fetch "$web/bench/backends_bench.js" "${options[@]}" >"$work/web-$round.json" 2>/dev/null
done

python3 - "$work" "$rounds" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
def times(side):
    found = {}
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{work}/{side}-{r}.json"))["benchmarks"]:
            found.setdefault(b["name"], []).append(b["real_time"])
    return {name: statistics.median(t) for name, t in found.items()}
native, web = times("native"), times("web")
print(f"{'benchmark':24} {'native ns':>10} {'wasm ns':>10} {'wasm/native':>12}")
for name in native:
    print(f"{name:24} {native[name]:10.0f} {web[name]:10.0f} {web[name] / native[name]:12.2f}")
PY
