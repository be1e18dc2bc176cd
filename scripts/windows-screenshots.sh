#!/bin/sh
# Takes the pictures of both windows of the Windows build in
# docs/screenshots/ under Wine on a virtual X display, with openbox
# managing the windows: once at 96 dots per inch and once at 144 (150 %),
# as Windows' display scaling gives them. Each resolution runs in a Wine
# prefix of its own in the build folder, so the build's prefix keeps its
# settings.
#
# Usage: scripts/windows-screenshots.sh [BUILD_DIR]   (default: build-windows)
# Needs wine, xvfb-run, xdotool, xwininfo, xprop, openbox and import.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != "--inside" ]; then
    build=$(cd "${1:-$root/build-windows}" && pwd)
    [ -f "$build/app/conversor.exe" ] || { echo "no program in $build: run scripts/windows-build.sh" >&2; exit 1; }
    for tool in wine xvfb-run xdotool xwininfo xprop openbox import; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing" >&2; exit 1; }
    done
    exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" --inside "$build"
fi
build=$2
out=$root/docs/screenshots
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

. "$root/scripts/screenshot-window.sh"
settle=2
start_openbox

# One run at the given resolution: both windows, named with the suffix.
shoot() {
    export WINEPREFIX="$build/wine-$1dpi"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver -w
    wine "$build/app/conversor.exe" &
    pid=$!
    form1=$(window Form1)
    take "$form1" "windows-main-window$2.png"
    xdotool windowactivate --sync "$form1"
    xdotool key --clearmodifiers alt+i
    sleep 0.5
    xdotool key d
    form2=$(window Form2)
    take "$form2" "windows-author-window$2.png"
    xdotool windowactivate --sync "$form1"
    xdotool key --clearmodifiers alt+a
    sleep 0.5
    xdotool key s
    wait "$pid" || true
    wineserver -w
}

shoot 96 ""
shoot 144 "-150"
kill "$wm_pid" 2>/dev/null || true
