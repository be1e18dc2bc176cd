#!/bin/sh
# Takes the pictures of the Windows installer in Spanish in
# docs/screenshots/ under Wine on a virtual X display, with openbox
# managing the windows: the welcome page, the folder, the end, the
# question when Conversor runs during an upgrade, and the uninstaller's
# first page. It runs in a fresh copy of the build's Wine prefix
# (BUILD_DIR/wine-installer-shots), so the build's prefix installs
# nothing.
#
# Usage: scripts/windows-installer-screenshots.sh [BUILD_DIR]   (default: build-windows)
# Needs wine, xvfb-run, xdotool, xwininfo, xprop, openbox, import and localedef.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# The installer tests' private copy of the build's Wine prefix.
. "$root/tests/widgetsets/win32/installer_lib.sh"

if [ "${1:-}" != "--inside" ]; then
    build=$(cd "${1:-$root/build-windows}" && pwd)
    ls "$build"/installer/conversor-*-setup.exe >/dev/null 2>&1 \
        || { echo "no installer in $build: run scripts/windows-build.sh" >&2; exit 1; }
    for tool in wine xvfb-run xdotool xwininfo xprop openbox import localedef; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing" >&2; exit 1; }
    done
    shots="$build/wine-installer-shots"
    rm -rf "$shots"
    mkdir -p "$shots/locales"
    # Spanish, whatever the machine has installed: Wine takes the user's
    # language from it.
    localedef -i es_ES -f UTF-8 "$shots/locales/es_ES.UTF-8"
    private_prefix "$build/wine" "$shots/prefix"
    exec xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" --inside "$build" "$shots"
fi
build=$2
shots=$3
out=$root/docs/screenshots
setup=$(ls "$build"/installer/conversor-*-setup.exe | sed -n 1p)
use_private_prefix "$shots"
export LOCPATH="$shots/locales" LANG=es_ES.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE

. "$root/scripts/screenshot-window.sh"
settle=2
start_openbox

# The newest shown window whose title starts so (a message box has its
# installer's title), waiting for it at most a minute.
newest() {
    i=0
    until id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | sort -n | tail -n 1) && [ -n "$id" ]; do
        i=$((i + 1)); [ $i -lt 600 ] || { echo "no window '$1'" >&2; exit 1; }
        sleep 0.1
    done
    echo "$id"
}
press() {  # window, keys...
    w=$1
    shift
    xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true
    sleep 0.5
    xdotool key "$@"
}
installer="Instalación de Conversor"

# A first install: its pages.
wine "$setup" &
pid=$!
take "$(newest "$installer")" windows-installer-welcome.png
press "$(newest "$installer")" Return
sleep 1
take "$(newest "$installer")" windows-installer-directory.png
press "$(newest "$installer")" Return
sleep 2
take "$(newest "$installer")" windows-installer-finish.png
press "$(newest "$installer")" Return
wait "$pid"

# An upgrade while the installed program runs: the question.
folder=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")/Programs/Conversor
wine "$folder/conversor.exe" &
program=$!
window Form1 >/dev/null
wine "$setup" &
pid=$!
press "$(newest "$installer")" Return
sleep 1
press "$(newest "$installer")" Return
take "$(newest "Conversor está abierto")" windows-installer-running.png
press "$(newest "Conversor está abierto")" Return
wait "$program" || true
sleep 2
press "$(newest "$installer")" Return
wait "$pid"

# The uninstaller, as the uninstall entry starts it.
wine "$folder/uninstall.exe" "_?=$(winepath -w "$folder" | tr -d '\r')" &
pid=$!
take "$(newest "Desinstalación de Conversor")" windows-installer-uninstall.png
press "$(newest "Desinstalación de Conversor")" Escape
sleep 1
press "$(newest "Desinstalación de Conversor")" Return
wait "$pid" || true
wineserver -k
kill "$wm_pid" 2>/dev/null || true
rm -rf "$shots"
