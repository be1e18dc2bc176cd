#!/bin/sh
# conversor-cli.exe under Wine against the Linux build's conversor-cli, byte
# for byte: the differential corpus's first 25,000 pairs (valid and invalid
# lines), both directions, both separators, every engine, converted on two
# threads; each batch's exit status is part of what is compared. Then
# single conversions with a UTF-8 operand, a CRLF line and a usage error;
# the table of encoding_test.py (byte-order marks, UTF-16, CR LF, /?, a
# quoted operand on Wine's console), whose exact bytes the Linux build's
# cli.encodings holds too; and --help, the same but for where each build
# takes its default separator from.
#
# Usage: cli_compare.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR
# Exit 77 (skipped) when Wine or either build is missing.
set -eu
native=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
linux_cli=$native/cli/conversor-cli
windows_cli=$windows/cli/conversor-cli.exe
corpus=$native/tests/engine/differential/engine_corpus
for f in "$linux_cli" "$windows_cli" "$corpus"; do
    [ -f "$f" ] || { echo "$f is not built: skipped"; exit 77; }
done
command -v wine >/dev/null 2>&1 || { echo "wine is missing: skipped"; exit 77; }
export WINEPREFIX="${WINEPREFIX:-$windows/wine}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

same() {  # what, expected file, got file
    if cmp -s "$2" "$3"; then
        echo "same: $1"
    else
        echo "DIFFERENT: $1"
        diff "$2" "$3" | head -n 6
        failed=1
    fi
}
# Runs a command, its standard output and then its exit status into a file.
capture() {  # file, command...
    out=$1
    shift
    rc=0
    "$@" >"$out" 2>"$out.err" || rc=$?
    echo "status $rc" >>"$out"
}

"$corpus" pairs 25000 >"$work/pairs"
for engine in x87 portable reference; do
    for direction in polar rect; do
        for separator in , .; do
            name="$engine $direction $separator"
            capture "$work/linux" "$linux_cli" --engine=$engine --separator=$separator $direction <"$work/pairs"
            capture "$work/windows" wine "$windows_cli" --jobs=2 --engine=$engine --separator=$separator \
                $direction <"$work/pairs"
            same "batch $name" "$work/linux" "$work/windows"
        done
    done
done

# Single conversions and their messages, the operand read from the wide
# command line, and a line ending in CR LF.
for words in "--separator=, polar 3 4" "rect 10 90" "polar ñ 3" "--jobs=x polar" "--separator=' ' polar"; do
    eval "set -- $words"
    capture "$work/linux" "$linux_cli" "$@"
    cat "$work/linux.err" >>"$work/linux"
    capture "$work/windows" wine "$windows_cli" "$@"
    cat "$work/windows.err" >>"$work/windows"
    same "conversor-cli $words" "$work/linux" "$work/windows"
done
printf '3\t4\r\n0\t5\r\n' >"$work/crlf"
capture "$work/linux" "$linux_cli" polar <"$work/crlf"
capture "$work/windows" wine "$windows_cli" polar <"$work/crlf"
same "CR LF lines" "$work/linux" "$work/windows"

# The encoding table as the Linux build's ctest runs it, on two threads.
if python3 "$(dirname "$0")/encoding_test.py" wine "$windows_cli" --jobs=2; then
    echo "same: the encoding table"
else
    echo "DIFFERENT: the encoding table"
    failed=1
fi
# Each --help names its own platform's source of the default separator.
"$linux_cli" --help >"$work/linux"
wine "$windows_cli" --help >"$work/windows"
if grep -q 'LC_NUMERIC' "$work/linux" && ! grep -q 'regional settings' "$work/linux" &&
    grep -q 'regional settings' "$work/windows" && ! grep -q 'LC_' "$work/windows"; then
    echo "each --help: its own separator's source"
else
    echo "DIFFERENT: --help does not name the build's separator source"
    failed=1
fi
sed '/--separator=C/,/--engine=E/d' "$work/linux" >"$work/linux.rest"
sed '/--separator=C/,/--engine=E/d' "$work/windows" >"$work/windows.rest"
same "--help but for the separator" "$work/linux.rest" "$work/windows.rest"

[ "$failed" = 0 ] && echo "PASS: conversor-cli.exe under Wine writes what the Linux build writes"
exit "$failed"
