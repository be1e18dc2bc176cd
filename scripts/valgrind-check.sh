#!/usr/bin/env bash
# Runs the program's windows under Valgrind's memcheck: start-up of the
# application and both forms as the program creates them, conversions
# through the buttons and the keyboard, not-a-number errors through the
# application's error guard (captured, and once in the real error box), the
# author window opened and closed, and the end of the process. Any invalid
# read or write, use of uninitialised memory, or block definitely lost
# fails the run; tests/valgrind/qt.supp lists the only blocks forgiven
# (kept by Qt for the life of the process).
#
# It drives the window tests' binaries with a choice of test functions,
# which run the same code as the program. Valgrind computes the x87 unit's
# operations in double precision, so only functions whose checks do not
# depend on the last digit of a result are chosen.
#
# Slow (a few minutes); run by hand, not by the test command.
#   CONVERSOR_BUILD_DIR  build directory (default build)
# Logs: <build>/valgrind/*.log. Exits 1 when memcheck reports an error or a
# chosen test fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

command -v valgrind >/dev/null || { echo "valgrind is not installed (scripts/install-deps.sh)"; exit 2; }

build="${CONVERSOR_BUILD_DIR:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j2 --target tst_mainwindow tst_longinput

logs="$build/valgrind"
mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen

status=0
run() {
  local name=$1
  shift
  echo "== $name"
  local start=$SECONDS
  local code=0
  valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite \
    --error-exitcode=1 --num-callers=40 --suppressions=tests/valgrind/qt.supp \
    --log-file="$logs/$name.log" "$@" >"$logs/$name.out" 2>&1 || code=$?
  grep -E "definitely lost:|indirectly lost:|ERROR SUMMARY" "$logs/$name.log" | sed 's/^==[0-9]*== */   /'
  grep -E "^Totals:" "$logs/$name.out" | sed 's/^/   /' || true
  echo "   $((SECONDS - start)) s"
  if [ "$code" -ne 0 ]; then
    if ! grep -q "ERROR SUMMARY: 0 errors" "$logs/$name.log"; then
      echo "!! memcheck reported errors; see $logs/$name.log"
    else
      echo "!! a test failed; see $logs/$name.out"
    fi
    status=1
  fi
}

run mainwindow "$build/tests/widgetsets/qt/tst_mainwindow" \
  withThePointTheInitialInputsAreRejected spacePressesFocusedButton \
  authorWindowOpenedTwiceIsOneWindow
run errorbox "$build/tests/widgetsets/qt/tst_longinput" "oddTextsAreQuotedLiterally:all of them"

exit "$status"
