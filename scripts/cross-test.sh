#!/usr/bin/env bash
# The engine and conversor-cli on another processor, run under qemu-user:
#   scripts/cross-test.sh arm64    64-bit ARM, no x87 unit: the portable
#                                  backend and the reference
#   scripts/cross-test.sh s390x    big-endian 64-bit: the same two
#   scripts/cross-test.sh i386     32-bit x86: all three backends, no
#                                  128-bit integers, MPFR on 32-bit limbs
#
# Installs the cross compiler, qemu-user and the foreign architecture's
# libraries with apt-get, cross-builds the engine, conversor-cli and the
# engine's tests into build-ARCH/, and runs the engine's tests there under
# qemu. Then it compares, byte for byte, with a native build made in the
# same run (build-native-reference/):
#   - the reference backend's outcome of every pair of the differential
#     corpus, and the portable backend's, which must both be the native
#     reference's;
#   - conversor-cli's batch output, both directions and both separators, on
#     the corpus's first 25,000 pairs, valid and invalid lines, converted on
#     two threads, each batch CONVERSOR_CROSS_REPEATS times (default 5) to
#     catch a hang that comes now and then, as is the engine's thread test.
# On i386 qemu hangs as a second thread starts (scripts/cross/threads.cpp,
# which is run there to show whether it still does): one thread there.
# Both backends round every operation correctly, so any difference is ours:
# byte order, limb size, long double format or integer widths.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

arch="${1:-}"
case "$arch" in
  arm64) triplet=aarch64-linux-gnu; compiler=aarch64-linux-gnu; qemu=qemu-aarch64 ;;
  s390x) triplet=s390x-linux-gnu; compiler=s390x-linux-gnu; qemu=qemu-s390x ;;
  i386) triplet=i386-linux-gnu; compiler=i686-linux-gnu; qemu=qemu-i386 ;;
  *) echo "usage: scripts/cross-test.sh arm64|s390x|i386" >&2; exit 2 ;;
esac

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

build="build-$arch"
native=build-native-reference
libs="$root/$build/foreign"

# The native tools: the cross compiler, qemu-user, and what the native
# reference build needs. apt-get only when something is missing.
install_tools() {
  local wanted=("g++-$compiler" qemu-user cmake ninja-build g++ libmpfr-dev libgtest-dev locales)
  local missing=() p
  for p in "${wanted[@]}"; do installed "$p" || missing+=("$p"); done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -q
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The foreign MPFR, GMP and GoogleTest are fetched with apt-get download and
# unpacked into build-ARCH/foreign rather than installed: installing them
# would pull in the foreign C library, which must be the very version of the
# native one, and Debian's security archive does not carry every
# architecture (s390x).
foreign_packages=(libmpfr6 libmpfr-dev libgmp10 libgmp-dev libgtest-dev)
fetch_foreign_libraries() {
  [ -f "$libs/.complete" ] && return 0
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    as_root dpkg --add-architecture "$arch"
    as_root apt-get update -q
  fi
  rm -rf "$libs" && mkdir -p "$libs/debs"
  local names=("${foreign_packages[@]/%/:$arch}")
  if ! (cd "$libs/debs" && apt-get download -q "${names[@]}"); then
    as_root apt-get update -q
    (cd "$libs/debs" && apt-get download -q "${names[@]}")
  fi
  local deb
  for deb in "$libs"/debs/*.deb; do dpkg-deb -x "$deb" "$libs"; done
  touch "$libs/.complete"
}

repeats="${CONVERSOR_CROSS_REPEATS:-5}"
jobs=2
[ "$arch" = i386 ] && jobs=1 && repeats=1

now() { date +%s%N; }
elapsed() { local ms=$((($(now) - $1) / 1000000)); printf '%d.%d s' $((ms / 1000)) $((ms % 1000 / 100)); }

# Runs for several processors side by side (scripts/test.sh) take turns at
# apt and at the native build they share.
mkdir -p "$native"
exec {lock}>"$native/.cross-test.lock"
flock "$lock"
install_tools
fetch_foreign_libraries

# Only the engine, conversor-cli and the engine's tests: no Qt, no
# benchmarks (CMakePresets.json's "engine" and ARCH), through ccache.
source "$root/scripts/lib/ccache.sh"

echo "== native reference ($native)"
cmake --preset engine >/dev/null
cmake --build "$native" -j2 --target conversor-cli engine_corpus
flock -u "$lock"

echo "== $arch: build ($build)"
start=$(now)
cmake --preset "$arch" >/dev/null
cmake --build "$build" -j2
build_time=$(elapsed "$start")

# The emulator as scripts/cross/toolchain.cmake gives it to the tests.
run() { "$qemu" -L "/usr/$compiler" -E "LD_LIBRARY_PATH=$libs/usr/lib/$triplet" "$@"; }

# run, given `limit` seconds: past them, where each of the emulator's
# threads waits (kernel wait channel, system call, run state, processor
# time) is shown before it is killed, status 124.
limit=300
run_limited() {
  # In the background standard input would be /dev/null unless given.
  "$qemu" -L "/usr/$compiler" -E "LD_LIBRARY_PATH=$libs/usr/lib/$triplet" "$@" <&0 &
  local pid=$! tenths=0 task
  while kill -0 "$pid" 2>/dev/null && ((tenths < limit * 10)); do sleep 0.1; tenths=$((tenths + 1)); done
  if kill -0 "$pid" 2>/dev/null; then
    echo "HUNG for $limit s: $*" >&2
    for task in /proc/"$pid"/task/*; do
      echo "  thread ${task##*/}: wchan $(cat "$task/wchan" 2>/dev/null), syscall $(cut -d' ' -f1-3 "$task/syscall" 2>/dev/null)," \
        "state $(cut -d' ' -f3 "$task/stat" 2>/dev/null), ticks $(cut -d' ' -f14-15 "$task/stat" 2>/dev/null)" >&2
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 124
  fi
  wait "$pid"
}

