#!/bin/sh
# Takes the pictures of both windows in docs/screenshots/ on a virtual X
# display: the main window as it opens, and the author window opened from
# the menu; once at 100 % and once with Qt's scaling at 150 % (as a desktop
# set to 144 dots per inch gives it). openbox manages the windows, so the
# pictures show them with their title bars and frames, as on a desktop.
#
# Usage: scripts/screenshots.sh [CONVERSOR_BINARY]   (default: build/app/conversor)
# Needs xvfb-run, xdotool, xwininfo, xprop, openbox and ImageMagick's import.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != "--inside" ]; then
    bin=${1:-$root/build/app/conversor}
    [ -x "$bin" ] || { echo "no program at $bin: build it first" >&2; exit 1; }
    bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
    for tool in xvfb-run xdotool xwininfo xprop openbox import; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing" >&2; exit 1; }
    done
    # The initial texts show the comma whatever the locale; the point keeps
    # the pictures the same on every machine.
    LC_ALL=C.UTF-8 exec xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" --inside "$bin"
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

shoot ""
QT_SCALE_FACTOR=1.5 shoot "-150"
kill "$wm_pid" 2>/dev/null || true
