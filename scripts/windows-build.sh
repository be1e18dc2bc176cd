#!/usr/bin/env bash
# Builds Conversor for 64-bit Windows into build-windows/: conversor.exe
# (the windows on the Win32 widgetset), the tests, a per-user installer, a
# per-machine MSI and a portable zip; each program one file that needs no
# DLL beyond Windows' own.
#
# Installs the Debian packages it needs (scripts/packages-windows.txt),
# then builds the dependencies for Windows from Debian's own source
# packages, fetched with apt (libjpeg-turbo; GMP and MPFR for the portable
# and reference engines; GoogleTest from libgtest-dev's sources), once per
# source version and options, kept in ~/.cache/conversor and linked as
# build-windows/deps (scripts/lib/debian-sources.sh). Everything compiles
# through ccache. The configuration is CMakePresets.json's "windows".
#
#   scripts/windows-build.sh            # build; run the tests with
#   (cd build-windows && ctest)         # the tests run under Wine
#
# Signing: with CONVERSOR_SIGN_CERT and CONVERSOR_SIGN_KEY set (see the
# README), every program, the installer, its uninstaller and the MSI are
# signed; without, the build says they are not. --test-certificate signs
# with a throwaway self-made certificate kept in build-windows/ (the test
# command's build, whose signatures the tests verify) when none is given.
set -Eeuo pipefail
# A failing step says which, even one whose own output is silenced.
trap 'echo "$(basename "$0"): failed at line $LINENO: $BASH_COMMAND" >&2' ERR
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/install-deps.sh windows

out="$root/${CONVERSOR_WINDOWS_BUILD_DIR:-build-windows}"
toolchain="$root/scripts/cross/windows.cmake"
host=x86_64-w64-mingw32
jobs="$(nproc)"
export WINEPREFIX="$out/wine" WINEDEBUG=-all
# No Mono or Gecko installer dialogs when Wine makes its prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
source "$root/scripts/lib/debian-sources.sh"
source "$root/scripts/lib/ccache.sh"

echo "== dependencies for Windows"
deps_recipe windows "$host-g++-posix" "$toolchain"
# The same library as the Linux build's, SIMD included, so that the
# portrait decodes to the same pixels.
deps_cmake jpeg libjpeg-turbo -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF
cross=(--host="$host" CC="$host-gcc-posix" CXX="$host-g++-posix")
deps_autotools gmp gmp "${cross[@]}"
# Thread-safe: conversor-cli converts on several threads, and the portable
# and reference engines call MPFR on each. Cross-compiling, configure cannot
# run its test for thread-local storage and would leave it out.
deps_autotools mpfr mpfr4 "${cross[@]}" --with-gmp=@PREFIX@ --enable-thread-safe
deps_cmake gtest /usr/src/googletest -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DBUILD_GMOCK=OFF -Dgtest_force_shared_crt=OFF
mkdir -p "$out"
deps_build "$out/deps"
# --deps: the dependencies alone (scripts/test.sh builds those of Windows
# and of the page side by side, their configure scripts being one process).
[ "${1:-}" = --deps ] && exit 0

if [ "${1:-}" = --test-certificate ] && [ -z "${CONVERSOR_SIGN_CERT:-}" ]; then
  # Ten years, so that a build folder's signed programs keep verifying.
  certificate="$out/test-certificate"
  if [ ! -f "$certificate/cert.pem" ]; then
    mkdir -p "$certificate"
    openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Conversor test signing" \
      -addext extendedKeyUsage=codeSigning -keyout "$certificate/key.pem" -out "$certificate/cert.pem" 2>/dev/null
  fi
  export CONVERSOR_SIGN_CERT="$certificate/cert.pem" CONVERSOR_SIGN_KEY="$certificate/key.pem"
fi
if [ -n "${CONVERSOR_SIGN_CERT:-}" ]; then
  echo "== signing with $CONVERSOR_SIGN_CERT"
else
  echo "== unsigned: no certificate given (CONVERSOR_SIGN_CERT, CONVERSOR_SIGN_KEY)"
fi

echo "== Wine prefix"
# Made once, before anything runs in it, so that tests running side by
# side never make it twice.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine wineboot -i >/dev/null 2>&1 || true
  wineserver -w
fi

echo "== Conversor"
cmake --preset windows -B "$out" -DCONVERSOR_WINDOWS_DEPS="$out/deps" \
  -DCONVERSOR_SIGN_CERT="${CONVERSOR_SIGN_CERT:-}" -DCONVERSOR_SIGN_KEY="${CONVERSOR_SIGN_KEY:-}" \
  -DCONVERSOR_SIGN_PASSWORD_FILE="${CONVERSOR_SIGN_PASSWORD_FILE:-}" \
  -DCONVERSOR_SIGN_TIMESTAMP_URL="${CONVERSOR_SIGN_TIMESTAMP_URL:-}" >/dev/null
cmake --build "$out" -j"$jobs"
echo "built: $out/app/conversor.exe and, in $out/installer, the installer, the MSI and the portable zip"
