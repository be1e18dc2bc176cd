#!/usr/bin/env bash
# conversor-cli on a 1,000,000-line batch against the one-line awk program
# that does the same double arithmetic. Usage: bench/cli_vs_awk.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
cli="$build/cli/conversor-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Deterministic input: ordinary coordinates with up to 15 digits.
"$root/bench/coordinate_lines.sh" 1000000 > "$work/lines.tsv"

hyperfine --warmup 1 --runs 5 --ignore-failure \
  -n conversor-cli "'$cli' --separator=. polar < '$work/lines.tsv' > /dev/null" \
  -n mawk "mawk -F'\t' '{printf \"%.15g\t%.15g\n\", sqrt(\$1*\$1+\$2*\$2), atan2(\$2,\$1)*57.29577951308232}' < '$work/lines.tsv' > /dev/null"
