#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build directory of its own (build-asan) and runs the whole test suite
# there: CMakePresets.json's "asan", which a person can also run as
#   cmake --preset asan && cmake --build --preset asan && ctest --preset asan
# Any report (a memory error, a leak from our code, undefined behaviour)
# fails the run.
#
# Leaks inside Qt, fontconfig, glib and the Wayland client library are
# suppressed (tests/fuzz/lsan.supp); a leak anywhere else is an error.
#
# The runs under a real window manager (openbox, xfwm4) check timing-bound
# placement and state changes; in this build, several times slower, they
# once found the main window restored 9,35 pixels off its place under
# openbox, which no run of the optimised build shows. They run in the
# optimised build (scripts/test.sh); the preset runs every other test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/lib/ccache.sh

cmake --preset asan >/dev/null
cmake --build --preset asan -j2
ctest --preset asan
