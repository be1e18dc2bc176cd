# Building dependencies for another target from Debian's own source
# packages, fetched with apt, once per source version and set of options.
# Sourced by scripts/windows-build.sh and scripts/web-build.sh, which set
# `jobs` and `root` and then:
#
#   deps_recipe TARGET COMPILER-COMMAND FILE...   # what identifies the target
#   deps_autotools NAME SOURCE [configure options...]
#   deps_cmake NAME SOURCE [cmake options...]     # SOURCE: a Debian source
#                                                 # package or /usr/src/...
#   deps_build OUTPUT-LINK                        # build what is missing
#
# The libraries are kept outside the clone, in
# ${XDG_CACHE_HOME:-$HOME/.cache}/conversor/deps/TARGET-KEY/prefix, where KEY
# is a hash of the recipe: each library's Debian source version and
# options, the compiler's version and the given files' contents (the
# toolchain file). The folder's stamp holds that recipe as text; a folder
# whose stamp is not the recipe, or is missing, is built again. A new clone
# on the same machine finds the same folder; OUTPUT-LINK (build-*/deps) is
# made a link to its prefix. Folders of other recipes are kept (the page's
# benchmarks add Google Benchmark to its recipe, and the test command's
# build goes without): remove ~/.cache/conversor/deps by hand to reclaim
# the room of old ones. Within the recipe the options may name the
# clone as @ROOT@ and the prefix as @PREFIX@, so that the key does not
# depend on where the clone is.
#
# The source packages come through an apt configuration of its own, kept
# in the cache (so that a later update fetches only what changed), with
# deb-src lines made from the system's deb lines: the machine's apt setup
# is left as it is.

conversor_cache="${XDG_CACHE_HOME:-$HOME/.cache}/conversor"
deps_apt_dir="$conversor_cache/apt"
deps_apt_opts=(-o "Dir::Etc::SourceList=$deps_apt_dir/sources.list"
               -o "Dir::Etc::SourceParts=$deps_apt_dir/sources.list.d"
               -o "Dir::State::Lists=$deps_apt_dir/lists"
               -o "Dir::State::status=/var/lib/dpkg/status"
               -o "Dir::Cache::Archives=$deps_apt_dir/archives"
               -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
               -o "APT::Sandbox::User=root")
deps_apt_updated=
deps_target=
deps_recipe_text=
deps_steps=()

# deps_locked COMMAND...: one at a time, whichever script asks (the builds
# for Windows and the page run side by side and share the apt folder and
# the sources).
deps_locked() {
  mkdir -p "$conversor_cache"
  flock "$conversor_cache/apt.lock" "$@"
}

deps_apt_update() {
  [ -n "$deps_apt_updated" ] && return 0
  deps_locked bash -c '
    dir=$1; shift
    mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/archives/partial"
    rm -f "$dir/sources.list.d/"*
    : > "$dir/sources.list"
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -e "$f" ] || continue
      sed "s/^Types:.*/Types: deb-src/" "$f" > "$dir/sources.list.d/$(basename "$f")"
    done
    if [ -f /etc/apt/sources.list ]; then
      grep "^deb " /etc/apt/sources.list | sed "s/^deb /deb-src /" > "$dir/sources.list" || true
    fi
    apt-get "$@" update -q >/dev/null' sh "$deps_apt_dir" "${deps_apt_opts[@]}"
  deps_apt_updated=1
}

# deps_source_version SOURCE: the version apt would fetch of a Debian source
# package (as its .dsc file is named: without an epoch), or, for a folder of
# /usr/src, the version of the package that installed it.
deps_source_version() {
  case "$1" in
    /*) dpkg-query -W -f='${Version}' "$(dpkg-query -S "$1/CMakeLists.txt" | sed -n 1p | cut -d: -f1)" ;;
    *) deps_apt_update
       deps_locked apt-get "${deps_apt_opts[@]}" source --print-uris -q "$1" 2>/dev/null \
         | sed -n "s/^'[^']*\/$1_\([^']*\)\.dsc'.*/\1/p" | sed -n 1p \
         | sed 's/%2[bB]/+/g; s/%7[eE]/~/g; s/%3[aA]/:/g' ;;
  esac
}

