#!/bin/sh
# Takes the pictures of both windows in docs/screenshots/ on a virtual X
# display: the main window as it opens, and the author window opened from
# the menu; once at 100 % and once with Qt's scaling at 150 % (as a desktop
# set to 144 dots per inch gives it), and, where qt6ct is installed, once
# with its dark colour scheme "darker" (*-dark.png). Then the main window at
# 200 % on a 1366 x 768 screen, where it is scaled down to fit
# (main-window-200-1366x768.png). openbox manages the windows, so the
# pictures show them with their title bars and frames, as on a desktop.
#
# Usage: scripts/screenshots.sh [CONVERSOR_BINARY]   (default: build/app/conversor)
# Needs xvfb-run, xdotool, xwininfo, xprop, openbox and ImageMagick's import.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != --inside ] && [ "${1:-}" != --inside-small ]; then
    bin=${1:-$root/build/app/conversor}
    [ -x "$bin" ] || { echo "no program at $bin: build it first" >&2; exit 1; }
    bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
    for tool in xvfb-run xdotool xwininfo xprop openbox import; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing" >&2; exit 1; }
    done
    # The initial texts show the comma whatever the locale; the point keeps
    # the pictures the same on every machine.
    LC_ALL=C.UTF-8 xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" --inside "$bin"
    LC_ALL=C.UTF-8 exec xvfb-run -a -s "-screen 0 1366x768x24" sh "$0" --inside-small "$bin"
fi
bin=$2
out=$root/docs/screenshots
mkdir -p "$out"
export QT_QPA_PLATFORM=xcb

. "$root/scripts/screenshot-window.sh"
settle=1
start_openbox

# One run of the program: both windows, named with the given suffix.
shoot() {
    timeout 60 "$bin" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT

    form1=$(window Form1)
    take "$form1" "main-window$1.png"

    xdotool windowfocus --sync "$form1"
    xdotool key --clearmodifiers alt+i
    xdotool key d
    form2=$(window Form2)
    take "$form2" "author-window$1.png"

    xdotool windowfocus --sync "$form1"
    xdotool key --clearmodifiers alt+a
    xdotool key s
    wait "$pid"
    trap - EXIT
}

if [ "$1" = --inside-small ]; then
    # 200 % on a laptop's screen: only the main window, which is the taller.
    export QT_SCALE_FACTOR=2
    timeout 60 "$bin" &
    pid=$!
    form1=$(window Form1)
    take "$form1" "main-window-200-1366x768.png"
    xdotool windowfocus --sync "$form1"
    xdotool key --clearmodifiers alt+a
    xdotool key s
    wait "$pid"
    kill "$wm_pid" 2>/dev/null || true
    exit 0
fi

shoot ""
QT_SCALE_FACTOR=1.5 shoot "-150"
# A dark palette as users of desktops without their own Qt theme set one.
scheme=/usr/share/qt6ct/colors/darker.conf
if [ -f "$scheme" ]; then
    config=$(mktemp -d)
    mkdir -p "$config/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\n' "$scheme" >"$config/qt6ct/qt6ct.conf"
    XDG_CONFIG_HOME=$config QT_QPA_PLATFORMTHEME=qt6ct shoot "-dark"
    rm -rf "$config"
else
    echo "qt6ct is not installed: no pictures with a dark palette" >&2
fi
kill "$wm_pid" 2>/dev/null || true
