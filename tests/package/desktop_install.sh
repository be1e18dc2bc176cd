#!/bin/sh
# Installs the desktop program into a scratch prefix and checks what a
# desktop needs to list it: the entry and the AppStream description pass
# their validators, and the entry's program and icon are where it says.
#
# Usage: desktop_install.sh BUILD_DIR
set -eu
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$root/usr" --component conversor >/dev/null

id=org.example.Conversor
share=$root/usr/share
entry=$share/applications/$id.desktop
[ -f "$entry" ] || fail "no $id.desktop installed"
desktop-file-validate "$entry"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
appstreamcli validate-tree --no-net "$root"

# The program the entry starts is the one installed.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not installed in bin"

# The icon it names is in the hicolor theme, 48 x 48 and scalable.
icon=$(sed -n 's/^Icon=//p' "$entry")
png=$share/icons/hicolor/48x48/apps/$icon.png
svg=$share/icons/hicolor/scalable/apps/$icon.svg
[ -f "$png" ] || fail "no 48x48 icon $icon.png"
[ -f "$svg" ] || fail "no scalable icon $icon.svg"
size=$(python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
print("%dx%d" % struct.unpack(">II", data[16:24]))' "$png")
[ "$size" = 48x48 ] || fail "the PNG icon is $size, not 48x48"
grep -q '<svg' "$svg" || fail "the scalable icon is no SVG"
echo "PASS: desktop entry, metainfo and icons installed and valid"
