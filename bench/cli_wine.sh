#!/bin/sh
# conversor-cli.exe under Wine against the Linux build on the 1,000,000-line
# batch of bench/cli_vs_awk.sh, side by side in one hyperfine run, both
# directions. Wine's own start-up (a run on an empty input) is measured
# beside them, so that the fixed cost of a Wine process can be told from the
# cost per line.
#
# Usage: bench/cli_wine.sh [LINUX_BUILD_DIR [WINDOWS_BUILD_DIR]]
#        (defaults: build and build-windows)
# Needs both builds (scripts/test.sh or cmake; scripts/windows-build.sh)
# and hyperfine. The Wine server is kept running, as on a desktop where
# Wine has started before.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
linux=$(cd "${1:-$root/build}" && pwd)
windows=$(cd "${2:-$root/build-windows}" && pwd)
export WINEPREFIX="$windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

"$root/bench/coordinate_lines.sh" 1000000 > "$work/lines.tsv"
"$linux/cli/conversor-cli" --separator=. polar < "$work/lines.tsv" > "$work/polar.tsv" || true
: > "$work/empty"
wineserver -p 60

hyperfine --warmup 1 --runs 5 --ignore-failure \
    -n 'linux polar' "'$linux/cli/conversor-cli' --separator=. polar < '$work/lines.tsv' > /dev/null" \
    -n 'wine polar' "wine '$windows/cli/conversor-cli.exe' --separator=. polar < '$work/lines.tsv' > /dev/null" \
    -n 'linux rectangular' "'$linux/cli/conversor-cli' --separator=. rect < '$work/polar.tsv' > /dev/null" \
    -n 'wine rectangular' "wine '$windows/cli/conversor-cli.exe' --separator=. rect < '$work/polar.tsv' > /dev/null" \
    -n 'wine, empty input' "wine '$windows/cli/conversor-cli.exe' --separator=. polar < '$work/empty' > /dev/null"