if [ "$arch" = i386 ]; then
  echo "== i386: threads under $qemu, without the engine (scripts/cross/threads.cpp)"
  "$compiler-g++" -std=c++20 -O2 -pthread scripts/cross/threads.cpp -o "$build/threads"
  for mode in start barrier atomic; do
    if timeout 20 "$qemu" -L "/usr/$compiler" "$build/threads" "$mode"; then
      echo "threads $mode: finished; threads may now be tried under $qemu"
    else
      echo "threads $mode: hangs (status $?), so batches convert on one thread here"
    fi
  done
fi

echo "== $arch: engine tests under $qemu"
start=$(now)
ctest --preset "$arch"
if [ "$jobs" -gt 1 ]; then
  for variant in "$build"/tests/engine/engine_tests_*; do
    [ -x "$variant" ] || continue
    echo "the engine's thread test, ${variant##*/}, $repeats times"
    run_limited "$variant" --gtest_filter=ConversionBatch.ThreadsKeepTheirOwnWorkingValues \
      --gtest_repeat="$repeats"
  done
fi
test_time=$(elapsed "$start")

echo "== $arch: byte-for-byte comparisons with the native build"
start=$(now)
compare=$build/compare
mkdir -p "$compare"
failed=0
same() {  # what native-file foreign-file
  if cmp -s "$2" "$3"; then
    echo "same: $1 ($(wc -l <"$2") lines)"
  else
    echo "DIFFERENT: $1"; { diff "$2" "$3" || true; } | head -n 20 || true; failed=1
  fi
}
"$native/tests/engine/differential/engine_corpus" outcomes >"$compare/outcomes.native"
run "$build/tests/engine/differential/engine_corpus" outcomes >"$compare/outcomes.$arch"
same "differential corpus on the reference" "$compare/outcomes.native" "$compare/outcomes.$arch"
run "$build/tests/engine/differential/engine_corpus" outcomes 100000 portable >"$compare/outcomes-portable.$arch"
same "differential corpus on the portable backend" "$compare/outcomes.native" "$compare/outcomes-portable.$arch"

# conversor-cli in batch: the corpus's first 25,000 pairs (the engine's
# outcomes are compared on all of them above), both directions, both
# separators; a line's status shows in its text, the batch's in the file.
"$native/tests/engine/differential/engine_corpus" pairs 25000 >"$compare/pairs"
# On i386 the x87 engine too, to polar only: qemu's FSIN and FCOS are not
# the unit's (scripts/cross/i386.cmake).
batches=("portable polar" "portable rect")
[ "$arch" = i386 ] && batches+=("x87 polar")
for batch in "${batches[@]}"; do
  read -r engine direction <<<"$batch"
  for separator in , .; do
    name="cli-$engine-$direction-$separator"
    rc=0; "$native/cli/conversor-cli" --engine=$engine --separator=$separator $direction \
      <"$compare/pairs" >"$compare/$name.native" || rc=$?
    echo "status $rc" >>"$compare/$name.native"
    for ((round = 1; round <= repeats; round++)); do
      rc=0; run_limited "$build/cli/conversor-cli" --jobs=$jobs --engine=$engine --separator=$separator \
        $direction <"$compare/pairs" >"$compare/$name.$arch" || rc=$?
      echo "status $rc" >>"$compare/$name.$arch"
      same "conversor-cli --jobs=$jobs --engine=$engine --separator=$separator $direction, run $round" \
        "$compare/$name.native" "$compare/$name.$arch"
    done
  done
done
compare_time=$(elapsed "$start")

echo "== $arch: build $build_time, tests under $qemu $test_time, comparisons $compare_time"
exit "$failed"