# deps_source_dir SOURCE VERSION: the unpacked source, fetched once into
# the cache.
deps_source_dir() {
  local name=$1 version=$2
  case "$name" in /*) echo "$name"; return 0 ;; esac
  local dir="$conversor_cache/sources/${name}_$version"
  deps_apt_update
  deps_locked bash -c '
    name=$1 version=$2 dir=$3; shift 3
    [ -f "$dir/.complete" ] && exit 0
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get "$@" source -q "$name" >/dev/null) || exit 1
    [ -f "$dir/${name}_$version.dsc" ] \
      || { echo "apt fetched another version of $name than $version" >&2; exit 1; }
    src=$(find "$dir" -maxdepth 1 -mindepth 1 -type d | sed -n 1p)
    # GMP: Debian'"'"'s source leaves the manual out and regenerates configure
    # when it builds; the configure as shipped still names doc/Makefile.in.
    if [ "$name" = gmp ] && [ ! -f "$src/doc/Makefile.in" ]; then
      mkdir -p "$src/doc" && printf "all install:\n" > "$src/doc/Makefile.in"
    fi
    touch "$dir/.complete"' sh "$name" "$version" "$dir" "${deps_apt_opts[@]}" || return 1
  find "$dir" -maxdepth 1 -mindepth 1 -type d | sed -n 1p
}

deps_recipe() {  # TARGET COMPILER-COMMAND FILE...
  deps_target=$1
  local compiler=$2 f
  shift 2
  # Once, here: the versions are read in subshells, which would each
  # update again. The first line is taken with sed, which reads to the end:
  # head would leave em++ (which writes its version line by line) a closed
  # pipe, and under pipefail its broken-pipe failure would end the script
  # silently, now and then.
  deps_apt_update
  deps_recipe_text="target $deps_target"$'\n'"compiler $("$compiler" --version 2>/dev/null | sed -n 1p)"$'\n'
  for f in "$@"; do
    deps_recipe_text+="file ${f#"$root"/} $(md5sum <"$f" | cut -c1-32)"$'\n'
  done
  deps_steps=()
}

deps_add() {  # KIND NAME SOURCE [options...]
  local kind=$1 name=$2 source=$3 version
  shift 3
  version="$(deps_source_version "$source")"
  [ -n "$version" ] || { echo "no version of the Debian source $source" >&2; return 1; }
  local options
  options="$(printf '%q ' "$@")"
  options="${options//"$root"/@ROOT@}"
  deps_recipe_text+="$kind $name $source $version $options"$'\n'
  deps_steps+=("$kind"$'\t'"$name"$'\t'"$source"$'\t'"$version"$'\t'"$options")
}
deps_autotools() { deps_add autotools "$@"; }
deps_cmake() { deps_add cmake "$@"; }

deps_build() {  # OUTPUT-LINK
  local link=$1 key dir prefix
  key="$(printf '%s' "$deps_recipe_text" | md5sum | cut -c1-12)"
  dir="$conversor_cache/deps/$deps_target-$key"
  prefix="$dir/prefix"
  mkdir -p "$conversor_cache/deps"
  # One build of a folder at a time, whichever clone asks.
  exec {deps_lock}>"$conversor_cache/deps/$deps_target.lock"
  flock "$deps_lock"
  if [ -f "$dir/stamp" ] && [ "$(cat "$dir/stamp")" = "$(printf '%s' "$deps_recipe_text")" ]; then
    echo "kept: $dir"
  else
    echo "building: $dir"
    rm -rf "$dir" && mkdir -p "$prefix"
    local step kind name source version options src build
    for step in "${deps_steps[@]}"; do
      IFS=$'\t' read -r kind name source version options <<<"$step"
      local started=$SECONDS
      echo "-- $name ($source $version)"
      src="$(deps_source_dir "$source" "$version")" && [ -d "$src" ] \
        || { echo "no source of $source $version" >&2; return 1; }
      build="$dir/build/$name"
      options="${options//@ROOT@/$root}"
      options="${options//@PREFIX@/$prefix}"
      local -a opts
      eval "opts=($options)"
      mkdir -p "$build"
      if [ "$kind" = autotools ]; then
        (cd "$build" && "$src/configure" --prefix="$prefix" --enable-static --disable-shared "${opts[@]}" >/dev/null \
           && make -j"$jobs" >/dev/null && make install >/dev/null)
      else
        cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_INSTALL_PREFIX="$prefix" "${opts[@]}" >/dev/null
        cmake --build "$build" -j"$jobs" >/dev/null
        cmake --install "$build" >/dev/null
      fi
      echo "   $name: $((SECONDS - started)) s"
    done
    rm -rf "$dir/build"
    printf '%s' "$deps_recipe_text" > "$dir/stamp"
  fi
  flock -u "$deps_lock"
  exec {deps_lock}>&-
  rm -rf "$link"
  ln -s "$prefix" "$link"
}
