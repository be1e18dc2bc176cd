#!/usr/bin/env bash
# scripts/start.sh on a machine that has none of the packages: it must ask
# apt-get for exactly the build-and-run list, and configure a build without
# the tests and benchmarks. apt-get, dpkg-query, sudo, cmake and the
# program are stand-ins that only record how they were called.
#
# Usage: start_packages.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/tree/scripts/lib" "$work/tree/build/app" "$work/bin"
cp "$source"/scripts/start.sh "$source"/scripts/install-deps.sh "$source"/scripts/packages-*.txt \
   "$work/tree/scripts/"
cp "$source"/scripts/lib/ccache.sh "$work/tree/scripts/lib/"
cp "$source"/CMakePresets.json "$work/tree/"
log=$work/calls
for tool in apt-get cmake; do
    printf '#!/bin/sh\necho "%s $*" >> "%s"\n' "$tool" "$log" > "$work/bin/$tool"
done
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
# Nothing is installed.
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\necho "conversor $*" >> "%s"\n' "$log" > "$work/tree/build/app/conversor"
chmod +x "$work"/bin/* "$work/tree/build/app/conversor"

PATH="$work/bin:$PATH" QT_QPA_PLATFORM=offscreen "$work/tree/scripts/start.sh" --maximized

list() { grep -v '^\s*#' "$1" | sed '/^\s*$/d' | sort; }
asked=$(sed -n 's/^apt-get install -y -q --no-install-recommends //p' "$log" | tr ' ' '\n' | sort)
[ "$asked" = "$(list "$source/scripts/packages-run.txt")" ] \
    || fail "apt-get was asked for: $(echo $asked)"
grep -q '^apt-get update' "$log" || fail "no apt-get update before the install"
configure=$(grep '^cmake --preset' "$log") || fail "cmake was not configured through a preset"
preset=${configure#cmake --preset }
# The preset's cache variables, its own over those it inherits.
options=$(python3 - "$source/CMakePresets.json" "$preset" <<'PY'
import json, sys
presets = {p["name"]: p for p in json.load(open(sys.argv[1]))["configurePresets"]}
def variables(name):
    preset, merged = presets[name], {}
    for parent in reversed(preset.get("inherits", []) if isinstance(preset.get("inherits"), list)
                           else [preset["inherits"]] if "inherits" in preset else []):
        merged.update(variables(parent))
    merged.update(preset.get("cacheVariables", {}))
    return merged
v = variables(sys.argv[2])
print(v.get("CONVERSOR_BUILD_TESTS"), v.get("CONVERSOR_BUILD_BENCH"))
PY
)
[ "$options" = "OFF OFF" ] || fail "the start build's preset $preset keeps tests or benchmarks ($options)"
grep -qx 'conversor --maximized' "$log" || fail "the program was not started with its options"
# No package of the test list sneaks into the run list.
overlap=$(comm -12 <(list "$source/scripts/packages-run.txt") <(list "$source/scripts/packages-test.txt"))
[ -z "$overlap" ] || fail "in both lists: $overlap"
echo "PASS: start.sh asks only for the build-and-run packages"
