#!/usr/bin/env bash
# conversor-cli end to end: single mode, batch mode, exit codes and usage.
#   cli_test.sh [EMULATOR...] CONVERSOR-CLI [OPTIONS...]
# CONVERSOR_CLI_ENGINES lists the engines to check (x87, portable, reference) and
# CONVERSOR_CLI_ABSENT those the build must refuse.
set -u
cli=("$@")
engines=" ${CONVERSOR_CLI_ENGINES-x87 portable reference} "
absent=" ${CONVERSOR_CLI_ABSENT-} "
failures=0

check() {  # name expected actual
  if [ "$2" != "$3" ]; then
    printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}

export LC_ALL=C  # the point, unless --separator says otherwise

out=$("${cli[@]}" --separator=, polar 7,07106781186548 7,07106781186548); rc=$?
check "single polar" $'10\t45' "$out"; check "single polar status" 0 "$rc"
out=$("${cli[@]}" rect 10 90)
check "single rect, point from the locale" $'-2.71050543121376E-19\t10' "$out"
out=$("${cli[@]}" polar -3 4)
check "operands after the subcommand may start with -" $'5\t-53.130102354156' "$out"

err=$("${cli[@]}" --separator=, polar 1.5 2 2>&1 >/dev/null); rc=$?
check "single error message" "conversor-cli: '1.5' is not a valid floating point value." "$err"
check "single error status" 1 "$rc"
err=$("${cli[@]}" polar 0 0 2>&1 >/dev/null); rc=$?
check "fault message" "conversor-cli: Floating point division by zero." "$err"
check "fault status" 1 "$rc"

input=$'3\t4\nabc\t1\n1\t1\r\n0\t0\n\n1E39\t1\n5\t12'
expected=$'5\t53.130102354156\nerror\t\'abc\' is not a valid floating point value.\n1.4142135623731\t45\nerror\tFloating point division by zero.\nerror\t\'\' is not a valid floating point value.\nerror\tFloating point overflow.\n13\t67.3801350519596'
out=$(printf '%s' "$input" | "${cli[@]}" polar); rc=$?
check "batch polar" "$expected" "$out"; check "batch with a failure" 1 "$rc"
out=$(printf '10\t45\n2\t60\n' | "${cli[@]}" rect); rc=$?
check "batch rect" $'7.07106781186548\t7.07106781186548\n1\t1.73205080756888' "$out"
check "batch all converted" 0 "$rc"
out=$(printf '' | "${cli[@]}" rect); rc=$?
check "empty batch" "" "$out"; check "empty batch status" 0 "$rc"

# A line far longer than the read buffer still gives exactly one line.
lines=$( { printf '1%.0s' $(seq 1 200000); printf '\t1\n3\t4\n'; } | "${cli[@]}" polar | cut -c1-12)
check "long line" $'error\t\'11111\n5\t53.1301023' "$lines"

# Both engines, where built, give the same texts.
for engine in x87 portable reference; do
  if [[ $engines == *" $engine "* ]]; then
    out=$("${cli[@]}" --engine=$engine rect 10 90)
    check "$engine engine" $'-2.71050543121376E-19\t10' "$out"
  elif [[ $absent == *" $engine "* ]]; then  # a build without it says so
    "${cli[@]}" --engine=$engine rect 10 90 >/dev/null 2>&1; rc=$?
    check "no $engine engine in this build" 2 "$rc"
  fi
done
batch=$'3\t4\n10\t90\n1E39\t1\n0,1\t0\n13\t67.3801350519596'
if [[ $engines == *" x87 "* && $engines == *" portable "* ]]; then
  for direction in polar rect; do
    check "portable engine, $direction" "$(printf '%s' "$batch" | "${cli[@]}" --engine=x87 "$direction")" \
      "$(printf '%s' "$batch" | "${cli[@]}" --engine=portable "$direction")"
  done
fi
if [[ $engines == *" portable "* && $engines == *" reference "* ]]; then
  for direction in polar rect; do
    portable=$(printf '%s' "$batch" | "${cli[@]}" --engine=portable "$direction")
    check "reference engine, $direction" "$portable" \
      "$(printf '%s' "$batch" | "${cli[@]}" --engine=reference "$direction")"
    # The portable engine's former name still selects it.
    check "--engine=mpfr, $direction" "$portable" \
      "$(printf '%s' "$batch" | "${cli[@]}" --engine mpfr "$direction")"
  done
fi

for args in "" "polar 1" "--engine=z80 polar 1 2" "polar 1 2 3" "--separator=ab polar 1 2" "--separator=5 polar 1 2" "--bogus polar 1 2" "square 1 2"; do
  # shellcheck disable=SC2086
  "${cli[@]}" $args >/dev/null 2>&1 </dev/null; rc=$?
  check "usage error: $args" 2 "$rc"
done
# Values getopt_long hands over but --help does not promise to take.
for arg in "--separator= " "--jobs= 3" "--jobs=+3" "--help=x"; do
  "${cli[@]}" "$arg" polar 1 2 >/dev/null 2>&1 </dev/null; rc=$?
  check "usage error: '$arg'" 2 "$rc"
done
"${cli[@]}" --help >/dev/null; check "--help" 0 "$?"
"${cli[@]}" --version | grep -q '^conversor-cli '; check "--version" 0 "$?"

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all conversor-cli checks passed"
