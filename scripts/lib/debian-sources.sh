# Building dependencies for another target from Debian's own source
# packages, fetched with apt. Sourced by scripts/windows-build.sh and
# scripts/web-build.sh, which set before calling:
#   deps    the folder of the sources and the builds (deps/src, deps/build)
#   prefix  where the libraries are installed
#   jobs    how many jobs make runs

# debian_fetch_sources PACKAGE...
# Fetched once into $deps/src, through an apt configuration of its own in a
# scratch folder, with deb-src lines made from the system's deb lines: the
# machine's apt setup is left as it is.
debian_fetch_sources() {
  local marker="$deps/src/.complete-$(echo "$*" | md5sum | cut -c1-8)"
  [ -f "$marker" ] && return 0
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
  (cd "$deps/src" && apt-get "${apt_opts[@]}" source -q "$@")
  rm -rf "$apt_dir"
  # GMP: Debian's source leaves the manual out and regenerates configure
  # when it builds; the configure as shipped still names doc/Makefile.
  local gmp_src
  gmp_src="$(debian_source_dir gmp)"
  if [ -n "$gmp_src" ] && [ ! -f "$gmp_src/doc/Makefile.in" ]; then
    mkdir -p "$gmp_src/doc" && printf 'all install:\n' > "$gmp_src/doc/Makefile.in"
  fi
  touch "$marker"
}

# debian_source_dir NAME: the unpacked source of NAME, or nothing.
debian_source_dir() { find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n 1; }

# debian_build_autotools NAME [configure options...]
# Configured out of its source tree, built and installed as a static
# library into $prefix; built again when its options change. Whatever
# names the target (--host, CC, CXX...) comes in the options.
debian_build_autotools() {
  local name=$1 src build marker
  shift
  marker="$prefix/.$name-$(echo "$*" | md5sum | cut -c1-8)"
  [ -f "$marker" ] && return 0
  src="$(debian_source_dir "$name")"
  build="$deps/build/$name"
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && "$src/configure" --prefix="$prefix" --enable-static --disable-shared "$@" >/dev/null \
     && make -j"$jobs" >/dev/null && make install >/dev/null)
  touch "$marker"
}

# debian_build_cmake NAME SOURCE-FOLDER [cmake options...]
# Built with Ninja and installed into $prefix; built again when its
# options change. Whatever names the target (the toolchain file) comes in
# the options.
debian_build_cmake() {
  local name=$1 src=$2 marker
  shift 2
  marker="$prefix/.$name-$(echo "$*" | md5sum | cut -c1-8)"
  [ -f "$marker" ] && return 0
  rm -rf "$deps/build/$name"
  cmake -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
  cmake --build "$deps/build/$name" -j"$jobs" >/dev/null
  cmake --install "$deps/build/$name" >/dev/null
  touch "$marker"
}
