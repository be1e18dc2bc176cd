#!/bin/sh
# The Windows installer under Wine: a silent install for the user, the
# installed program started from its folder and ended from its menu, then
# a silent uninstall that leaves no file, Start-menu entry or registry key.
#
# Usage: installer_test.sh BUILD_DIR (a Windows build with its packages)
# Exit 77 (skipped) when Wine, Xvfb, xdotool or openbox is missing.
set -eu

if [ "${2:-}" != "--inside" ]; then
    build=$(cd "$1" && pwd)
    for tool in wine xvfb-run xdotool openbox xprop; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: skipped"; exit 77; }
    done
    exec xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" "$build" --inside
fi
build=$1
export WINEPREFIX="${WINEPREFIX:-$build/wine}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
setup=$(ls "$build"/installer/conversor-*-setup.exe | sed -n 1p)

fail() { echo "FAIL: $*"; wineserver -k 2>/dev/null || true; exit 1; }
# Runs the command until it succeeds, at most 60 seconds.
poll() {
    i=0
    until "$@"; do
        i=$((i + 1)); [ $i -lt 600 ] || return 1
        sleep 0.1
    done
}
unix_path() { winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
key=HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Conversor
has_key() { wine reg query "$key" >/dev/null 2>&1; }

local_data=$(unix_path LOCALAPPDATA)
roaming=$(unix_path APPDATA)
folder="$local_data/Programs/Conversor"
menu="$roaming/Microsoft/Windows/Start Menu/Programs/Conversor"
[ -n "$local_data" ] && [ -n "$roaming" ] || fail "Wine gave no user folders"
[ ! -e "$folder" ] || fail "$folder is there before the install"

wine "$setup" /S
for file in conversor.exe conversor-cli.exe LICENSE.txt LEEME.txt uninstall.exe; do
    [ -f "$folder/$file" ] || fail "the install did not write $file"
done
[ -f "$menu/Conversor.lnk" ] || fail "no Start-menu entry"
has_key || fail "no uninstall entry in the registry"
wine reg query "$key" /v DisplayVersion | grep -q "$(basename "$setup" | sed 's/conversor-\(.*\)-setup.exe/\1/')" \
    || fail "the uninstall entry gives another version"

# The installed program opens its main window and ends from its menu,
# under a window manager that gives it the focus.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
poll sh -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" || fail "openbox did not start"
wine "$folder/conversor.exe" &
program=$!
form1=
find_form1() { form1=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | sed -n 1p); [ -n "$form1" ]; }
poll find_form1 || fail "the installed program showed no main window"
xdotool windowactivate --sync "$form1" 2>/dev/null || true
poll sh -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $form1 ]" || fail "the main window did not take the focus"
xdotool key alt+a
sleep 0.5
xdotool key s
ended() { ! kill -0 "$program" 2>/dev/null; }
poll ended || fail "Archivo > Salir did not end the program"
wait "$program" || fail "the program ended with status $?"

# The uninstaller runs a copy of itself and returns at once.
wine "$folder/uninstall.exe" /S
gone() { [ ! -e "$folder" ] && [ ! -e "$menu" ] && ! has_key; }
poll gone || fail "the uninstall left $(ls -A "$folder" "$menu" 2>/dev/null | tr '\n' ' ') $(has_key && echo "the registry key")"
# Its processes gone, so that a test after it starts from a quiet Wine.
timeout 60 wineserver -w || true
echo "PASS: installed, started, ended and uninstalled without a trace"
