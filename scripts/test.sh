#!/usr/bin/env bash
# Builds everything and runs every test: the README's test command.
# Installs the Debian packages it needs first, so a fresh Debian 12 machine
# needs nothing else. Every build is one of CMakePresets.json's and compiles
# through ccache; the libraries built for Windows and the page are kept in
# ~/.cache/conversor: a second run on the same machine, even from a new
# clone, compiles little again.
#
# It ends with each step's wall time; when a step fails, it names it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/lib/ccache.sh

step_names=()
step_times=()
current_step=
run_started=$(date +%s)

step_table() {
  local status=$? i
  echo
  echo "== steps of scripts/test.sh (wall time)"
  for i in "${!step_names[@]}"; do
    printf '%-58s %5d s\n' "${step_names[$i]}" "${step_times[$i]}"
  done
  printf '%-58s %5d s (%d min)\n' "total" $(($(date +%s) - run_started)) $((($(date +%s) - run_started + 30) / 60))
  if [ "$status" -ne 0 ]; then
    echo "FAILED: ${current_step:-the test command} (exit status $status)"
  else
    echo "all steps passed"
  fi
}
trap step_table EXIT

# step NAME COMMAND...: runs COMMAND as the step NAME and records its time.
step() {
  local name=$1 started
  shift
  current_step=$name
  started=$(date +%s)
  echo
  echo "==== $name"
  "$@"
  step_names+=("$name")
  step_times+=($(($(date +%s) - started)))
  current_step=
}

# side_by_side NAME-A COMMAND-A -- NAME-B COMMAND-B...: steps that run at
# the same time, each with its output kept apart and shown when it ends;
# each is recorded with its own time, marked "||". A failure of either
# fails the command, naming it.
side_by_side() {
  local names=() commands=() logs=() pids=() starts=() i=0 part=()
  while (($#)); do
    if [ "$1" = -- ]; then shift; continue; fi
    names+=("$1"); shift
    part=()
    while (($#)) && [ "$1" != -- ]; do part+=("$(printf '%q' "$1")"); shift; done
    commands+=("${part[*]}")
  done
  local dir
  dir=$(mktemp -d)
  for i in "${!names[@]}"; do
    logs+=("$dir/$i.log")
    starts+=("$(date +%s)")
    echo "==== ${names[$i]} (side by side)"
    (status=0; eval "${commands[$i]}" || status=$?; date +%s >"$dir/$i.end"; exit "$status") \
      >"${logs[$i]}" 2>&1 &
    pids+=($!)
  done
  local failed=() status
  for i in "${!names[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    echo
    echo "==== ${names[$i]} (side by side): its output"
    cat "${logs[$i]}"
    step_names+=("|| ${names[$i]}")
    step_times+=($(($(cat "$dir/$i.end") - starts[i])))
    ((status == 0)) || failed+=("${names[$i]}")
  done
  rm -rf "$dir"
  if ((${#failed[@]})); then
    current_step="${failed[*]}"
    return 1
  fi
}

# Every list at once: one apt-get update, one install.
step "Debian packages" scripts/install-deps.sh run test windows web

# The optimised build that ships, and its suite.
step "native build (preset native)" \
  sh -c 'cmake --preset native >/dev/null && cmake --build --preset native -j"$(nproc)"'
step "native suite (ctest --preset native)" ctest --preset native

# The Debian package: built from a copy of the tree, lintian, then run.
step "Debian package" scripts/package-test.sh

# The whole suite again under AddressSanitizer and UBSan, then each fuzz
# target for a minute, two at a time.
step "sanitizer build and suite (preset asan)" scripts/test-sanitizers.sh
step "fuzzing, 60 s per target" scripts/fuzz.sh 60

# The engine and conversor-cli on 64-bit ARM, big-endian s390x and 32-bit
# x86 under qemu-user, compared byte for byte with this machine's build.
# The three side by side: each spends long stretches on one emulated
# thread; they take turns at apt and at the native build they share.
side_by_side "arm64 under qemu" scripts/cross-test.sh arm64 \
  -- "s390x under qemu" scripts/cross-test.sh s390x \
  -- "i386 under qemu" scripts/cross-test.sh i386

# GMP, MPFR, libjpeg-turbo and GoogleTest for Windows and for WebAssembly,
# from Debian's sources, when ~/.cache/conversor does not hold them yet:
# both side by side, their configure scripts running one process at a time.
side_by_side "libraries for Windows" scripts/windows-build.sh --deps \
  -- "libraries for WebAssembly" scripts/web-build.sh --deps

# The Windows build, cross-built with mingw-w64, and its tests under Wine:
# the engine on its three backends, the pictures, the components, both
# windows driven end to end, and the installer.
step "Windows build (preset windows)" scripts/windows-build.sh --test-certificate
step "Windows tests under Wine (ctest --preset windows)" ctest --preset windows
# conversor-cli.exe writes what the Linux build writes, byte for byte.
step "conversor-cli.exe against the Linux build" tests/cli/cli_compare.sh build build-windows

# The browser build: the engine compiled to WebAssembly with emscripten, and
# its tests under node, the differential corpus byte for byte this
# machine's; the pictures and the components' rules under node; the page
# in headless Chromium, served on 127.0.0.1.
step "browser build (preset web)" env CONVERSOR_NATIVE_BUILD_DIR=build scripts/web-build.sh
step "browser tests (ctest --preset web)" ctest --preset web
