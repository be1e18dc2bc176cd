#!/usr/bin/env bash
# Builds Conversor for 64-bit Windows into build-windows/: conversor.exe
# (the windows on the Win32 widgetset), the tests, a per-user installer and
# a portable zip; each program one file that needs no DLL beyond Windows'
# own.
#
# Installs the Debian packages it needs (scripts/packages-windows.txt),
# then builds the dependencies for Windows from Debian's own source
# packages, fetched with apt (libjpeg-turbo; GMP and MPFR for the portable
# and reference engines; GoogleTest from libgtest-dev's sources), into
# build-windows/deps. The source packages are fetched through an apt
# configuration of its own in a scratch folder, with deb-src lines made
# from the system's deb lines: the machine's apt setup is left as it is.
#
#   scripts/windows-build.sh            # build; run the tests with
#   (cd build-windows && ctest)         # the tests run under Wine
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/install-deps.sh windows

out="$root/${CONVERSOR_WINDOWS_BUILD_DIR:-build-windows}"
deps="$out/deps"
prefix="$deps/prefix"
toolchain="$root/scripts/cross/windows.cmake"
host=x86_64-w64-mingw32
jobs="$(nproc)"
export WINEPREFIX="$out/wine" WINEDEBUG=-all
# No Mono or Gecko installer dialogs when Wine makes its prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="

fetch_sources() {
  [ -f "$deps/src/.complete" ] && return 0
  local apt_dir
  apt_dir="$(mktemp -d)"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
  : > "$apt_dir/sources.list"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$apt_dir/sources.list" || true
  fi
  local apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
                  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
                  -o "Dir::State::Lists=$apt_dir/lists"
                  -o "Dir::Cache::Archives=$apt_dir/archives"
                  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
  apt-get "${apt_opts[@]}" update -q
  rm -rf "$deps/src" && mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get "${apt_opts[@]}" source -q libjpeg-turbo gmp mpfr4)
  rm -rf "$apt_dir"
  touch "$deps/src/.complete"
}

source_dir() { find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n 1; }

build_jpeg() {
  [ -f "$prefix/.jpeg" ] && return 0
  # The same library as the Linux build's, SIMD included, so that the
  # portrait decodes to the same pixels.
  cmake -S "$(source_dir libjpeg-turbo)" -B "$deps/build/jpeg" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF >/dev/null
  cmake --build "$deps/build/jpeg" -j"$jobs" >/dev/null
  cmake --install "$deps/build/jpeg" >/dev/null
  touch "$prefix/.jpeg"
}

build_autotools() {  # name, configure options...
  local name=$1 src build marker
  shift
  # Built again when its options change.
  marker="$prefix/.$name-$(echo "$*" | md5sum | cut -c1-8)"
  [ -f "$marker" ] && return 0
  src="$(source_dir "$name")"
  build="$deps/build/$name"
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && "$src/configure" --host="$host" --prefix="$prefix" --enable-static --disable-shared \
     CC="$host-gcc-posix" CXX="$host-g++-posix" "$@" >/dev/null && make -j"$jobs" >/dev/null \
     && make install >/dev/null)
  touch "$marker"
}

build_gtest() {
  [ -f "$prefix/.gtest" ] && return 0
  cmake -S /usr/src/googletest -B "$deps/build/gtest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF -Dgtest_force_shared_crt=OFF >/dev/null
  cmake --build "$deps/build/gtest" -j"$jobs" >/dev/null
  cmake --install "$deps/build/gtest" >/dev/null
  touch "$prefix/.gtest"
}

echo "== sources from Debian"
fetch_sources
echo "== libjpeg-turbo"
build_jpeg
echo "== GMP"
# Debian's source leaves the manual out and regenerates configure when it
# builds; the configure as shipped still names doc/Makefile.
gmp_src="$(source_dir gmp)"
[ -f "$gmp_src/doc/Makefile.in" ] || { mkdir -p "$gmp_src/doc" && printf 'all install:\n' > "$gmp_src/doc/Makefile.in"; }
build_autotools gmp
echo "== MPFR"
# Thread-safe: conversor-cli converts on several threads, and the portable
# and reference engines call MPFR on each. Cross-compiling, configure cannot
# run its test for thread-local storage and would leave it out.
build_autotools mpfr4 --with-gmp="$prefix" --enable-thread-safe
echo "== GoogleTest"
build_gtest

echo "== Wine prefix"
# Made once, before anything runs in it, so that tests running side by
# side never make it twice.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine wineboot -i >/dev/null 2>&1 || true
  wineserver -w
fi

echo "== Conversor"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCONVERSOR_WINDOWS_DEPS="$prefix" \
  -DCONVERSOR_BUILD_BENCH=OFF -DCONVERSOR_BUILD_TESTS=ON >/dev/null
cmake --build "$out" -j"$jobs"
echo "built: $out/app/conversor.exe and, in $out/installer, the installer and the portable zip"
