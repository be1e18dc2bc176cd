#!/usr/bin/env bash
# Builds everything and runs every test: the README's test command.
# Installs the Debian packages it needs first, so a fresh Debian 12 machine
# needs nothing else.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/install-deps.sh run test

build="${CONVERSOR_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCONVERSOR_BUILD_TESTS=ON -DCONVERSOR_BUILD_BENCH=ON
cmake --build "$build" -j"$(nproc)"

(cd "$build" && ctest --output-on-failure -j2 --timeout 600)

# The Debian package: built from a copy of the tree, lintian, then run.
scripts/package-test.sh

# The whole suite again under AddressSanitizer and UBSan, then a short run of
# each fuzz target.
scripts/test-sanitizers.sh
scripts/fuzz.sh 60

# The engine and conversor-cli on 64-bit ARM, big-endian s390x and 32-bit
# x86 under qemu-user, compared byte for byte with this machine's build;
# one at a time, about three minutes each from scratch.
for arch in arm64 s390x i386; do
  scripts/cross-test.sh "$arch"
done

# The Windows build, cross-built with mingw-w64, and its tests under Wine:
# the engine on its three backends, the pictures, the components, both
# windows driven end to end, and the installer.
scripts/windows-build.sh
(cd "${CONVERSOR_WINDOWS_BUILD_DIR:-build-windows}" && ctest --output-on-failure -j2 --timeout 900)
# conversor-cli.exe writes what the Linux build writes, byte for byte.
tests/wine/cli_compare.sh "$build" "${CONVERSOR_WINDOWS_BUILD_DIR:-build-windows}"

# The browser build: the engine compiled to WebAssembly with emscripten, and
# its tests under node, the differential corpus byte for byte this
# machine's; the pictures and the components' rules under node; the page
# in headless Chromium, served on 127.0.0.1.
CONVERSOR_NATIVE_BUILD_DIR="$build" scripts/web-build.sh
(cd "${CONVERSOR_WEB_BUILD_DIR:-build-web}" && ctest --output-on-failure -j2 --timeout 900)
