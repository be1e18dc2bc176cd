#!/usr/bin/env bash
# Builds Conversor for the browser (emscripten, WebAssembly) into
# build-web/: the page in build-web/site/ (the two windows on the web
# widgetset, the engine on the portable backend), and the tests, which
# ctest runs under node (the engine, the pictures, the components) and in
# headless Chromium and Firefox (the page; puppeteer-core, which drives
# Firefox, and Lighthouse, for the best-practices audits, installed from
# the npm registry by their lock files into build-web/npm/).
#
# Installs the Debian packages it needs (scripts/packages-web.txt), then
# builds the dependencies for WebAssembly from Debian's own source
# packages, fetched with apt (libjpeg-turbo for the portrait; GMP and MPFR
# for the portable and reference engines; GoogleTest from libgtest-dev's
# sources; Google Benchmark for the benchmarks), once per source version
# and options, kept in ~/.cache/conversor and linked as build-web/deps
# (scripts/lib/debian-sources.sh), and this machine's engine_corpus into
# build-web/native, for comparing. Everything compiles through ccache. The
# configuration is CMakePresets.json's "web".
#
#   scripts/web-build.sh                # build; run the tests with
#   (cd build-web && ctest)             # the tests run under node
set -Eeuo pipefail
# A failing step says which, even one whose own output is silenced.
trap 'echo "$(basename "$0"): failed at line $LINENO: $BASH_COMMAND" >&2' ERR
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# The page and its widgetset come with the desktop program's part of the
# build; OFF builds the engine and its tests alone.
build_gui="${CONVERSOR_WEB_BUILD_GUI:-ON}"
# The engine's benchmarks (bench/web_engine.sh), with Google Benchmark built
# for WebAssembly: ON builds them.
build_bench="${CONVERSOR_WEB_BUILD_BENCH:-OFF}"

scripts/install-deps.sh web

out="$root/${CONVERSOR_WEB_BUILD_DIR:-build-web}"
toolchain="$root/scripts/cross/web.cmake"
jobs="$(nproc)"
# emcc for GMP's and MPFR's configure as scripts/cross/web.cmake gives it
# to CMake (see there).
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
source "$root/scripts/lib/debian-sources.sh"
source "$root/scripts/lib/ccache.sh"

echo "== dependencies for WebAssembly"
deps_recipe web em++ "$toolchain" "$root/scripts/cross/web-bit-cast.h"
# Its C code alone: no SIMD for WebAssembly. Its configure cannot learn
# the sizes it asks for by running a program here, so they are given:
# WebAssembly's size_t and long are 32 bits.
deps_cmake jpeg libjpeg-turbo -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCONVERSOR_WEB_DEPS=@PREFIX@ -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF \
  -DWITH_SIMD=OFF -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=TRUE
# WebAssembly is no processor GMP knows: its generic C code, with 32-bit
# limbs. Their warnings are not ours to read.
web=(--host=none CC=emcc CXX=em++ AR=emar RANLIB=emranlib "CFLAGS=-O2 -w")
deps_autotools gmp gmp "${web[@]}" --disable-assembly
deps_autotools mpfr mpfr4 "${web[@]}" --with-gmp=@PREFIX@
deps_cmake gtest /usr/src/googletest -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCONVERSOR_WEB_DEPS=@PREFIX@ -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON
if [ "$build_bench" = ON ]; then
  # Debian's source names no version of its own; the feature checks that
  # would run their programs are answered.
  deps_cmake benchmark benchmark -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCONVERSOR_WEB_DEPS=@PREFIX@ -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_WERROR=OFF \
    -DGIT_VERSION=0.0.0 -DHAVE_STD_REGEX=1 -DHAVE_STEADY_CLOCK=1
fi
mkdir -p "$out"
deps_build "$out/deps"
# --deps: the dependencies alone (scripts/test.sh builds those of Windows
# and of the page side by side, their configure scripts being one process).
[ "${1:-}" = --deps ] && exit 0

echo "== native corpus"
# This machine's engine_corpus, whose outcomes the WebAssembly engine's
# must be byte for byte (test engine.corpus_native): the native build's
# given in CONVERSOR_NATIVE_BUILD_DIR (scripts/test.sh has just built
# one), else one built here in build-web/native, with the native benchmark
# that bench/web_engine.sh runs beside the WebAssembly one.
native_corpus=
if [ -n "${CONVERSOR_NATIVE_BUILD_DIR:-}" ] && [ "$build_bench" != ON ] \
   && [ -x "$CONVERSOR_NATIVE_BUILD_DIR/tests/engine/differential/engine_corpus" ]; then
  native_corpus="$(cd "$CONVERSOR_NATIVE_BUILD_DIR" && pwd)/tests/engine/differential/engine_corpus"
else
  native="$out/native"
  native_targets=(engine_corpus)
  [ "$build_bench" = ON ] && native_targets+=(backends_bench)
  cmake --preset engine -B "$native" -DCONVERSOR_BUILD_BENCH="$build_bench" >/dev/null
  cmake --build "$native" -j"$jobs" --target "${native_targets[@]}"
  native_corpus="$native/tests/engine/differential/engine_corpus"
fi

echo "== Conversor"
cmake --preset web -B "$out" -DCONVERSOR_WEB_DEPS="$out/deps" -DCONVERSOR_NATIVE_CORPUS="$native_corpus" \
  -DCONVERSOR_BUILD_GUI="$build_gui" -DCONVERSOR_BUILD_BENCH="$build_bench" >/dev/null
cmake --build "$out" -j"$jobs"

if [ "$build_gui" = ON ]; then
  echo "== puppeteer-core for the page's tests in Firefox"
  # Pinned by tests/widgetsets/web/firefox/'s lock file, into the build,
  # where those tests look for it (npm/firefox).
  scripts/npm-ci.sh tests/widgetsets/web/firefox "$out/npm/firefox"
  echo "== axe-core for the page's accessibility audit"
  scripts/npm-ci.sh tests/widgetsets/web/axe "$out/npm/axe"
  echo "== Lighthouse for the page's best-practices test"
  scripts/npm-ci.sh bench/lighthouse "$out/npm/lighthouse"
fi
echo "built: $out"
