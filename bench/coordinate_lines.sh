#!/bin/sh
# The benchmarks' input: N deterministic lines "X<TAB>Y" of ordinary
# coordinates with up to 15 digits, the point as separator.
# Usage: bench/coordinate_lines.sh N > lines.tsv
exec mawk -v n="${1:?how many lines}" 'BEGIN { srand(1); for (i = 0; i < n; i++)
  printf "%.*f\t%.*f\n", int(rand() * 8), (rand() - 0.5) * 2000, int(rand() * 8), (rand() - 0.5) * 2000 }'
