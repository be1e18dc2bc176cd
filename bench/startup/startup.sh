#!/bin/sh
# Start-up of conversor against a minimal Qt Widgets window: the time from
# start to the first painted main window (conversor_first_paint: the program
# as it ships, ending right after that paint) and the peak resident memory, both on
# one virtual X display. Target: at most 1.3 times the minimal program's.
#
# Usage: bench/startup/startup.sh [BUILD_DIR]   (default: build; a Release build)
# Needs xvfb-run, hyperfine and GNU time.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

if [ "${2:-}" != "--inside" ]; then
    build=$(cd "${1:-$here/../../build}" && pwd)
    cmake --build "$build" --target conversor_first_paint \
        || { echo "startup.sh: a build with the benchmarks is needed (-DCONVERSOR_BUILD_BENCH=ON)" >&2; exit 2; }
    minimal=$build/bench/startup/startup_minimal
    if ! cmake --build "$build" --target startup_minimal 2>/dev/null; then
        # The project's build leaves the benchmarks out: build it on its own.
        cmake -S "$here" -B "$build/startup-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
        cmake --build "$build/startup-bench"
        minimal=$build/startup-bench/startup_minimal
    fi
    export CONVERSOR_BENCH_MINIMAL="$minimal"
    exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$build" --inside
fi
build=$1
conversor=$build/bench/startup/conversor_first_paint
minimal=$CONVERSOR_BENCH_MINIMAL
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

hyperfine --warmup 5 --runs 40 --export-json "$work/time.json" \
    -n conversor "$conversor" \
    -n minimal "$minimal"

# Peak resident set size in KiB, the median of 15 runs each.
peak() {
    for i in $(seq 15); do
        /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1
        cat "$work/rss"
    done | sort -n | sed -n 8p
}
conversor_kib=$(peak "$conversor")
minimal_kib=$(peak "$minimal")

python3 - "$work/time.json" "$conversor_kib" "$minimal_kib" <<'PY'
import json, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
conv, mini = runs["conversor"], runs["minimal"]
conv_kib, mini_kib = int(sys.argv[2]), int(sys.argv[3])
print()
print(f"start to first paint: conversor {conv['median']*1000:.1f} ms, "
      f"minimal {mini['median']*1000:.1f} ms (medians), "
      f"ratio {conv['median']/mini['median']:.2f}")
cpu = lambda r: r["user"] + r["system"]
print(f"CPU time (user + system): conversor {cpu(conv)*1000:.1f} ms, "
      f"minimal {cpu(mini)*1000:.1f} ms (means), ratio {cpu(conv)/cpu(mini):.2f}")
print(f"peak RSS: conversor {conv_kib} KiB, minimal {mini_kib} KiB, "
      f"ratio {conv_kib/mini_kib:.2f}")
print("target: both ratios at most 1.30")
PY
