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

openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    i=$((i + 1)); [ $i -lt 300 ] || { echo "openbox did not start" >&2; exit 1; }
    sleep 0.1
done

window() { timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }
# Waits until the window has been painted, then takes it with its frame:
# the client area widened by the frame's extents, cut from the screen.
take() {
    sleep 1
    set -- "$1" "$2" $(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4}
        /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}') \
        $(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    # $3 $4 $5 $6: client X Y W H; $7 $8 $9 ${10}: frame left right top bottom
    geometry="$(($5 + $7 + $8))x$(($6 + $9 + ${10}))+$(($3 - $7))+$(($4 - $9))"
    import -window root -crop "$geometry" +repage -strip "$out/$2"
    echo "wrote docs/screenshots/$2"
}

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
