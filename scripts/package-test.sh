#!/usr/bin/env bash
# Builds the Debian package from a copy of this tree, checks it with lintian
# (any error or warning fails), then unpacks it into a scratch folder and
# runs what it holds: conversor-cli on the README's worked example, and
# conversor on a virtual X display up to its first window.
#
# Usage: scripts/package-test.sh [OUTPUT_DIR]
# The .deb is left in OUTPUT_DIR when one is given.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out=${1:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(sed -n '1s/^conversor (\([^)]*\)).*/\1/p' "$root/debian/changelog")
arch=$(dpkg --print-architecture)

# The package is built in a folder of the same name on every run and from
# every clone, so that the compiler sees the same flags (dpkg-buildflags
# maps the folder's path away in them) and ccache, first in PATH through
# Debian's links, finds what an earlier run compiled. debhelper gives the
# build a HOME of its own, so the cache is named.
cache="${XDG_CACHE_HOME:-$HOME/.cache}/conversor/package"
mkdir -p "$cache"
exec {lock}>"$cache/.lock"
flock "$lock"
rm -rf "${cache:?}/build" && mkdir -p "$cache/build"
src=$cache/build/conversor-$version
if command -v ccache >/dev/null; then
  export PATH="/usr/lib/ccache:$PATH" CCACHE_DIR="$(ccache --get-config cache_dir)"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
fi

# The tracked and new files, not the build folders, so the package is
# built from exactly what a checkout holds.
mkdir -p "$src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard \
    | xargs -0 -I{} sh -c 'test -e "{}" && echo "{}"' ) > "$work/files"
(cd "$root" && tar -cf - -T "$work/files") | tar -xf - -C "$src"

echo "== dpkg-buildpackage (the build runs the tests that need no display)"
(cd "$src" && dpkg-buildpackage -us -uc -b -j"$(nproc)") > "$work/build.log" 2>&1 \
    || { tail -n 60 "$work/build.log"; fail "dpkg-buildpackage failed (log above)"; }
deb=$cache/build/conversor_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $deb"
grep -E '^[0-9]+% tests passed' "$work/build.log" || fail "the package build ran no tests"

echo "== lintian"
lintian --fail-on error,warning --info "$cache/build/conversor_${version}_${arch}.changes" \
    | tee "$work/lintian.log"
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian reported errors or warnings"; fi

echo "== the package's contents"
dpkg-deb --contents "$deb" | awk '{print $6}'
echo "installed size: $(dpkg-deb -f "$deb" Installed-Size) KiB"
dpkg-deb -f "$deb" Version | grep -qx "$version" || fail "the package's version is not $version"

root_dir=$work/root
dpkg-deb -x "$deb" "$root_dir"
cli=$root_dir/usr/bin/conversor-cli
got=$("$cli" --separator=, polar 3 4)
[ "$got" = "$(printf '5\t53,130102354156')" ] || fail "conversor-cli polar 3 4 gave '$got'"
got=$(printf '7,07106781186548\t7,07106781186548\n0\t5\n' | "$cli" --separator=, polar) && status=0 || status=$?
[ "$got" = "$(printf '10\t45\nerror\tFloating point division by zero.')" ] && [ "$status" = 1 ] \
    || fail "the README's batch example gave '$got' (status $status)"
for page in conversor conversor-cli; do
    man_page=$root_dir/usr/share/man/man1/$page.1.gz
    [ -f "$man_page" ] || fail "no manual page $page(1)"
    warnings=$(zcat "$man_page" | LC_ALL=C.UTF-8 groff -ww -z -man -Tutf8 2>&1)
    [ -z "$warnings" ] || fail "$page(1): $warnings"
done

# The unpacked program up to its first window.
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
        QT_QPA_PLATFORM=xcb timeout 60 "$1" & pid=$!
        id=$(timeout 20 xdotool search --sync --onlyvisible --name "^Form1\$" | sed -n 1p)
        kill $pid 2>/dev/null; wait $pid 2>/dev/null
        [ -n "$id" ]' sh "$root_dir/usr/bin/conversor" \
        || fail "the unpacked conversor showed no window"
    echo "the unpacked conversor opened its main window"
else
    fail "xvfb-run and xdotool are needed to start the unpacked program"
fi

if [ -n "$out" ]; then mkdir -p "$out" && cp "$deb" "$out/"; fi
echo "PASS: conversor_${version}_${arch}.deb builds, is lintian-clean and runs"
