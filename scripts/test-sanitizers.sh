#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build directory of its own and runs the whole test suite there. Any report
# (a memory error, a leak from our code, undefined behaviour) fails the run.
#   CONVERSOR_ASAN_BUILD_DIR  build directory (default build-asan)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

build="${CONVERSOR_ASAN_BUILD_DIR:-build-asan}"
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$san" \
  -DCMAKE_C_FLAGS="$san" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCONVERSOR_BUILD_BENCH=OFF
cmake --build "$build" -j2

# Leaks inside Qt, fontconfig and glib are suppressed (see the file); a leak
# anywhere else is an error.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

cd "$build"
# The runs under a real window manager (openbox, xfwm4) check timing-bound
# placement and state changes; in this build, several times slower, they
# once found the main window restored 9,35 pixels off its place under
# openbox, which no run of the optimised build shows. They run in the
# optimised build (scripts/test.sh); here every other test runs.
ctest --output-on-failure -j2 --timeout 900 -E '^e2e[.]window_manager_'

