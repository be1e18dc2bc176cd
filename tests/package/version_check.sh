#!/bin/sh
# The version of CMake's project() is the one conversor-cli --version shows,
# the one debian/changelog gives the package, and the AppStream release.
#
# Usage: version_check.sh VERSION SOURCE_DIR BUILD_DIR CONVERSOR_CLI
set -eu
version=$1 source=$2 build=$3 cli=$4
fail() { echo "FAIL: $*"; exit 1; }

shown=$("$cli" --version)
[ "$shown" = "conversor-cli $version" ] || fail "conversor-cli --version says '$shown', not $version"

changelog=$(sed -n '1s/^conversor (\([^)]*\)).*/\1/p' "$source/debian/changelog")
[ "$changelog" = "$version" ] || fail "debian/changelog is at '$changelog', not $version"

metainfo=$build/app/desktop/org.example.Conversor.metainfo.xml
if [ -f "$metainfo" ]; then
    grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream release is not $version"
fi
for page in conversor-cli.1 conversor.1; do
    [ -f "$build/docs/$page" ] || continue
    grep -q "\"Conversor $version\"" "$build/docs/$page" || fail "$page does not name version $version"
done
echo "PASS: version $version everywhere"
