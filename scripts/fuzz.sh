#!/usr/bin/env bash
# Builds the fuzz targets (the engine's and the picture readers') with clang
# and libFuzzer and runs each for the given number of seconds (default 60),
# two side by side, on a scratch copy of its seed corpus; the seeds in
# tests/fuzz/corpus are never written. Exits non-zero when a target finds an input that crashes it or
# breaks one of its properties; the input is kept in the build directory's
# artifacts folder.
#   CONVERSOR_FUZZ_BUILD_DIR  build directory (default build-fuzz)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

seconds="${1:-60}"
build="${CONVERSOR_FUZZ_BUILD_DIR:-build-fuzz}"
targets=(fuzz_text_to_float fuzz_float_to_text fuzz_conversions fuzz_pictures
  fuzz_portable_operations fuzz_conversions_portable)
# The conversions on the portable backend start from the x87 build's seeds.
seeds_of() { [ "$1" = fuzz_conversions_portable ] && echo fuzz_conversions || echo "$1"; }

source "$root/scripts/lib/ccache.sh"
CC=clang CXX=clang++ cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build "$build" -j2

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# What system libraries keep for the process's life is no leak of ours.
export LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp:print_suppressions=0"

# fuzz TARGET: one run on a scratch copy of its seeds; its log is shown
# when it ends.
fuzz() {
  local target=$1 work="$build/run/$1"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$build/artifacts/$target"
  cp tests/fuzz/corpus/"$(seeds_of "$target")"/* "$work/corpus/"
  # One process, one worker: no -jobs, which would fork and write fuzz-N.log
  # files into the current directory.
  if ! "$build/$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$target/" "$work/corpus" >"$work/log" 2>&1; then
    echo "!! $target found a fault; last lines of $work/log:"
    tail -n 40 "$work/log"
    return 1
  fi
  echo "== $target: ${seconds}s"
  grep -E '^stat::number_of_executed_units|^Done' "$work/log" || true
}

# Each target runs alone in its process on one core: two at a time, each
# for the full time given.
status=0
running=0
for target in "${targets[@]}"; do
  if ((running == 2)); then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz "$target" &
  running=$((running + 1))
done
while ((running > 0)); do
  wait -n || status=1
  running=$((running - 1))
done
exit "$status"
